// Handing addresses from page content to the user's default browser.
#pragma once

namespace panel {

// True for an absolute http or https address that the shell can be given as
// it is: no spaces, quotes or control characters that a browser's command
// line could split on.
bool IsWebAddress(const wchar_t* address);

// Opens a web address in the user's default browser. Anything else (a file,
// a program, another scheme) is refused: a page must not start programs.
// True when the address was handed to the shell.
bool OpenInDefaultBrowser(const wchar_t* address);

}  // namespace panel
