#pragma once
// The game's pictures, drawn in code (no image files ship). An Image widget or a
// Button names one; an unknown name draws a plain panel in the tint.
//
//   "ball-straight", "ball-spin-right", "ball-spin-left"   ball types 0, 1, 2
//   "loft-ground", "loft-air"                              stroke height
//   "banner-four", "banner-six", "banner-wide", "banner-out"   umpire signals
//   "panel"                                                dark rounded backing
//   "arrow-left", "arrow-right", "pause", "coin-heads", "coin-tails"
#include <string>
#include <vector>

struct ImDrawList;
struct ImFont;
struct ImVec2;

namespace render {

const std::vector<std::string>& pictureNames();
bool isKnownPicture(const std::string& name);

// Draws `name` into the box from `min` to `max` (pixels, y down); `tint` multiplies
// its colours (RGBA, 0..1).
void drawPicture(ImDrawList& list, ImFont* font, const std::string& name, const ImVec2& min,
                 const ImVec2& max, const float tint[4]);

}  // namespace render
