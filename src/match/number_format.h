#pragma once
// Numbers as the HUD prints them ("#.##"): at most two decimals, rounded, no
// trailing zeros, and no digit before the point when the whole part is 0.
#include <string>

namespace game {

std::string formatHundredths(double value);

}  // namespace game
