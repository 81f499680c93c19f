#include "xml_dump.h"

#include <windows.h>
#include <msxml2.h>
#include <shlwapi.h>

#include "support/test_files.h"
#include "win/handles.h"

namespace testing_win {
namespace {

// The text of a BSTR out-parameter, freed once read.
template <typename Get>
std::wstring TextOf(Get&& get) {
    win::Bstr b;
    get(b.put());
    return win::BstrText(b.get());
}

std::wstring Dump(IXMLDOMNode* element) {
    std::wstring out = TextOf([&](BSTR* name) { element->get_nodeName(name); });

    win::ComPtr<IXMLDOMNamedNodeMap> attributes;
    long count = 0;
    if (SUCCEEDED(element->get_attributes(attributes.put())) && attributes) attributes->get_length(&count);
    for (long i = 0; i < count; ++i) {
        win::ComPtr<IXMLDOMNode> attribute;
        if (FAILED(attributes->get_item(i, attribute.put())) || !attribute) continue;
        const std::wstring key = TextOf([&](BSTR* b) { attribute->get_nodeName(b); });
        const std::wstring value = TextOf([&](BSTR* b) { attribute->get_text(b); });
        out += (i == 0 ? L"(" : L" ") + key + L"=" + value;
    }
    if (count > 0) out += L")";

    win::ComPtr<IXMLDOMNodeList> children;
    long n = 0;
    if (SUCCEEDED(element->get_childNodes(children.put())) && children) children->get_length(&n);
    std::wstring inner;
    for (long i = 0; i < n; ++i) {
        win::ComPtr<IXMLDOMNode> child;
        DOMNodeType type = NODE_INVALID;
        if (FAILED(children->get_item(i, child.put())) || !child || FAILED(child->get_nodeType(&type)) ||
            type != NODE_ELEMENT)
            continue;
        inner += (inner.empty() ? L"" : L" ") + Dump(child.get());
    }
    if (!inner.empty()) out += L"{" + inner + L"}";
    return out;
}

// The file as a stream of its bytes, read as ReadBytes reads: the program
// may be replacing the file at this moment.
win::ComPtr<IStream> FileStream(const std::wstring& path) {
    const std::string bytes = ReadBytes(path);
    if (bytes.empty()) return {};
    return win::ComPtr<IStream>(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
}

}  // namespace

std::wstring DumpXmlFile(const std::wstring& path) {
    const win::ComInit com = win::InitializeCom();
    std::wstring out = L"<unreadable>";
    {
        CLSID clsid;
        win::ComPtr<IXMLDOMDocument> document;
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
            SUCCEEDED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &clsid)) &&
            SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                       reinterpret_cast<void**>(document.put())))) {
            document->put_async(VARIANT_FALSE);
            const win::ComPtr<IStream> stream = FileStream(path);
            VARIANT file{};
            file.vt = VT_UNKNOWN;
            file.punkVal = stream.get();
            VARIANT_BOOL parsed = VARIANT_FALSE;
            win::ComPtr<IXMLDOMElement> root;
            if (stream && SUCCEEDED(document->load(file, &parsed)) && parsed == VARIANT_TRUE &&
                SUCCEEDED(document->get_documentElement(root.put())) && root)
                out = Dump(root.get());
        }
    }
    return out;
}

}  // namespace testing_win
