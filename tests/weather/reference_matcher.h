// A plain backtracking matcher for patterns of literal characters and "{.*}"
// groups, the way a backtracking regular-expression engine runs them: start
// positions from the left, each group tries its longest text first and gives
// back one character at a time. Exponential on bad input, so it counts its
// steps and gives up past a budget. The tests hold the fast matcher to it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

struct Outcome {
    bool finished = true;  // false: the budget ran out
    std::optional<std::vector<std::wstring>> groups;
};

class Backtracker {
public:
    Backtracker(std::wstring_view pattern, std::wstring_view text, long long budget) : text_(text), budget_(budget) {
        for (std::size_t i = 0; i < pattern.size();) {
            if (pattern.compare(i, 4, L"{.*}") == 0) {
                tokens_.push_back(kGroup);
                i += 4;
            } else {
                tokens_.push_back(pattern[i++]);
            }
        }
        for (const int t : tokens_) groupCount_ += t == kGroup;
    }

    Outcome Run() {
        Outcome outcome;
        spans_.assign(groupCount_, {0, 0});
        for (std::size_t start = 0; start <= text_.size(); ++start) {
            if (At(0, start, 0)) {
                std::vector<std::wstring> groups;
                for (const auto& [from, to] : spans_) groups.emplace_back(text_.substr(from, to - from));
                outcome.groups = std::move(groups);
                return outcome;
            }
            if (steps_ > budget_) break;
        }
        outcome.finished = steps_ <= budget_;
        return outcome;
    }

private:
    static constexpr int kGroup = -1;

    bool At(std::size_t token, std::size_t pos, std::size_t group) {
        if (++steps_ > budget_) return false;
        if (token == tokens_.size()) return true;
        if (tokens_[token] != kGroup)
            return pos < text_.size() && static_cast<int>(text_[pos]) == tokens_[token] &&
                   At(token + 1, pos + 1, group);
        for (std::size_t end = text_.size() + 1; end-- > pos;) {
            spans_[group] = {pos, end};
            if (At(token + 1, end, group + 1)) return true;
            if (steps_ > budget_) return false;
        }
        return false;
    }

    std::wstring_view text_;
    std::vector<int> tokens_;
    std::size_t groupCount_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
    long long budget_;
    long long steps_ = 0;
};

inline Outcome Match(std::wstring_view pattern, std::wstring_view text, long long budget = 20'000'000) {
    return Backtracker(pattern, text, budget).Run();
}

}  // namespace reference
