/*
 * Draws the game's flat pictures (balls, banners, arrows, coins, panels) as vector shapes in an
 * ImGui draw list, with no image files involved. drawPicture looks a name up in the table held by
 * painters() and calls the painter it finds with the list, font, target box and tint. Painters
 * place their shapes mostly by fractions of the box, so a picture scales with its rectangle, and
 * they pass their colours through colour(), which applies the tint. Shapes cover one another in
 * the order they are added, so the order of calls within a painter matters. The table and the list
 * of names are built on first use and then stay unchanged.
 */
#include "render/pictures.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace render {

namespace {

constexpr float kPi = 3.14159265f;

// The rectangle a picture fills, in ImGui's coordinates where y grows downwards, so min is the top
// left corner and max the bottom right. Nothing reorders the corners: swapped ones would give
// negative sizes.
struct Box {
    ImVec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // The shorter edge, used as the unit for shapes that must keep their proportions: a 200 by 80
    // box gives 80, so a ball stays round and fits.
    float side() const { return std::min(width(), height()); }
    ImVec2 centre() const { return ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f); }
    // A point given in fractions of the box.
    ImVec2 at(float fx, float fy) const { return ImVec2(min.x + width() * fx, min.y + height() * fy); }
};

// Multiplies a painter's own colour by the caller's tint, channel by channel. Tint alpha fades a
// whole picture while its parts keep their relative strength: a 0.35 shadow under a tint alpha of
// 0.5 becomes 0.175. ImGui clamps each channel to 0..1 on packing. The tint must point to four
// floats; the array size in the parameter is not checked by the compiler.
ImU32 colour(float r, float g, float b, float a, const float tint[4]) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r * tint[0], g * tint[1], b * tint[2], a * tint[3]));
}

// Text centred in the box, filling most of its height, with a dark outline.
void bannerText(ImDrawList& list, ImFont* font, const Box& box, const char* text, const float tint[4]) {
    // Without a font only the words are left out; the banner or coin behind them is still drawn.
    if (!font) {
        return;
    }
    float size = box.height() * 0.62f;
    ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text);
    // Text width grows in proportion to font size, so one correction is enough. In a box 300 wide
    // the limit is 258; text that measures 400 at size 62 is drawn at about 40. It is measured
    // again because the centring below needs the new width and height.
    if (extent.x > box.width() * 0.86f) {
        size *= box.width() * 0.86f / extent.x;
        extent = font->CalcTextSizeA(size, 1e9f, 0, text);
    }
    const ImVec2 position(box.centre().x - extent.x * 0.5f, box.centre().y - extent.y * 0.5f);
    // At least one pixel, so that small text keeps its outline.
    const float outline = std::max(1.0f, size * 0.05f);
    const ImU32 dark = colour(0, 0, 0, 0.7f, tint);
    // The outline is the same text drawn four times, shifted left, right, up and down. The white
    // copy must come last or the dark ones would cover it.
    for (const ImVec2 offset :
         {ImVec2(-outline, 0), ImVec2(outline, 0), ImVec2(0, -outline), ImVec2(0, outline)}) {
        list.AddText(font, size, ImVec2(position.x + offset.x, position.y + offset.y), dark, text);
    }
    list.AddText(font, size, position, colour(1, 1, 1, 1, tint), text);
}

// Built from back to front: shadow, rounded base, gradient, border, words. Only `top` and `bottom`
// differ in colour between banners.
void banner(ImDrawList& list, ImFont* font, const Box& box, const char* text, ImVec4 top, ImVec4 bottom,
            const float tint[4]) {
    const float rounding = box.height() * 0.18f;
    // The shadow's shift is a fixed 6 and 8 units whatever the banner's size, so it reaches beyond
    // the box on the right and below.
    list.AddRectFilled(ImVec2(box.min.x + 6, box.min.y + 8), ImVec2(box.max.x + 6, box.max.y + 8),
                       colour(0, 0, 0, 0.35f, tint), rounding);
    // ImGui's gradient fill has no rounding: a rounded base in the darker colour,
    // then the gradient inset by the rounding.
    list.AddRectFilled(box.min, box.max, colour(bottom.x, bottom.y, bottom.z, bottom.w, tint), rounding);
    // ImGui takes the corner colours clockwise from the upper left, hence two of `top` and then
    // two of `bottom`. For a box 100 high the rounding is 18, which insets the gradient by 9 at
    // the sides and 5.4 above and below.
    list.AddRectFilledMultiColor(ImVec2(box.min.x + rounding * 0.5f, box.min.y + rounding * 0.3f),
                                 ImVec2(box.max.x - rounding * 0.5f, box.max.y - rounding * 0.3f),
                                 colour(top.x, top.y, top.z, top.w, tint),
                                 colour(top.x, top.y, top.z, top.w, tint),
                                 colour(bottom.x, bottom.y, bottom.z, bottom.w, tint),
                                 colour(bottom.x, bottom.y, bottom.z, bottom.w, tint));
    list.AddRect(box.min, box.max, colour(1, 1, 1, 0.85f, tint), rounding, 0,
                 std::max(2.0f, box.height() * 0.04f));
    bannerText(list, font, box, text, tint);
}

