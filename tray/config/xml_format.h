// The indenting pass a document goes through before it is written: its XML
// replayed through the platform's SAX reader into an indenting XML writer.
#pragma once

#include <string>

namespace config {

enum class FormatResult {
    Formatted,    // `formatted` holds the indented document
    Unavailable,  // the reader or the writer cannot be created on this thread
    Failed,       // they exist but the pass did not complete
};

FormatResult IndentXml(const std::wstring& xml, std::wstring& formatted);

}  // namespace config
