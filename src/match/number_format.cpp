#include "match/number_format.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string formatHundredths(double value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    const double rounded = std::round(value * 100.0) / 100.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::abs(rounded));
    std::string digits = text;
    while (digits.back() == '0') {
        digits.pop_back();
    }
    if (digits.back() == '.') {
        digits.pop_back();
    }
    if (digits.rfind("0.", 0) == 0) {
        digits.erase(0, 1);
    }
    if (digits == "0") {
        // The pattern would print nothing at all; a speed label reads better with a digit.
        return "0";
    }
    return (rounded < 0 ? "-" : "") + digits;
}

}  // namespace game
