// Where the tray program keeps its files, and putting the data files there.
#pragma once

#include <string>

namespace shell {

// The "AppData" value of the current user's "Shell Folders" key; empty when missing.
std::wstring ApplicationDataFolder();
// <AppData>\Ravlo\Config, created (one level at a time) and filled with the
// data files "LunarCalendar.html" and "CityList.ini". Failures are silent.
std::wstring PrepareConfigFolder();
// The folder PrepareConfigFolder makes, without touching it.
std::wstring ConfigFolder();
// Writes resource `id` of type `type` of the program to `target`; an absent
// resource gives an empty file. False when the file could not be written.
bool InstallResourceAsFile(unsigned id, const wchar_t* type, const std::wstring& target);
// An absolute path: a relative `path` is taken from the program's folder;
// empty on failure.
std::wstring ResolveDocumentPath(const std::wstring& path);

}  // namespace shell
