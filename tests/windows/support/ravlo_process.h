// Runs the real Ravlo.exe from a folder of its own, the way a user's copy
// runs, and finds its windows and message boxes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/handles.h"

namespace testing_win {

// A fresh program folder with Ravlo.exe and, unless told otherwise, the
// hook library beside it.
std::wstring MakeProgramFolder(const std::wstring& name, bool withHookLibrary = true);

// Points the current user's application-data folder (FOLDERID_RoamingAppData,
// and its copy in the "Shell Folders" key) at `folder`, so each test gets a
// configuration folder of its own.
void SetAppDataFolder(const std::wstring& folder);
// The same for the documents folder (FOLDERID_Documents), so that nothing a
// test saves there lands in the home folder Wine links it to.
void SetDocumentsFolder(const std::wstring& folder);
// Sets one value of the current user's Explorer\`key` ("User Shell Folders",
// "Shell Folders") to `folder`.
void SetShellFolderValue(const wchar_t* key, const wchar_t* value, DWORD type, const std::wstring& folder);

class RavloProcess {
public:
    explicit RavloProcess(const std::wstring& programFolder);
    ~RavloProcess();
    RavloProcess(const RavloProcess&) = delete;
    RavloProcess& operator=(const RavloProcess&) = delete;

    bool started() const { return static_cast<bool>(process_); }
    DWORD pid() const { return pid_; }
    // The main window ("_Vexmo_LunarCalendar") of this process.
    HWND WaitForMainWindow(DWORD timeoutMs);
    // True when the process ended within the time; its exit code in `code`.
    bool WaitForExit(DWORD timeoutMs, DWORD* code = nullptr);
    bool Running() const;
    void Kill();

private:
    win::Handle process_;
    DWORD pid_ = 0;
};

struct MessageBoxInfo {
    HWND window = nullptr;
    std::wstring caption;
    std::wstring text;
};

// Message boxes ("#32770" with a static text 0xFFFF) that process `pid` shows.
int CountMessageBoxes(DWORD pid, MessageBoxInfo* first = nullptr);
bool WaitForMessageBox(DWORD pid, DWORD timeoutMs, MessageBoxInfo* box);
// Presses the box's OK button.
void PressOk(const MessageBoxInfo& box);

// The top-level window of `className` that belongs to `pid`, or null.
HWND FindWindowOf(DWORD pid, const wchar_t* className);
// The first of them that is visible (the program keeps several hidden dialogs).
HWND FindVisibleWindowOf(DWORD pid, const wchar_t* className);
// Every top-level window of the process.
std::vector<HWND> TopLevelWindowsOf(DWORD pid);

}  // namespace testing_win
