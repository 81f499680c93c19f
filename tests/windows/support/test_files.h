// Files the Windows tests make and keep for a look afterwards.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_win {

// A build path passed as Z:/... made a Windows path with backslashes.
std::wstring WinPath(const wchar_t* path);
// build/windows/test-output/<name>, as a Windows path; the folder exists.
std::wstring OutputPath(const std::wstring& name);
// A fresh, empty folder below the test output folder.
std::wstring FreshFolder(const std::wstring& name);
// A square PNG of one colour (0xAARRGGBB), written with GDI+.
bool WriteSolidPng(const std::wstring& path, int size, unsigned argb);
// A PNG of premultiplied 0xAARRGGBB pixels, top row first, written with GDI+.
bool WritePng(const std::wstring& path, int width, int height, const unsigned* pargb);
bool WriteTextFile(const std::wstring& path, const std::string& bytes);
// The file's bytes, read to its end through a handle that lets the program
// write, replace or delete the file meanwhile; empty when it cannot be opened
// or read. The one reader of the Windows tests for any file.
std::string ReadBytes(const std::wstring& path);
FILETIME WriteTime(const std::wstring& path);
// The image numbers the build drew a weather icon for (RAVLO_PICTURES_DIR\resources).
std::vector<std::wstring> ShippedIconNumbers();
// Starts `commandLine`; the process handle (null on failure) and its id.
HANDLE LaunchProcess(const std::wstring& commandLine, DWORD* pid);

}  // namespace testing_win
