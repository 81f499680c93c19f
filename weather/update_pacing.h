// How often the program asks for the weather: never twice within ten minutes,
// and after an update that got nothing, one extra try before the 30-minute
// timer comes round again.
#pragma once

#include <cstdint>
#include <optional>

namespace weather {

class UpdatePacing {
public:
    static constexpr std::uint64_t kShortestGapMs = 10 * 60 * 1000;
    static constexpr std::uint64_t kRoundMs = 30 * 60 * 1000;
    static constexpr std::uint64_t kRetryMs = kShortestGapMs;

    // Whether an update may start at `nowMs` (a steady clock's milliseconds):
    // none has yet, or the last began at least kShortestGapMs before.
    bool MayStart(std::uint64_t nowMs) const;
    void Started(std::uint64_t nowMs);
    // The update got nothing from any source: in how long the round's one
    // extra try comes, or nothing when the round has had it.
    std::optional<std::uint64_t> Failed();
    // The 30-minute timer came round: a new round, with an extra try of its own.
    void NewRound() { retried_ = false; }

private:
    std::optional<std::uint64_t> lastStartMs_;
    bool retried_ = false;
};

}  // namespace weather
