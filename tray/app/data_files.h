// Where the tray program keeps its files, and putting the data files there.
#pragma once

#include <string>

namespace app {

// The current user's roaming application-data folder (FOLDERID_RoamingAppData);
// empty when the system has none.
std::wstring ApplicationDataFolder();
// The current user's documents folder (FOLDERID_Documents), wherever it has
// been moved to; empty when the system has none.
std::wstring DocumentsFolder();
// <AppData>\Ravlo\Config, created (one level at a time). Failures are silent.
std::wstring PrepareConfigFolder();
// The data files "LunarCalendar.html" and "CityList.ini" in `configFolder`,
// hidden, as the program carries them. Failures are silent.
void InstallDataFiles(const std::wstring& configFolder);
// Makes `target` hold resource `id` of type `type` of the program (an absent
// resource: an empty file), writing it only when it differs, in one step and
// keeping its attributes. False when the file could not be written.
bool InstallResourceAsFile(unsigned id, const wchar_t* type, const std::wstring& target);
// An absolute path: a relative `path` is taken from the program's folder;
// empty on failure.
std::wstring ResolveDocumentPath(const std::wstring& path);

}  // namespace app
