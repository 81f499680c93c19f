// The boxes that tell the user what became of a document's file: the store
// (config/xml_config.h) only reports its faults, and they are shown here, in
// a box owned by no window, in the words the user has always read.
#pragma once

#include <string>

#include "config/xml_config.h"

namespace shell {

// The box's text for `fault`.
std::wstring FaultText(const config::DocumentFault& fault);
void ShowFault(const config::DocumentFault& fault);

// Opens `document` on `path` with its root: every fault of the Open shown,
// and every later one of the document, each once.
void OpenShown(config::XmlConfig& document, const std::wstring& path, const std::wstring& rootName);

}  // namespace shell
