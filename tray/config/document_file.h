// The file behind a settings document, looked at before the parser sees it,
// and put aside when it cannot serve: a document file is never deleted or
// overwritten because it could not be read.
#pragma once

#include <string>

namespace config {

// Files past this are not settings; reading them would only delay the start.
constexpr unsigned long kMaxDocumentBytes = 1024 * 1024;

enum class DocumentFile {
    Missing,       // no such file
    Readable,      // for the parser to judge
    NotOurs,       // too large, or declares a DTD (whose entities and external
                   // subsets could make the parser fetch or expand anything)
    Inaccessible,  // there, but it cannot be opened now (locked, no access)
};

DocumentFile InspectDocumentFile(const std::wstring& path);

// Renames `path` to a name of its own beside it
// ("Horalu.xml.unreadable-20261218-183000", then "-2", "-3" ...), never
// replacing a file. The new path, empty when the rename failed.
std::wstring SetDocumentAside(const std::wstring& path);

}  // namespace config