// Sizes follow the radius, with minimum line widths so that the rim and seam stay visible on a
// small ball.
void cricketBall(ImDrawList& list, ImVec2 centre, float radius, const float tint[4]) {
    list.AddCircleFilled(centre, radius, colour(0.97f, 0.97f, 0.95f, 1, tint), 32);
    list.AddCircle(centre, radius, colour(0.3f, 0.3f, 0.35f, 1, tint), 32, std::max(1.5f, radius * 0.08f));
    // The seam: two curves across the ball.
    const float t = std::max(1.0f, radius * 0.07f);
    const ImU32 seam = colour(0.8f, 0.15f, 0.15f, 1, tint);
    // Both curves end close to the rim without crossing it: (0.7, 0.7) lies 0.99 radii from the
    // centre, and (0.55, 0.83) about 0.996.
    list.AddBezierCubic(ImVec2(centre.x - radius * 0.7f, centre.y - radius * 0.7f),
                        ImVec2(centre.x - radius * 0.1f, centre.y - radius * 0.2f),
                        ImVec2(centre.x + radius * 0.1f, centre.y + radius * 0.2f),
                        ImVec2(centre.x + radius * 0.7f, centre.y + radius * 0.7f), seam, t);
    list.AddBezierCubic(ImVec2(centre.x - radius * 0.55f, centre.y - radius * 0.83f),
                        ImVec2(centre.x + radius * 0.05f, centre.y - radius * 0.35f),
                        ImVec2(centre.x + radius * 0.25f, centre.y + radius * 0.05f),
                        ImVec2(centre.x + radius * 0.83f, centre.y + radius * 0.55f), seam, t);
}

// `direction` may have any length, since it is normalised here; n is the same direction turned a
// quarter. The two back corners lie `size` behind the tip and 0.6 of it to either side: with the
// tip at (0, 0), direction (0, -5) and size 10 they are (6, 10) and (-6, 10). `colour` is a packed
// value with the tint already in it, and hides the function of that name.
void arrowHead(ImDrawList& list, ImVec2 tip, ImVec2 direction, float size, ImU32 colour) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // With no direction to point in there is no head, and the division below would be by nearly
    // zero.
    if (length < 1e-4f) {
        return;
    }
    const ImVec2 d(direction.x / length, direction.y / length), n(-d.y, d.x);
    list.AddTriangleFilled(
        tip, ImVec2(tip.x - d.x * size + n.x * size * 0.6f, tip.y - d.y * size + n.y * size * 0.6f),
        ImVec2(tip.x - d.x * size - n.x * size * 0.6f, tip.y - d.y * size - n.y * size * 0.6f), colour);
}

// A path from `start` to `end` bending through `control`, with a head at the end.
void curvedArrow(ImDrawList& list, ImVec2 start, ImVec2 control, ImVec2 end, float thickness, ImU32 colour) {
    list.AddBezierQuadratic(start, control, end, colour, thickness, 24);
    // A quadratic curve arrives at its end along the line from its control point, so that
    // difference makes the head continue the path.
    arrowHead(list, end, ImVec2(end.x - control.x, end.y - control.y), thickness * 3.2f, colour);
}

