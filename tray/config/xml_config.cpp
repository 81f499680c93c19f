#include "config/xml_config.h"

#include <cwchar>
#include <utility>

#include "app/data_files.h"
#include "app/file_replace.h"
#include "config/document_file.h"
#include "config/msxml_ids.h"
#include "config/xml_format.h"
#include "config/xml_text.h"
#include "win/trace.h"

namespace config {
namespace {

win::ComPtr<IXMLDOMDocument> NewDocument() {
    win::ComPtr<IXMLDOMDocument> document;
    if (FAILED(CoCreateInstance(kDomDocument30, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                reinterpret_cast<void**>(document.put()))) ||
        !document)
        return {};
    document->put_async(VARIANT_FALSE);  // a load returns once the file is read
    // A settings file is plain elements and attributes: nothing it says may
    // make the parser fetch a resource (a share, a web address) or validate.
    document->put_resolveExternals(VARIANT_FALSE);
    document->put_validateOnParse(VARIANT_FALSE);
    if (const auto extended = document.As<IXMLDOMDocument2>(kIidXmlDomDocument2)) {
        const win::Variant yes = win::BoolVariant(true);
        extended->setProperty(win::MakeBstr(L"ProhibitDTD").get(), yes.get());
    }
    return document;
}

bool LoadFile(IXMLDOMDocument* document, const std::wstring& path) {
    VARIANT_BOOL parsed = VARIANT_FALSE;
    const win::Variant file = win::TextVariant(path);
    return SUCCEEDED(document->load(file.get(), &parsed)) && parsed == VARIANT_TRUE;
}

bool RootIs(IXMLDOMDocument* document, const std::wstring& name) {
    win::ComPtr<IXMLDOMElement> root;
    win::Bstr tag;
    return SUCCEEDED(document->get_documentElement(root.put())) && root && SUCCEEDED(root->get_tagName(tag.put())) &&
           win::BstrText(tag.get()) == name;
}

bool LoadText(IXMLDOMDocument* document, const std::wstring& xml, HRESULT* result = nullptr) {
    VARIANT_BOOL parsed = VARIANT_FALSE;
    const HRESULT hr = document->loadXML(win::MakeBstr(xml).get(), &parsed);
    if (result) *result = hr;
    return SUCCEEDED(hr) && parsed == VARIANT_TRUE;
}

// The first child element of `parent` named `name`; `found` stays empty when
// there is none.
HRESULT FindChild(IXMLDOMNode* parent, const std::wstring& name, win::ComPtr<IXMLDOMElement>& found) {
    win::ComPtr<IXMLDOMNode> node;
    const HRESULT hr = parent->selectSingleNode(win::MakeBstr(name).get(), node.put());
    if (SUCCEEDED(hr)) found = node.As<IXMLDOMElement>(IID_IXMLDOMElement);
    return hr;
}

// Whether `name` can name an element or an attribute. MSXML refuses other
// names itself; lenient parsers would write them and leave a file that no
// longer reads, so they are refused here too. Characters beyond ASCII are
// left to the parser.
bool IsXmlName(const std::wstring& name) {
    if (name.empty() || name[0] == L'-' || name[0] == L'.' || (name[0] >= L'0' && name[0] <= L'9')) return false;
    for (const wchar_t c : name) {
        const bool ascii = c < 0x80;
        const bool nameChar = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                              c == L'-' || c == L'.' || c == L'_' || c == L':';
        if (ascii && !nameChar) return false;
    }
    return true;
}

win::ComPtr<IXMLDOMElement> AppendElement(IXMLDOMDocument* document, IXMLDOMNode* parent, const std::wstring& name) {
    win::ComPtr<IXMLDOMElement> element;
    if (!IsXmlName(name) || FAILED(document->createElement(win::MakeBstr(name).get(), element.put())) || !element)
        return {};
    win::ComPtr<IXMLDOMNode> added;
    if (FAILED(parent->appendChild(element.get(), added.put()))) return {};
    return element;
}

// Creates `folder` and, first, whatever parents it lacks.
void CreateFolderTree(const std::wstring& folder) {
    if (folder.empty() || GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES) return;
    const std::size_t slash = folder.find_last_of(L"\\/");
    if (slash != std::wstring::npos && slash > 0) CreateFolderTree(folder.substr(0, slash));
    CreateDirectoryW(folder.c_str(), nullptr);
}

// The folder a file lives in, after full-path normalisation.
std::wstring FolderOf(const std::wstring& path) {
    wchar_t full[MAX_PATH];
    wchar_t* name = nullptr;
    const DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH, full, &name);
    if (n == 0 || n >= MAX_PATH || !name) return {};
    std::wstring folder(full, static_cast<std::size_t>(name - full));
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return folder;
}

// Why a load did not give the document its file holds, for whoever traces.
void TraceLoad(const std::wstring& path, const wchar_t* why) {
    trace::Failure(L"settings document load", (path + L": " + why).c_str());
}

int ToInt(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

bool ToBool(const std::wstring& text) {
    return CompareStringOrdinal(text.c_str(), static_cast<int>(text.size()), L"true", 4, TRUE) == CSTR_EQUAL;
}

}  // namespace

XmlConfig::XmlConfig() = default;
XmlConfig::~XmlConfig() = default;

XmlConfig::SaveOnce::SaveOnce(XmlConfig& document) : document_(document) { ++document_.groups_; }

XmlConfig::SaveOnce::~SaveOnce() {
    if (--document_.groups_ > 0 || !document_.unsaved_) return;
    document_.unsaved_ = false;
    document_.Save();
}

std::vector<DocumentFault> XmlConfig::Open(const std::wstring& path, const std::wstring& rootName) {
    rootName_ = rootName;
    path_ = app::ResolveDocumentPath(path);
    std::vector<DocumentFault> faults;
    opening_ = &faults;
    Load();
    opening_ = nullptr;
    return faults;
}

bool XmlConfig::Load() { return LoadDocument(true); }

// Each fault once per document and run: to the Open that met it, or to the
// listener.
void XmlConfig::Report(DocumentFault::Kind kind, const std::wstring& aside) {
    DocumentFault fault{kind, path_, aside, FolderOf(path_)};
    for (const DocumentFault& known : reported_)
        if (known == fault) return;
    reported_.push_back(fault);
    if (opening_)
        opening_->push_back(std::move(fault));
    else if (listener_)
        listener_(fault);
}

bool XmlConfig::LoadDocument(bool createMissing) {
    // COM for the platform objects, for the duration of the call.
    const win::ComInit com = win::InitializeCom();
    opened_ = true;
    writable_ = true;
    unsaved_ = false;
    current_.reset();
    document_ = NewDocument();
    if (!document_) {
        TraceLoad(path_, L"no XML document object");
        return false;
    }
    switch (InspectDocumentFile(path_)) {
        case DocumentFile::Missing: return createMissing && StartNewDocument();
        case DocumentFile::Inaccessible:
            // Its content may be fine: nothing is written over it this run.
            TraceLoad(path_, L"cannot be opened now");
            writable_ = false;
            Report(DocumentFault::Kind::kBusy);
            return false;
        case DocumentFile::Readable:
            if (LoadFile(document_.get(), path_) && RootIs(document_.get(), rootName_)) return true;
            break;
        case DocumentFile::NotOurs: break;
    }
    // Not a document of ours (truncated, garbage, empty, another root, a DTD,
    // far too large): it is kept under a name of its own, and a new document
    // takes its place so that later changes are stored.
    const std::wstring aside = SetDocumentAside(path_);
    if (aside.empty()) {
        TraceLoad(path_, L"not a document of ours, and cannot be set aside");
        writable_ = false;
        Report(DocumentFault::Kind::kStuck);
        return false;
    }
    TraceLoad(path_, L"not a document of ours, set aside");
    Report(DocumentFault::Kind::kSetAside, aside);
    document_ = NewDocument();
    return document_ && StartNewDocument();
}

bool XmlConfig::StartNewDocument() {
    if (!AddSkeleton()) {
        TraceLoad(path_, L"a new document cannot be made");
        Report(DocumentFault::Kind::kLoad);
        return false;
    }
    if (Save()) return true;
    TraceLoad(path_, L"a new document cannot be written");
    return false;
}

bool XmlConfig::AddSkeleton() {
    win::ComPtr<IXMLDOMProcessingInstruction> declaration;
    win::ComPtr<IXMLDOMNode> added;
    return SUCCEEDED(document_->createProcessingInstruction(win::MakeBstr(L"xml").get(),
                                                            win::MakeBstr(L"version='1.0' encoding='utf-8'").get(),
                                                            declaration.put())) &&
           declaration && SUCCEEDED(document_->appendChild(declaration.get(), added.put())) &&
           AppendElement(document_.get(), document_.get(), rootName_);
}

bool XmlConfig::LoadFromText(const std::wstring& xml) {
    const win::ComInit com = win::InitializeCom();
    current_.reset();
    document_ = NewDocument();
    if (!document_) return false;
    HRESULT hr = S_OK;
    const bool parsed = LoadText(document_.get(), xml, &hr);
    if (FAILED(hr)) Report(DocumentFault::Kind::kLoad);
    return parsed;
}

bool XmlConfig::Save() {
    if (!opened_ || !writable_ || path_.empty() || !document_) return false;
    // A read-only file is written anyway, and stays writable.
    const DWORD attributes = GetFileAttributesW(path_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        const DWORD rest = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
        SetFileAttributesW(path_.c_str(), rest ? rest : FILE_ATTRIBUTE_NORMAL);
    }
    CreateFolderTree(FolderOf(path_));
    FormatDocument();
    ++saves_;
    if (!WriteToDisk()) return false;
    // Memory holds what the file holds; should the file not read back (a
    // disk error), memory keeps its own copy rather than losing everything.
    const win::ComInit com = win::InitializeCom();
    if (win::ComPtr<IXMLDOMDocument> reread = NewDocument();
        reread && LoadFile(reread.get(), path_) && RootIs(reread.get(), rootName_)) {
        document_ = std::move(reread);
        current_.reset();
    }
    return true;
}

// Indents the document for the file. Where the pass cannot run or does not
// complete (Wine's writer refuses it), the document is written as it is:
// the values matter, the indentation does not.
void XmlConfig::FormatDocument() {
    win::Bstr xml;
    if (FAILED(document_->get_xml(xml.put()))) return;
    std::wstring formatted;
    if (IndentXml(win::BstrText(xml.get()), formatted) != FormatResult::Formatted) return;
    win::ComPtr<IXMLDOMDocument> indented = NewDocument();
    if (!indented) return;
    indented->put_preserveWhiteSpace(VARIANT_TRUE);  // the indentation reaches the file
    if (!LoadText(indented.get(), formatted)) return;
    document_ = std::move(indented);
    current_.reset();
}

bool XmlConfig::WriteToDisk() {
    IXMLDOMDocument* document = document_.get();
    return app::ReplaceFileContent(path_, [document](const std::wstring& copy) {
        const win::Variant file = win::TextVariant(copy);
        return SUCCEEDED(document->save(file.get()));
    });
}

bool XmlConfig::ResetPos() {
    current_.reset();
    win::ComPtr<IXMLDOMElement> root;
    if (!document_ || FAILED(FindChild(document_.get(), rootName_, root))) {
        Report(DocumentFault::Kind::kResetPos);
        return false;
    }
    if (!root) {
        // A document has one root element; one of another name leaves no
        // room for ours.
        win::ComPtr<IXMLDOMElement> other;
        if ((SUCCEEDED(document_->get_documentElement(other.put())) && other) ||
            !(root = AppendElement(document_.get(), document_.get(), rootName_))) {
            Report(DocumentFault::Kind::kResetPos);
            return false;
        }
    }
    current_ = std::move(root);
    return true;
}

bool XmlConfig::SetPath(const std::wstring& section, bool create) { return WalkPath(section, create) == Walk::Existed; }

XmlConfig::Walk XmlConfig::WalkPath(const std::wstring& section, bool create) {
    if (!current_) {
        Report(DocumentFault::Kind::kSetPath);
        return Walk::Failed;
    }
    std::wstring path = section;
    for (wchar_t& c : path)
        if (c == L'\\') c = L'/';
    Walk result = Walk::Existed;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find(L'/', start);
        if (end == std::wstring::npos) end = path.size();
        if (end > start) {
            const std::wstring step = path.substr(start, end - start);
            win::ComPtr<IXMLDOMElement> next;
            if (FAILED(FindChild(current_.get(), step, next))) {
                Report(DocumentFault::Kind::kSetPath);
                return Walk::Failed;
            }
            if (!next) {
                result = Walk::Missing;
                if (create && !(next = AppendElement(document_.get(), current_.get(), step))) {
                    Report(DocumentFault::Kind::kSetPath);
                    return Walk::Failed;
                }
            }
            if (next) current_ = std::move(next);
        }
        start = end + 1;
    }
    return result;
}

