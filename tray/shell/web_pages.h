// The maker's web pages the program opens.
#pragma once

namespace shell {

// The sibling product's site (its root page) and the maker's feedback forum.
constexpr const wchar_t* kSiblingProductSite = L"https://www.corvale.com/";
constexpr const wchar_t* kFeedbackForum = L"https://bbs.corvale.com/forum-57-1.html";

}  // namespace shell
