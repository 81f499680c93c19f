// Lists of records in a settings document: the user's days are many
// elements of one name, which section paths cannot tell apart.
#include "config/xml_config.h"
#include "config/xml_text.h"

namespace config {
namespace {

std::wstring NodeName(IXMLDOMNode* node) {
    win::Bstr name;
    return SUCCEEDED(node->get_nodeName(name.put())) ? win::BstrText(name.get()) : std::wstring();
}

// Name and text of each attribute, in the map's order. An attribute that cannot be read is left
// out, and a node without an attribute map gives an empty record.
XmlConfig::Record AttributesOf(IXMLDOMNode* node) {
    XmlConfig::Record record;
    win::ComPtr<IXMLDOMNamedNodeMap> attributes;
    long count = 0;
    if (FAILED(node->get_attributes(attributes.put())) || !attributes || FAILED(attributes->get_length(&count)))
        return record;
    for (long i = 0; i < count; ++i) {
        win::ComPtr<IXMLDOMNode> attribute;
        win::Bstr text;
        if (FAILED(attributes->get_item(i, attribute.put())) || !attribute || FAILED(attribute->get_text(text.put())))
            continue;
        record.emplace_back(NodeName(attribute.get()), win::BstrText(text.get()));
    }
    return record;
}

}  // namespace

// Walks the direct children of the section that Reach makes current. Text, comments and elements
// of other names are passed over; a matching element without attributes still adds an empty
// record.
std::vector<XmlConfig::Record> XmlConfig::GetRecords(const std::wstring& section, const std::wstring& item) {
    std::vector<Record> records;
    if (!Reach(section)) return records;
    win::ComPtr<IXMLDOMNode> node;
    if (FAILED(current_->get_firstChild(node.put()))) return records;
    while (node) {
        DOMNodeType type = NODE_INVALID;
        if (SUCCEEDED(node->get_nodeType(&type)) && type == NODE_ELEMENT && NodeName(node.get()) == item)
            records.push_back(AttributesOf(node.get()));
        win::ComPtr<IXMLDOMNode> next;
        // At the last sibling the call gives a null node, which ends the loop.
        if (FAILED(node->get_nextSibling(next.put()))) break;
        node = std::move(next);
    }
    return records;
}

// Replaces the section's whole content: all children go, not just those named `item`, then one
// element per record is appended with a pair for each attribute. Save runs only once every record
// is in place.
bool XmlConfig::SetRecords(const std::wstring& section, const std::wstring& item, const std::vector<Record>& records) {
    if (!Reach(section)) return false;
    const win::ComPtr<IXMLDOMElement> parent(current_.get());
    parent->AddRef();  // current_ moves on below
    if (!RemoveAllChildren(parent.get())) return false;
    for (const Record& record : records) {
        win::ComPtr<IXMLDOMElement> element;
        win::ComPtr<IXMLDOMNode> added;
        if (FAILED(document_->createElement(win::MakeBstr(item).get(), element.put())) || !element ||
            FAILED(parent->appendChild(element.get(), added.put())))
            return false;
        for (const auto& [key, value] : record) {
            // Values are filtered so that the saved document can be parsed again; keys are written
            // as given.
            const win::Variant text = win::TextVariant(XmlSafeText(value));
            if (FAILED(element->setAttribute(win::MakeBstr(key).get(), text.get()))) return false;
        }
    }
    return Save();
}

}  // namespace config
