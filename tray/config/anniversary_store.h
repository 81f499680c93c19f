// The user's days in "Anniversaries.xml", through the settings' own store:
// every change saved whole, a file that cannot be read set aside.
#pragma once

#include <string>
#include <vector>

#include "core/anniversary.h"

namespace config {

class XmlConfig;

struct StoredDay {
    core::Anniversary entry;
    std::wstring shownOn;  // the day its reminder was last shown: 2026-12-19
};

// The entries that make sense, at most core::kMaxAnniversaries: a name cut
// to its length, a date that can occur, a notice of the choices. An entry
// without a kind (from a list older than kinds) takes the one its name
// suggests (core::GuessedKind); `kindsGuessed`, when given, says whether any did.
std::vector<StoredDay> LoadAnniversaries(XmlConfig& document, bool* kindsGuessed = nullptr);
// The list as it is now, in one save; false when the file keeps its old content.
bool SaveAnniversaries(XmlConfig& document, const std::vector<StoredDay>& days);

}  // namespace config