bool XmlConfig::RemoveAllChildren(IXMLDOMElement* element) {
    for (;;) {
        win::ComPtr<IXMLDOMNode> child;
        if (!element || FAILED(element->get_firstChild(child.put()))) break;
        if (!child) return true;
        win::ComPtr<IXMLDOMNode> removed;
        if (FAILED(element->removeChild(child.get(), removed.put()))) break;
    }
    Report(DocumentFault::Kind::kRemoveAllChildren);
    return false;
}

std::wstring XmlConfig::GetElementValue(IXMLDOMElement* element, const std::wstring& key) const {
    if (!element) return {};
    win::Variant value;
    if (FAILED(element->getAttribute(win::MakeBstr(key).get(), value.put()))) return {};
    return win::VariantText(value.get());
}

bool XmlConfig::PutValue(IXMLDOMElement* element, const std::wstring& key, const std::wstring& raw) {
    // Whatever the value came from (a pasted format, a web page), the file
    // must still read back afterwards.
    const std::wstring value = XmlSafeText(raw);
    if (!element || GetElementValue(element, key) == value) return false;
    const win::Variant text = win::TextVariant(value);
    return IsXmlName(key) && SUCCEEDED(element->setAttribute(win::MakeBstr(key).get(), text.get()));
}

bool XmlConfig::SetElementValue(IXMLDOMElement* element, const std::wstring& key, const std::wstring& raw) {
    if (!PutValue(element, key, raw)) return false;
    // The change counts whatever the disk says.
    if (groups_ > 0)
        unsaved_ = true;
    else
        Save();
    return true;
}

