/*
 * Pushes a document through two MSXML objects found by ProgID: the SAX reader parses the text and
 * fires events straight into the writer, which builds the indented copy. The result is read back
 * from the writer once parsing ends.
 */
#include "config/xml_format.h"

#include <windows.h>
#include <msxml2.h>

#include "config/msxml_ids.h"
#include "win/handles.h"

namespace config {
namespace {

// Null when the ProgID is not registered or the object cannot be created; the caller turns that
// into Unavailable.
template <typename T>
win::ComPtr<T> CreateByProgId(const wchar_t* progId, REFIID iid) {
    win::ComPtr<T> object;
    CLSID clsid;
    if (SUCCEEDED(CLSIDFromProgID(progId, &clsid)))
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(object.put()));
    return object;
}

}  // namespace

FormatResult IndentXml(const std::wstring& xml, std::wstring& formatted) {
    const auto reader = CreateByProgId<ISAXXMLReader>(L"MSXML2.SAXXMLReader", kIidSaxXmlReader);
    const auto writer = CreateByProgId<IMXWriter>(L"MSXML2.MXXMLWriter", kIidMxWriter);
    if (!reader || !writer) return FormatResult::Unavailable;

    // The writer's own content-handler interface, so the reader's events land in the same object
    // whose output is read below.
    const auto handler = writer.As<ISAXContentHandler>(kIidSaxContentHandler);
    const win::Bstr encoding = win::MakeBstr(L"UTF-8");
    if (!handler || FAILED(reader->putContentHandler(handler.get())) || FAILED(writer->put_indent(VARIANT_TRUE)) ||
        FAILED(writer->put_standalone(VARIANT_TRUE)) || FAILED(writer->put_encoding(encoding.get())))
        return FormatResult::Failed;
    const win::Variant input = win::TextVariant(xml);
    if (FAILED(reader->parse(input.get()))) return FormatResult::Failed;
    win::Variant output;
    // `formatted` is assigned only past this check, so a failed pass leaves the caller's string
    // untouched.
    if (FAILED(writer->get_output(output.put())) || output.get().vt != VT_BSTR) return FormatResult::Failed;
    formatted = win::VariantText(output.get());
    return FormatResult::Formatted;
}

}  // namespace config
