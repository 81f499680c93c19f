// Writing a file so that it only ever holds its old or its new content: the
// new content goes to a copy beside it, which then takes its place in one
// step. A crash, a kill or a full disk in between leaves the old file.
#pragma once

#include <functional>
#include <string>

namespace app {

// `write` produces the new content in the file it is given; the copy then
// replaces `target`, keeping the target's attributes, waiting up to about
// half a second for a target another program holds open. On any failure the
// target stays as it was and the copy is removed.
bool ReplaceFileContent(const std::wstring& target, const std::function<bool(const std::wstring& copy)>& write);

// For the tests: runs after the copy is complete and before it replaces the
// target; returning false abandons the replacement as a failure there would.
using BeforeReplaceHook = bool (*)(const std::wstring& copy, const std::wstring& target);
void SetBeforeReplaceHook(BeforeReplaceHook hook);

}  // namespace app
