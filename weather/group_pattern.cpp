#include "weather/group_pattern.h"

namespace weather {
namespace {

constexpr std::wstring_view kGroup = L"{.*}";
// Everything that is an operator somewhere in the dialect the pattern is
// written in; outside "{.*}" none of it is supported.
constexpr std::wstring_view kOperators = L"\\.*+?[](){}|^$!";

}  // namespace

GroupPattern::GroupPattern(std::wstring_view pattern) {
    std::wstring literal;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, kGroup.size(), kGroup) == 0) {
            literals_.push_back(std::move(literal));
            literal.clear();
            i += kGroup.size();
        } else if (kOperators.find(pattern[i]) != std::wstring_view::npos) {
            valid_ = false;
            i += 1;
        } else {
            literal += pattern[i++];
        }
    }
    literals_.push_back(std::move(literal));
}

// Why this equals the backtracking result: the rest of the pattern from group
// i on can match from a position p exactly when p is at most E[i], the latest
// place where literal i+1 can stand with everything after it still
// matching; E is found once, from the right. Trying the longest text first,
// a backtracking engine therefore ends group i at E[i] whatever the start,
// and the first start is the first place literal 0 ends at or before E[0].
// Each backward search starts left of where the previous one stopped, so the
// text is walked about twice in all.
std::optional<std::vector<std::wstring_view>> GroupPattern::Match(std::wstring_view text) const {
    if (!valid_) return std::nullopt;
    const std::size_t groups = literals_.size() - 1;
    std::vector<std::size_t> ends(groups);
    std::size_t limit = text.size();  // literal i+1 must end at or before this
    for (std::size_t i = groups; i-- > 0;) {
        const std::wstring& next = literals_[i + 1];
        const std::size_t at = text.substr(0, limit).rfind(next);
        if (at == std::wstring_view::npos) return std::nullopt;
        ends[i] = at;
        limit = at;
    }
    const std::wstring& first = literals_[0];
    const std::size_t start = text.substr(0, limit).find(first);
    if (start == std::wstring_view::npos) return std::nullopt;

    std::vector<std::wstring_view> result;
    result.reserve(groups);
    std::size_t from = start + first.size();
    for (std::size_t i = 0; i < groups; ++i) {
        result.push_back(text.substr(from, ends[i] - from));
        from = ends[i] + literals_[i + 1].size();
    }
    return result;
}

std::wstring RegexGroup(std::wstring_view pattern, std::wstring_view text, std::size_t n) {
    const auto groups = GroupPattern(pattern).Match(text);
    if (!groups || n >= groups->size()) return {};
    return std::wstring((*groups)[n]);
}

}  // namespace weather