int XmlConfig::SetValues(const std::vector<Value>& values) {
    const SaveOnce once(*this);
    int changed = 0;
    for (const Value& v : values) changed += Reach(v.section) && SetElementValue(current_.get(), v.key, v.value);
    return changed;
}

bool XmlConfig::HasValue(const std::wstring& key) const { return !GetElementValue(current_.get(), key).empty(); }

bool XmlConfig::Reach(const std::wstring& section, Walk* walk) {
    if (!ResetPos()) return false;
    const Walk result = WalkPath(section, true);
    if (walk) *walk = result;
    return result != Walk::Failed;
}

std::wstring XmlConfig::GetValue(const std::wstring& section, const std::wstring& key) {
    return Reach(section) ? GetElementValue(current_.get(), key) : std::wstring();
}

bool XmlConfig::GetBool(const std::wstring& section, const std::wstring& key) { return ToBool(GetValue(section, key)); }

int XmlConfig::GetInt(const std::wstring& section, const std::wstring& key) { return ToInt(GetValue(section, key)); }

bool XmlConfig::SetValue(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    return Reach(section) && SetElementValue(current_.get(), key, value);
}

// A missing section or an empty key gets the default written first; for the
// empty default of texts that changes nothing, so nothing is written.
std::wstring XmlConfig::ReadWithDefault(const std::wstring& section, const std::wstring& key, const wchar_t* fallback) {
    Walk walk = Walk::Failed;
    if (!Reach(section, &walk)) return fallback;
    if (walk != Walk::Existed || !HasValue(key)) SetValue(section, key, fallback);
    return GetValue(section, key);
}

std::wstring XmlConfig::ReadString(const std::wstring& section, const std::wstring& key) {
    return ReadWithDefault(section, key, L"");
}

int XmlConfig::ReadInt(const std::wstring& section, const std::wstring& key) {
    return ToInt(ReadWithDefault(section, key, L"0"));
}

bool XmlConfig::ReadBool(const std::wstring& section, const std::wstring& key) {
    return ToBool(ReadWithDefault(section, key, L"false"));
}

bool XmlConfig::ReadBool(const std::wstring& section, const std::wstring& key, bool fallback) {
    return ToBool(ReadWithDefault(section, key, fallback ? L"true" : L"false"));
}

}  // namespace config