// `bend` is -1, 0 or 1 and chooses the side the path leaves to. The control point shifts slightly
// the other way, which makes the path swing out before it turns. In a 100 by 100 box at the origin
// with bend 1, the path runs from (50, 56) by control (45, 25) to (78, 14); with bend 0 all three
// x values are 50 and it is straight.
void ballType(ImDrawList& list, const Box& box, int bend, const float tint[4]) {
    const float side = box.side();
    list.AddRectFilled(box.min, box.max, colour(0.06f, 0.12f, 0.2f, 0.75f, tint), side * 0.18f);
    const ImVec2 ball = box.at(0.5f, 0.76f);
    cricketBall(list, ball, side * 0.16f, tint);
    const ImU32 yellow = colour(1.0f, 0.85f, 0.2f, 1, tint);
    const ImVec2 start(ball.x, ball.y - side * 0.2f);
    const ImVec2 end(ball.x + static_cast<float>(bend) * side * 0.28f, box.min.y + box.height() * 0.14f);
    const ImVec2 control(ball.x - static_cast<float>(bend) * side * 0.05f, box.min.y + box.height() * 0.25f);
    curvedArrow(list, start, control, end, side * 0.055f, yellow);
}

void loft(ImDrawList& list, const Box& box, bool air, const float tint[4]) {
    const float side = box.side();
    list.AddRectFilled(box.min, box.max, colour(0.06f, 0.12f, 0.2f, 0.75f, tint), side * 0.18f);
    const ImU32 grass = colour(0.3f, 0.7f, 0.3f, 1, tint);
    list.AddLine(box.at(0.1f, 0.8f), box.at(0.9f, 0.8f), grass, side * 0.05f);
    const ImU32 yellow = colour(1.0f, 0.85f, 0.2f, 1, tint);
    if (air) {
        // The control point lies above the box, but the curve only goes part of the way to it: its
        // middle is at 0.25 * 0.75 + 0.5 * -0.15 + 0.25 * 0.7, about 0.29 of the height.
        curvedArrow(list, box.at(0.15f, 0.75f), box.at(0.5f, -0.15f), box.at(0.85f, 0.7f), side * 0.055f,
                    yellow);
    } else {
        curvedArrow(list, box.at(0.15f, 0.7f), box.at(0.5f, 0.64f), box.at(0.85f, 0.7f), side * 0.055f,
                    yellow);
    }
    // Drawn after the arrow so that the ball covers the arrow's tail.
    cricketBall(list, box.at(0.15f, 0.7f), side * 0.09f, tint);
}

// `direction` is 1 for right and -1 for left; it mirrors the x offsets about the box's centre.
void arrow(ImDrawList& list, const Box& box, float direction, const float tint[4]) {
    const float side = box.side();
    const ImVec2 c = box.centre();
    const float s = side * 0.32f;
    list.AddTriangleFilled(ImVec2(c.x + direction * s, c.y), ImVec2(c.x - direction * s * 0.7f, c.y - s),
                           ImVec2(c.x - direction * s * 0.7f, c.y + s), colour(1, 1, 1, 0.95f, tint));
}

void coin(ImDrawList& list, ImFont* font, const Box& box, bool heads, const float tint[4]) {
    const float radius = box.side() * 0.46f;
    const ImVec2 c = box.centre();
    const ImVec4 face = heads ? ImVec4(0.95f, 0.78f, 0.25f, 1) : ImVec4(0.78f, 0.8f, 0.84f, 1);
    list.AddCircleFilled(c, radius, colour(face.x * 0.7f, face.y * 0.7f, face.z * 0.7f, 1, tint), 48);
    list.AddCircleFilled(c, radius * 0.86f, colour(face.x, face.y, face.z, 1, tint), 48);
    // A square 1.2 radii wide, whose corners are about 0.85 radii from the centre, so it just fits
    // within the 0.86 face and the letter stays clear of the darker rim.
    const Box inner{ImVec2(c.x - radius * 0.6f, c.y - radius * 0.6f),
                    ImVec2(c.x + radius * 0.6f, c.y + radius * 0.6f)};
    bannerText(list, font, inner, heads ? "H" : "T", tint);
}

using Painter = std::function<void(ImDrawList&, ImFont*, const Box&, const float*)>;

