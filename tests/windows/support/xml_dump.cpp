#include "xml_dump.h"

#include <windows.h>
#include <msxml2.h>

namespace testing_win {
namespace {

template <typename T>
struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
    T** put() { return &p; }
    T* operator->() const { return p; }
};

std::wstring Text(BSTR b) {
    std::wstring text = b ? std::wstring(b, SysStringLen(b)) : std::wstring();
    SysFreeString(b);
    return text;
}

std::wstring Dump(IXMLDOMNode* element) {
    BSTR name = nullptr;
    element->get_nodeName(&name);
    std::wstring out = Text(name);

    Com<IXMLDOMNamedNodeMap> attributes;
    long count = 0;
    if (SUCCEEDED(element->get_attributes(attributes.put())) && attributes.p) attributes->get_length(&count);
    for (long i = 0; i < count; ++i) {
        Com<IXMLDOMNode> attribute;
        if (FAILED(attributes->get_item(i, attribute.put())) || !attribute.p) continue;
        BSTR key = nullptr, value = nullptr;
        attribute->get_nodeName(&key);
        attribute->get_text(&value);
        out += (i == 0 ? L"(" : L" ") + Text(key) + L"=" + Text(value);
    }
    if (count > 0) out += L")";

    Com<IXMLDOMNodeList> children;
    long n = 0;
    if (SUCCEEDED(element->get_childNodes(children.put())) && children.p) children->get_length(&n);
    std::wstring inner;
    for (long i = 0; i < n; ++i) {
        Com<IXMLDOMNode> child;
        DOMNodeType type = NODE_INVALID;
        if (FAILED(children->get_item(i, child.put())) || !child.p || FAILED(child->get_nodeType(&type)) ||
            type != NODE_ELEMENT)
            continue;
        inner += (inner.empty() ? L"" : L" ") + Dump(child.p);
    }
    if (!inner.empty()) out += L"{" + inner + L"}";
    return out;
}

}  // namespace

std::wstring DumpXmlFile(const std::wstring& path) {
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring out = L"<unreadable>";
    {
        CLSID clsid;
        Com<IXMLDOMDocument> document;
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
            SUCCEEDED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &clsid)) &&
            SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                       reinterpret_cast<void**>(document.put())))) {
            document->put_async(VARIANT_FALSE);
            VARIANT file;
            file.vt = VT_BSTR;
            file.bstrVal = SysAllocString(path.c_str());
            VARIANT_BOOL parsed = VARIANT_FALSE;
            Com<IXMLDOMElement> root;
            if (SUCCEEDED(document->load(file, &parsed)) && parsed == VARIANT_TRUE &&
                SUCCEEDED(document->get_documentElement(root.put())) && root.p)
                out = Dump(root.p);
            VariantClear(&file);
        }
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return out;
}

}  // namespace testing_win
