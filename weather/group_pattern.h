// Patterns made of literal text and greedy groups "{.*}", matched with the
// results of a backtracking regular-expression engine but in time linear in
// the text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weather {

class GroupPattern {
public:
    // Braces mark a group; "{.*}" is the only group form and the only
    // syntax there is. A pattern with any other operator is not valid.
    explicit GroupPattern(std::wstring_view pattern);

    bool valid() const { return valid_; }
    std::size_t groupCount() const { return valid_ ? literals_.size() - 1 : 0; }

    // The groups of the match a backtracking engine finds: start positions
    // are tried from the left and the first one that gives a full match
    // wins; each group, in order, takes the longest text that still lets the
    // rest of the pattern match. Nothing when the text does not match (or
    // the pattern is not valid).
    std::optional<std::vector<std::wstring_view>> Match(std::wstring_view text) const;

private:
    std::vector<std::wstring> literals_;  // the text around the groups: one more than there are groups
    bool valid_ = true;
};

// The text of group `n` of `pattern` matched against `text`; empty when the
// text does not match or the pattern has no group `n`.
std::wstring RegexGroup(std::wstring_view pattern, std::wstring_view text, std::size_t n);

}  // namespace weather
