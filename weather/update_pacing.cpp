/*
 * Keeps updates apart by the time of the last start and grants one retry a round; callers report
 * starts and failures.
 */
#include "weather/update_pacing.h"

namespace weather {

bool UpdatePacing::MayStart(std::uint64_t nowMs) const {
    return !lastStartMs_ || nowMs < *lastStartMs_ || nowMs - *lastStartMs_ >= kShortestGapMs;
}

void UpdatePacing::Started(std::uint64_t nowMs) { lastStartMs_ = nowMs; }

std::optional<std::uint64_t> UpdatePacing::Failed() {
    if (retried_) return std::nullopt;
    retried_ = true;
    return kRetryMs;
}

}  // namespace weather
