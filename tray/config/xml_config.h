// An XML document bound to a file and addressed by section and key: a
// section is a path of element names below the root, a key an attribute of
// the section's element, every value attribute text. A changed value goes to
// disk at once, or, while a SaveOnce lives, with the group it belongs to.
#pragma once

#include <windows.h>
#include <msxml2.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win/handles.h"

namespace config {

// What kept a document from its file, or failed in it. The store shows
// nothing itself: its owner tells the user (shell/document_boxes.h).
struct DocumentFault {
    enum class Kind {
        kBusy,               // the file is there but cannot be opened now
        kStuck,              // not a document of ours, and it cannot be set aside
        kSetAside,           // not a document of ours: renamed to `aside`, a new one started
        kLoad,               // no new document could be made, or a text not taken
        kResetPos,           // no root to start from
        kSetPath,            // a step of a section could not be walked
        kRemoveAllChildren,  // an element's children could not all be removed
    };
    Kind kind;
    std::wstring path;    // the document's file
    std::wstring aside;   // kSetAside: where the file is now
    std::wstring folder;  // the folder of `path`, as the system names it

    bool operator==(const DocumentFault& other) const {
        return kind == other.kind && path == other.path && aside == other.aside;
    }
};

class XmlConfig {
public:
    // A group of values that goes to disk in one save: while one lives, a
    // change only marks the document, and when the last one goes a marked
    // document is saved once.
    class [[nodiscard]] SaveOnce {
    public:
        explicit SaveOnce(XmlConfig& document);
        ~SaveOnce();
        SaveOnce(const SaveOnce&) = delete;
        SaveOnce& operator=(const SaveOnce&) = delete;

    private:
        XmlConfig& document_;
    };

    XmlConfig();
    ~XmlConfig();
    XmlConfig(const XmlConfig&) = delete;
    XmlConfig& operator=(const XmlConfig&) = delete;

    // Binding and loading. Open binds to `path` (a relative one is taken
    // from the program's folder) and loads it; a missing file is created at
    // once with the declaration and the root. A file that is not a document
    // of ours (not XML, another root, a DTD, over 1 MiB) is renamed beside
    // itself and a new document takes its place. What went wrong comes back,
    // in the order it happened; empty when the file served. A document
    // loaded from text is never saved.
    std::vector<DocumentFault> Open(const std::wstring& path, const std::wstring& rootName);
    bool Load();
    bool LoadFromText(const std::wstring& xml);
    // Writes the whole document and reads it back (keeping memory's copy if
    // that fails); false when the file keeps its old content.
    bool Save();
    void SetRootName(const std::wstring& rootName) { rootName_ = rootName; }
    // Whom the faults of later loads and steps go to (each once per document
    // and run, so none that repeats, every read, every update, comes again);
    // without a listener they go unsaid.
    void SetFaultListener(std::function<void(const DocumentFault&)> listener) { listener_ = std::move(listener); }
    const std::wstring& path() const { return path_; }
    // How many times this document was written to its file.
    int saves() const { return saves_; }

    // Positioning. SetPath walks down from the current element ("\\" counts as
    // "/", empty steps are skipped) and is true only when every step existed.
    bool ResetPos();
    bool SetPath(const std::wstring& section, bool create);
    IXMLDOMElement* CurrentElement() const { return current_.get(); }
    bool RemoveAllChildren(IXMLDOMElement* element);

    // Attributes of a given element; a missing one reads as the empty text.
    // SetElementValue is true when the value changed, and then saves (see
    // SaveOnce).
    std::wstring GetElementValue(IXMLDOMElement* element, const std::wstring& key) const;
    bool SetElementValue(IXMLDOMElement* element, const std::wstring& key, const std::wstring& value);
    bool HasValue(const std::wstring& key) const;

    // Section operations; each starts again from the root. The Read forms
    // first write their default ("", "0", "false") over a missing or empty
    // value, which for texts writes nothing.
    std::wstring GetValue(const std::wstring& section, const std::wstring& key);
    bool GetBool(const std::wstring& section, const std::wstring& key);
    int GetInt(const std::wstring& section, const std::wstring& key);
    bool SetValue(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    // A group of values in one save, made only when one of them changed;
    // how many did.
    struct Value {
        std::wstring section, key, value;
    };
    int SetValues(const std::vector<Value>& values);
    std::wstring ReadString(const std::wstring& section, const std::wstring& key);
    int ReadInt(const std::wstring& section, const std::wstring& key);
    bool ReadBool(const std::wstring& section, const std::wstring& key);
    bool ReadBool(const std::wstring& section, const std::wstring& key, bool fallback);

    // Lists (xml_records.cpp): the elements named `item` right below
    // `section`, each as its attributes in document order. SetRecords
    // replaces them all, their values made XML-safe, and saves once.
    using Record = std::vector<std::pair<std::wstring, std::wstring>>;
    std::vector<Record> GetRecords(const std::wstring& section, const std::wstring& item);
    bool SetRecords(const std::wstring& section, const std::wstring& item, const std::vector<Record>& records);

private:
    enum class Walk { Existed, Missing, Failed };
    // SetElementValue without the save.
    bool PutValue(IXMLDOMElement* element, const std::wstring& key, const std::wstring& raw);
    // SetPath's walk, telling a missing step from a failure.
    Walk WalkPath(const std::wstring& section, bool create);
    // ResetPos and a creating walk; false when the section cannot be reached.
    bool Reach(const std::wstring& section, Walk* walk = nullptr);
    std::wstring ReadWithDefault(const std::wstring& section, const std::wstring& key, const wchar_t* fallback);
    bool LoadDocument(bool createMissing);
    bool StartNewDocument();
    bool AddSkeleton();
    void Report(DocumentFault::Kind kind, const std::wstring& aside = {});
    void FormatDocument();
    bool WriteToDisk();

    std::wstring path_;
    std::wstring rootName_;
    win::ComPtr<IXMLDOMDocument> document_;
    win::ComPtr<IXMLDOMElement> current_;
    bool opened_ = false;
    bool writable_ = true;                 // false after a file that could not be read nor set aside
    std::vector<DocumentFault> reported_;  // this run's faults
    std::function<void(const DocumentFault&)> listener_;
    std::vector<DocumentFault>* opening_ = nullptr;  // where an Open collects its faults
    int saves_ = 0;
    int groups_ = 0;        // SaveOnce objects alive
    bool unsaved_ = false;  // a change waits for the end of its group
};

}  // namespace config
