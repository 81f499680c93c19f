/*
 * Fills three combo boxes from an XML tree in the program's resources, each list depending on the
 * choice in the one before it. FillAll loads the tree and starts a chain: a matched province leads
 * to ProvinceChosen, and a matched city to CityChosen. The same two methods serve later choices,
 * so Attach and FillAll have to come first. Entry 0 of each list is a placeholder meaning nothing
 * is chosen.
 */
#include "dialogs/location_pickers.h"

#include <vector>

#include "res/resource_ids.h"
#include "win/handles.h"

namespace dialogs {
namespace {

void Reset(HWND list, const wchar_t* first) {
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(first));
}

LRESULT Add(HWND list, const std::wstring& text) {
    return SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT Selection(HWND list) { return SendMessageW(list, CB_GETCURSEL, 0, 0); }

// CB_SETCURSEL sends the parent no selection-change notice, which is why the filling code calls
// the next step itself.
void Select(HWND list, WPARAM index) { SendMessageW(list, CB_SETCURSEL, index, 0); }

std::wstring NodeName(IXMLDOMNode* node) {
    win::Bstr name;
    return SUCCEEDED(node->get_nodeName(name.put())) ? win::BstrText(name.get()) : std::wstring();
}

// The element children of `parent`, in document order.
std::vector<win::ComPtr<IXMLDOMElement>> Elements(IXMLDOMElement* parent) {
    std::vector<win::ComPtr<IXMLDOMElement>> elements;
    // A null parent simply has no children, so callers can pass on an element without testing it.
    if (!parent) return elements;
    win::ComPtr<IXMLDOMNodeList> children;
    if (FAILED(parent->get_childNodes(children.put())) || !children) return elements;
    for (;;) {
        win::ComPtr<IXMLDOMNode> node;
        if (children->nextNode(node.put()) != S_OK || !node) break;
        // Text and comment nodes don't offer the element interface and are dropped here.
        win::ComPtr<IXMLDOMElement> element = node.As<IXMLDOMElement>(IID_IXMLDOMElement);
        if (element) elements.push_back(std::move(element));
    }
    return elements;
}

}  // namespace

std::wstring SelectedText(HWND list) {
    const LRESULT index = Selection(list);
    if (index < 0) return {};
    const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // Covers an empty entry as well as CB_ERR, which is negative and would make a huge size below.
    if (length <= 0) return {};
    // CB_GETLBTEXTLEN leaves out the terminator but CB_GETLBTEXT writes it, hence one character
    // more, cut off again afterwards.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void LocationPickers::Attach(HWND province, HWND city, HWND region) {
    province_ = province;
    city_ = city;
    region_ = region;
}

// The tree is UTF-16 with a byte-order mark; copied so the text is
// terminated, then loaded without the mark.
void LocationPickers::LoadTree() {
    const HMODULE self = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(IDR_CITY_TREE), RT_XML_NAME);
    const HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const wchar_t*>(LockResource(loaded)) : nullptr;
    const DWORD size = bytes ? SizeofResource(self, found) : 0;
    // The resource size is in bytes: 10 bytes make 5 characters, or 4 once the mark is gone. A
    // resource that can't be found gives an empty text.
    std::wstring text(bytes ? bytes : L"", bytes ? size / sizeof(wchar_t) : 0);
    if (!text.empty() && text.front() == 0xFEFF) text.erase(0, 1);
    tree_.LoadFromText(text);
    tree_.SetRootName(L"CityList");
    tree_.ResetPos();
}

win::ComPtr<IXMLDOMElement> LocationPickers::Child(IXMLDOMElement* parent, const std::wstring& name) const {
    // The first match wins where names repeat.
    for (auto& element : Elements(parent))
        if (tree_.GetElementValue(element.get(), L"Name") == name) return std::move(element);
    return {};
}

void LocationPickers::AddChildren(IXMLDOMElement* parent, HWND list, const std::wstring& selected,
                                  const wchar_t* onlyNamed) {
    for (auto& element : Elements(parent)) {
        if (onlyNamed && NodeName(element.get()) != onlyNamed) continue;
        const std::wstring name = tree_.GetElementValue(element.get(), L"Name");
        const LRESULT index = Add(list, name);
        // The index comes from the list's answer, not from a count, and is negative when the entry
        // couldn't be added. Where several entries carry the selected name, the last one stays
        // selected.
        if (index >= 0 && name == selected) Select(list, static_cast<WPARAM>(index));
    }
}

void LocationPickers::FillAll(const config::UserPlace& selected) {
    // Kept because the later steps still need its city and region. The user's choices don't change
    // it, so going back to this province selects its city again.
    selected_ = selected;
    LoadTree();
    Reset(province_, kNoProvince);
    Reset(city_, kNoCity);
    Reset(region_, kNoRegion);
    AddChildren(tree_.CurrentElement(), province_, selected_.province, L"Province");
    // Resetting a list clears its selection, so without a match this is -1. The city and region
    // lists already hold just their placeholders, and the chain can stop.
    if (Selection(province_) < 1) {
        Select(province_, 0);
        Select(city_, 0);
        Select(region_, 0);
        return;
    }
    ProvinceChosen();
}

void LocationPickers::ProvinceChosen() {
    const std::wstring province = SelectedText(province_);
    // Both lower lists are emptied before the search, so no city or region of the former province
    // remains when nothing matches.
    Reset(city_, kNoCity);
    Reset(region_, kNoRegion);
    for (auto& node : Elements(tree_.CurrentElement()))
        if (tree_.GetElementValue(node.get(), L"Name") == province)
            AddChildren(node.get(), city_, selected_.city, nullptr);
    if (Selection(city_) < 1) {
        Select(city_, 0);
        Select(region_, 0);
        return;
    }
    CityChosen();
}

void LocationPickers::CityChosen() {
    Reset(region_, kNoRegion);
    // The city is looked up inside its province, so a city of the same name elsewhere in the tree
    // isn't taken.
    const win::ComPtr<IXMLDOMElement> province = Child(tree_.CurrentElement(), SelectedText(province_));
    const win::ComPtr<IXMLDOMElement> city =
        province ? Child(province.get(), SelectedText(city_)) : win::ComPtr<IXMLDOMElement>();
    if (city) AddChildren(city.get(), region_, selected_.region, nullptr);
    // The last list has no further step to run, so only a missing selection needs the placeholder.
    if (Selection(region_) < 0) Select(region_, 0);
}

}  // namespace dialogs
