// What an XML file holds, read with the platform's own parser and written
// out as one line, so a test can compare a whole file at a glance:
//   Root{Child(key=value other=x) Empty Parent{Inner}}
// Attributes and child elements keep their order; text is left out.
#pragma once

#include <string>

namespace testing_win {

// "<unreadable>" when the file is missing or not XML.
std::wstring DumpXmlFile(const std::wstring& path);

}  // namespace testing_win