// The one place where picture names are defined: an entry added here is at once listed by
// pictureNames, accepted by isKnownPicture and drawn by drawPicture. Painters that write no words
// ignore the font.
const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> table = {
        {"ball-straight", [](ImDrawList& l, ImFont*, const Box& b, const float* t) { ballType(l, b, 0, t); }},
        {"ball-spin-right",
         [](ImDrawList& l, ImFont*, const Box& b, const float* t) { ballType(l, b, 1, t); }},
        {"ball-spin-left",
         [](ImDrawList& l, ImFont*, const Box& b, const float* t) { ballType(l, b, -1, t); }},
        {"loft-ground", [](ImDrawList& l, ImFont*, const Box& b, const float* t) { loft(l, b, false, t); }},
        {"loft-air", [](ImDrawList& l, ImFont*, const Box& b, const float* t) { loft(l, b, true, t); }},
        {"banner-four",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) {
             banner(l, f, b, "FOUR", ImVec4(0.2f, 0.55f, 1.0f, 0.95f), ImVec4(0.05f, 0.2f, 0.6f, 0.95f), t);
         }},
        {"banner-six",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) {
             banner(l, f, b, "SIX", ImVec4(0.75f, 0.3f, 0.95f, 0.95f), ImVec4(0.35f, 0.05f, 0.55f, 0.95f), t);
         }},
        {"banner-wide",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) {
             banner(l, f, b, "WIDE", ImVec4(1.0f, 0.65f, 0.15f, 0.95f), ImVec4(0.7f, 0.35f, 0.0f, 0.95f), t);
         }},
        {"banner-out",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) {
             banner(l, f, b, "OUT", ImVec4(0.95f, 0.2f, 0.2f, 0.95f), ImVec4(0.55f, 0.0f, 0.0f, 0.95f), t);
         }},
        // The wicket banner named by how the batsman is out.
        {"banner-bowled",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) {
             banner(l, f, b, "BOWLED", ImVec4(0.95f, 0.2f, 0.2f, 0.95f), ImVec4(0.55f, 0.0f, 0.0f, 0.95f), t);
         }},
        {"banner-caught",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) {
             banner(l, f, b, "CAUGHT", ImVec4(0.95f, 0.2f, 0.2f, 0.95f), ImVec4(0.55f, 0.0f, 0.0f, 0.95f), t);
         }},
        {"banner-caught-behind",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) {
             // The longest of the banner texts, and so the likeliest to be shrunk by bannerText to
             // fit the width.
             banner(l, f, b, "CAUGHT BEHIND", ImVec4(0.95f, 0.2f, 0.2f, 0.95f),
                    ImVec4(0.55f, 0.0f, 0.0f, 0.95f), t);
         }},
        {"banner-run-out",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) {
             banner(l, f, b, "RUN OUT", ImVec4(0.95f, 0.2f, 0.2f, 0.95f), ImVec4(0.55f, 0.0f, 0.0f, 0.95f),
                    t);
         }},
        {"banner-lbw",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) {
             banner(l, f, b, "LBW", ImVec4(0.95f, 0.2f, 0.2f, 0.95f), ImVec4(0.55f, 0.0f, 0.0f, 0.95f), t);
         }},
        {"banner-stumped",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) {
             banner(l, f, b, "STUMPED", ImVec4(0.95f, 0.2f, 0.2f, 0.95f), ImVec4(0.55f, 0.0f, 0.0f, 0.95f),
                    t);
         }},
        {"panel",
         [](ImDrawList& l, ImFont*, const Box& b, const float* t) {
             // The corner radius grows with the panel up to 24, reached when the shorter side is
             // 200.
             l.AddRectFilled(b.min, b.max, colour(0.04f, 0.07f, 0.12f, 0.72f, t),
                             std::min(24.0f, b.side() * 0.12f));
         }},
        // A broadcast strip's cell: square-cornered, its colour all the tint's.
        {"strip",
         [](ImDrawList& l, ImFont*, const Box& b, const float* t) {
             l.AddRectFilled(b.min, b.max, colour(1, 1, 1, 1, t), std::min(4.0f, b.side() * 0.08f));
         }},
        // A panel nothing shows through: a page of text laid over another screen.
        {"card",
         [](ImDrawList& l, ImFont*, const Box& b, const float* t) {
             // Shared by the fill and its outline so that their corners coincide.
             const float round = std::min(24.0f, b.side() * 0.12f);
             l.AddRectFilled(b.min, b.max, colour(0.05f, 0.08f, 0.13f, 1.0f, t), round);
             l.AddRect(b.min, b.max, colour(0.32f, 0.42f, 0.58f, 1.0f, t), round, 0, 2.0f);
         }},
        {"arrow-left", [](ImDrawList& l, ImFont*, const Box& b, const float* t) { arrow(l, b, -1, t); }},
        {"arrow-right", [](ImDrawList& l, ImFont*, const Box& b, const float* t) { arrow(l, b, 1, t); }},
        {"pause",
         [](ImDrawList& l, ImFont*, const Box& b, const float* t) {
             const float s = b.side();
             const ImVec2 c = b.centre();
             // Each x is a bar's left edge and a bar is 0.1 wide, so the bars span -0.17 to -0.07
             // and 0.07 to 0.17, even about the centre.
             for (const float x : {-0.17f, 0.07f}) {
                 l.AddRectFilled(ImVec2(c.x + x * s, c.y - 0.28f * s),
                                 ImVec2(c.x + (x + 0.1f) * s, c.y + 0.28f * s), colour(1, 1, 1, 0.95f, t),
                                 s * 0.03f);
             }
         }},
        // A cup on a plinth: the tournament.
        {"trophy",
         [](ImDrawList& l, ImFont*, const Box& b, const float* t) {
             const float s = b.side();
             const ImVec2 c = b.centre();
             const ImU32 gold = colour(0.95f, 0.78f, 0.22f, 1, t);
             const ImU32 dark = colour(0.55f, 0.38f, 0.08f, 1, t);
             l.AddRectFilled(ImVec2(c.x - 0.24f * s, c.y + 0.30f * s),
                             ImVec2(c.x + 0.24f * s, c.y + 0.42f * s), dark, s * 0.02f);
             // The stem meets the plinth at 0.30 and starts at 0.08, inside the bowl's circle,
             // which reaches down to 0.14, so no gap shows.
             l.AddRectFilled(ImVec2(c.x - 0.06f * s, c.y + 0.08f * s),
                             ImVec2(c.x + 0.06f * s, c.y + 0.30f * s), gold);
             l.AddCircleFilled(ImVec2(c.x, c.y - 0.10f * s), 0.24f * s, gold, 32);
             // As wide as the circle and ending at its centre: the rectangle forms the cup's
             // straight sides and the circle's lower half its round bottom.
             l.AddRectFilled(ImVec2(c.x - 0.24f * s, c.y - 0.40f * s),
                             ImVec2(c.x + 0.24f * s, c.y - 0.10f * s), gold);
             for (const float side : {-1.0f, 1.0f}) {
                 // Each handle is a ring reaching from 0.18 to 0.36 out from the middle; its inner
                 // part merges with the cup, which is 0.24 wide on each side and the same gold.
                 l.AddCircle(ImVec2(c.x + side * 0.27f * s, c.y - 0.22f * s), 0.09f * s, gold, 16, s * 0.04f);
             }
         }},
        {"coin-heads",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) { coin(l, f, b, true, t); }},
        {"coin-tails",
         [](ImDrawList& l, ImFont* f, const Box& b, const float* t) { coin(l, f, b, false, t); }},
    };
    return table;
}

}  // namespace

// The names come in the map's sorted order, not the order they are written in the table. The list
// is filled once, and the reference stays valid for later calls.
const std::vector<std::string>& pictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, painter] : painters()) {
            all.push_back(name);
        }
        return all;
    }();
    return names;
}

// The match is exact, including case. It lets a caller detect a wrong name, which drawPicture does
// not report.
bool isKnownPicture(const std::string& name) {
    return painters().count(name) > 0;
}

void drawPicture(ImDrawList& list, ImFont* font, const std::string& name, const ImVec2& min,
                 const ImVec2& max, const float tint[4]) {
    const Box box{min, max};
    auto found = painters().find(name);
    if (found == painters().end()) {
        // An unknown name gives a plain rectangle in the tint's colour, with square corners,
        // rather than an error.
        list.AddRectFilled(min, max, colour(1, 1, 1, 1, tint));
        return;
    }
    found->second(list, font, box, tint);
}

}  // namespace render
