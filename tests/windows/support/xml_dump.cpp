#include "xml_dump.h"

#include <windows.h>
#include <msxml2.h>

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

// The file's bytes as a stream, read through a handle that lets the program
// replace the file meanwhile: a test that polls a file the program saves
// must never be the reason a save fails.
win::ComPtr<IStream> SharedFileStream(const std::wstring& path) {
    const win::Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (file.get() == INVALID_HANDLE_VALUE || !file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > (64 << 20))
        return {};
    const DWORD bytes = static_cast<DWORD>(size.QuadPart);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes ? bytes : 1);
    if (!memory) return {};
    DWORD read = 0;
    void* at = GlobalLock(memory);
    const bool whole = at && ReadFile(file.get(), at, bytes, &read, nullptr) && read == bytes;
    if (at) GlobalUnlock(memory);
    win::ComPtr<IStream> stream;
    if (!whole || FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.put()))) {
        GlobalFree(memory);
        return {};
    }
    ULARGE_INTEGER length{};
    length.QuadPart = bytes;
    stream->SetSize(length);
    return stream;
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
            const win::ComPtr<IStream> stream = SharedFileStream(path);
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
