// How well a clock's text stands out from the bar under it, pixel by pixel:
// the commonest colour of each row is the bar there (the stand-in's bars
// change only across their thickness), and every pixel that differs from it
// is text, each measured by its contrast ratio with the bar.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "support/bmp.h"

namespace testing_win {

inline double RelativeLuminance(std::uint32_t p) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(Red(p)) + 0.7152 * linear(Green(p)) + 0.0722 * linear(Blue(p));
}

inline double ContrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TextContrast {
    int text = 0;       // pixels that are not the bar
    int below = 0;      // of them, under the ratio asked for
    double lowest = 0;  // the lowest ratio of any of them
    int lowestX = -1, lowestY = -1;
};

// The text pixels of [x0, x1) x [0, height) against `least`. A pixel within
// 1.1:1 of its row's bar counts as the bar.
inline TextContrast ContrastOfText(const Image& image, double least, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = image.width;
    TextContrast result;
    for (int y = 0; y < image.height; ++y) {
        std::map<std::uint32_t, int> counts;
        for (int x = 0; x < image.width; ++x) ++counts[image.At(x, y)];
        const std::uint32_t bar = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                      return a.second < b.second;
                                  })->first;
        for (int x = std::max(0, x0); x < std::min(x1, image.width); ++x) {
            const double ratio = ContrastRatio(image.At(x, y), bar);
            if (ratio < 1.1) continue;
            ++result.text;
            if (ratio < least) ++result.below;
            if (result.text == 1 || ratio < result.lowest) {
                result.lowest = ratio;
                result.lowestX = x;
                result.lowestY = y;
            }
        }
    }
    return result;
}

}  // namespace testing_win
