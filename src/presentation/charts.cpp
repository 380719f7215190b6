/*
 * Turns a scorecard's recorded deliveries into lists of sketch items for four charts.
 * chartMatchNow gathers the innings, small functions reduce a card to strokes, pitch points or
 * figures per over, and drawChart passes the match to the drawing function for the chosen kind.
 * Positions are in the units of the given size, with y growing upwards. ChartPages keeps a match
 * and a page index and rebuilds its sketch's items at each turn. Cards are held by pointer, so
 * they must outlive the ChartMatch that refers to them.
 */
#include "presentation/charts.h"

#include <algorithm>
#include <cmath>

#include "match/match_result.h"
#include "match/transfervalue.h"

namespace game {

using platform::Color;
using platform::SketchItem;
using platform::TextAlign;
using platform::Vec2;

namespace {

constexpr float kPi = 3.14159265f;
// The pitch map's stretch of the pitch: from short of a length to behind the striker's stumps.
constexpr float kNearZ = 6.0f, kFarZ = 19.2f, kHalfWidth = 1.6f;
constexpr float kTitleSize = 18;
constexpr float kSmallSize = 13;
const Color kAxis{1, 1, 1, 0.45f};
const Color kFaint{1, 1, 1, 0.7f};
const Color kTitle{1.0f, 0.85f, 0.35f, 1};
const Color kWicket{0.95f, 0.2f, 0.2f, 1};
// The two innings, told apart on any kit: warm for the first, cool for the second.
const Color kInningsColours[] = {Color{1.0f, 0.72f, 0.2f, 1}, Color{0.35f, 0.8f, 1.0f, 1}};

SketchItem line(Vec2 from, Vec2 to, Color colour, float width = 2) {
    SketchItem item;
    item.kind = SketchItem::Kind::Line;
    item.from = from;
    item.to = to;
    item.color = colour;
    item.size = width;
    return item;
}

SketchItem box(Vec2 from, Vec2 to, Color colour) {
    SketchItem item;
    item.kind = SketchItem::Kind::Box;
    item.from = from;
    item.to = to;
    item.color = colour;
    return item;
}

// A disc carries its radius in `size`; a ring uses `radius` for that and `size` for the thickness
// of its stroke.
SketchItem disc(Vec2 centre, float radius, Color colour) {
    SketchItem item;
    item.kind = SketchItem::Kind::Disc;
    item.from = centre;
    item.size = radius;
    item.color = colour;
    return item;
}

SketchItem ring(Vec2 centre, float radius, Color colour, float width = 1.5f) {
    SketchItem item;
    item.kind = SketchItem::Kind::Ring;
    item.from = centre;
    item.radius = radius;
    item.size = width;
    item.color = colour;
    return item;
}

SketchItem words(Vec2 at, const std::string& text, float size, Color colour,
                 TextAlign align = TextAlign::Left) {
    SketchItem item;
    item.kind = SketchItem::Kind::Text;
    item.from = at;
    item.text = text;
    item.size = size;
    item.color = colour;
    item.align = align;
    return item;
}

bool legal(const BallRecord& ball) {
    return ball.kind != BallKind::Wide && ball.kind != BallKind::NoBall;
}

// Takes the highest zero-based over number plus one, so an over cut short counts in full: balls in
// overs 0, 0 and 1 give 2. A card with no deliveries gives 0.
int oversBegun(const InningsCard& card) {
    int overs = 0;
    for (const BallRecord& ball : card.deliveries) {
        overs = std::max(overs, ball.over + 1);
    }
    return overs;
}

// Each innings in a column of its own, side by side, with its side's name under it.
template <class DrawOne>
void perInnings(std::vector<SketchItem>& items, const ChartMatch& match, Vec2 size, DrawOne drawOne) {
    // At least 1, so an empty match does not divide by zero below. Two innings in a width of 600
    // get 300 each, starting at 0 and 300.
    const int count = std::max<int>(1, static_cast<int>(match.innings.size()));
    const float column = size.x / static_cast<float>(count);
    for (int i = 0; i < static_cast<int>(match.innings.size()); ++i) {
        const ChartInnings& innings = match.innings[static_cast<std::size_t>(i)];
        const float left = column * static_cast<float>(i);
        items.push_back(
            words(Vec2(left + column / 2, 10), innings.side, kSmallSize, innings.colour, TextAlign::Center));
        // An innings without a card keeps its column and its name but has nothing drawn in it. The
        // height passed on leaves out the title and 46 units for labels and margins.
        if (innings.card) {
            drawOne(items, *innings.card, left, column, size.y - kTitleSize - 46);
        }
    }
}

void drawWagonWheel(std::vector<SketchItem>& items, const ChartMatch& match, Vec2 size) {
    perInnings(
        items, match, size,
        [](std::vector<SketchItem>& out, const InningsCard& card, float left, float width, float height) {
            const float radius = std::min(width * 0.45f, height * 0.5f);
            const Vec2 centre(left + width / 2, 24 + height / 2);
            out.push_back(disc(centre, radius, Color{0.12f, 0.42f, 0.16f, 0.9f}));
            out.push_back(ring(centre, radius, Color{1, 1, 1, 0.6f}, 1.5f));
            out.push_back(ring(centre, radius * 0.45f, Color{1, 1, 1, 0.25f}, 1));
            // The pitch, from the striker up to the bowler.
            out.push_back(box(Vec2(centre.x - 2.5f, centre.y),
                              Vec2(centre.x + 2.5f, centre.y + radius * 0.3f),
                              Color{0.85f, 0.78f, 0.55f, 0.9f}));
            out.push_back(words(Vec2(centre.x + radius * 0.62f, centre.y - radius - 4), "off", kSmallSize,
                                kFaint, TextAlign::Center));
            out.push_back(words(Vec2(centre.x - radius * 0.62f, centre.y - radius - 4), "leg", kSmallSize,
                                kFaint, TextAlign::Center));
            // The reach for 1, 2 and 3 runs is 0.5, 0.65 and 0.8 of the radius. From four runs up
            // it is fixed at 1; by the formula a six would end at 1.25, outside the rope.
            for (const WagonStroke& stroke : wagonStrokes(card)) {
                // Boundaries reach the rope; the rest go as far as their runs suggest.
                const float reach = stroke.runs >= 4 ? 1.0f : 0.35f + 0.15f * static_cast<float>(stroke.runs);
                // Straight up the screen is straight back past the bowler; the off side to the right.
                const float angle = stroke.bearing * kPi / 180.0f;
                // Sine goes to x and cosine to y because the bearing is measured from straight up:
                // 90 degrees with 2 runs ends 0.65 of the radius to the right of the centre, level
                // with it.
                const Vec2 end(centre.x + std::sin(angle) * radius * reach,
                               centre.y + std::cos(angle) * radius * reach);
                out.push_back(line(centre, end, runsColour(stroke.runs), stroke.runs >= 4 ? 2.5f : 1.8f));
            }
        });
}

void drawPitchMap(std::vector<SketchItem>& items, const ChartMatch& match, Vec2 size) {
    // The pitch from the bowler's end: the striker's stumps at the top, the off side on the left.
    perInnings(
        items, match, size,
        [](std::vector<SketchItem>& out, const InningsCard& card, float left, float width, float height) {
            const float pitchHeight = height;
            // Width and length are scaled separately: a strip 3.2 across and 13.2 long is drawn up
            // to 0.45 as wide as it is high, which spreads the deliveries sideways.
            const float pitchWidth = std::min(width * 0.6f, pitchHeight * 0.45f);
            const float x0 = left + (width - pitchWidth) / 2;
            const float y0 = 26;
            // Maps pitch coordinates linearly: x from -1.6 to 1.6 spans the strip's width and z
            // from 6 to 19.2 its height, so x 0 and z 12.6 land in the middle.
            const auto at = [&](float x, float z) {
                return Vec2(x0 + (x + kHalfWidth) / (2 * kHalfWidth) * pitchWidth,
                            y0 + (z - kNearZ) / (kFarZ - kNearZ) * pitchHeight);
            };
            out.push_back(
                box(at(-kHalfWidth, kNearZ), at(kHalfWidth, kFarZ), Color{0.80f, 0.72f, 0.50f, 0.95f}));
            // The popping crease and the stumps.
            out.push_back(line(at(-kHalfWidth, 17.5f), at(kHalfWidth, 17.5f), Color{1, 1, 1, 0.9f}, 1.5f));
            out.push_back(box(at(-0.12f, 18.6f), at(0.12f, 18.8f), Color{0.3f, 0.2f, 0.1f, 1}));
            out.push_back(words(Vec2(x0 - 4, y0 + 8), "off", kSmallSize, kFaint, TextAlign::Right));
            out.push_back(
                words(Vec2(x0 + pitchWidth + 4, y0 + 8), "leg", kSmallSize, kFaint, TextAlign::Left));
            for (const PitchPoint& point : pitchPoints(card)) {
                // A ball that pitched outside the strip is drawn on its edge, not dropped or
                // painted over the labels: a z of 3 becomes 6.
                const float z = std::clamp(point.z, kNearZ, kFarZ);
                const float x = std::clamp(point.x, -kHalfWidth, kHalfWidth);
                // This dark colour stays for kinds without a branch below, such as dots and
                // no-balls.
                Color colour{0.15f, 0.2f, 0.3f, 0.9f};
                if (point.kind == BallKind::Wicket) {
                    colour = kWicket;
                } else if (point.kind == BallKind::Four || point.kind == BallKind::Six) {
                    colour = runsColour(point.kind == BallKind::Six ? 6 : 4);
                } else if (point.kind == BallKind::Runs) {
                    colour = Color{1, 1, 1, 0.95f};
                } else if (point.kind == BallKind::Wide) {
                    colour = Color{0.9f, 0.6f, 0.1f, 0.95f};
                }
                // The striker's right is the bowler's left: -x, the off side, drawn on the left.
                out.push_back(disc(at(-x, z), 3.5f, colour));
            }
        });
}

struct PlotArea {
    float left, bottom, width, height;
};

// Draws the frame that the worm and the Manhattan share and returns the plotting area. Callers
// must scale their figures by that area, or these would not line up with the labels. The margins
// are 44 on the left and below, 16 on the right, and 44 above for the title and the legend.
PlotArea axes(std::vector<SketchItem>& items, Vec2 size, int overs, int highest, const std::string& yName) {
    const PlotArea area{44, 44, size.x - 60, size.y - kTitleSize - 70};
    items.push_back(
        line(Vec2(area.left, area.bottom), Vec2(area.left + area.width, area.bottom), kAxis, 1.5f));
    items.push_back(
        line(Vec2(area.left, area.bottom), Vec2(area.left, area.bottom + area.height), kAxis, 1.5f));
    // Beyond ten overs every second one is labelled, to keep the numbers apart. With an odd length
    // such as 11 the last label is 10.
    const int step = overs > 10 ? 2 : 1;
    for (int over = 0; over <= overs; over += step) {
        const float x =
            area.left + area.width * static_cast<float>(over) / static_cast<float>(std::max(1, overs));
        items.push_back(
            words(Vec2(x, area.bottom - 10), std::to_string(over), kSmallSize, kFaint, TextAlign::Center));
    }
    items.push_back(words(Vec2(area.left + area.width / 2, area.bottom - 26), "overs", kSmallSize, kFaint,
                          TextAlign::Center));
    items.push_back(words(Vec2(area.left - 6, area.bottom + area.height), std::to_string(highest), kSmallSize,
                          kFaint, TextAlign::Right));
    items.push_back(words(Vec2(area.left - 6, area.bottom), "0", kSmallSize, kFaint, TextAlign::Right));
    items.push_back(words(Vec2(area.left + 4, area.bottom + area.height + 10), yName, kSmallSize, kFaint));
    return area;
}

void legend(std::vector<SketchItem>& items, const ChartMatch& match, Vec2 size) {
    float x = size.x - 14;
    // Names are placed from the right edge leftwards, so the innings are walked in reverse to
    // leave the first one on the left.
    for (auto innings = match.innings.rbegin(); innings != match.innings.rend(); ++innings) {
        items.push_back(words(Vec2(x, size.y - kTitleSize - 24), innings->side, kSmallSize, innings->colour,
                              TextAlign::Right));
        // The text's width is estimated, not measured: about 8 units a character, so an
        // 11-character name moves the next one about 103 units left.
        x -= 14 + static_cast<float>(innings->side.size()) * kSmallSize * 0.62f;
    }
}

int matchOvers(const ChartMatch& match) {
    // Rounds balls up to whole overs (12 give 2, 13 give 3) and then widens the axis if a card has
    // begun more overs than that. The result is at least 1, which callers need because they divide
    // by it.
    int overs = std::max(1, (match.inningsBalls + 5) / 6);
    for (const ChartInnings& innings : match.innings) {
        if (innings.card) {
            overs = std::max(overs, oversBegun(*innings.card));
        }
    }
    return overs;
}

void drawWorm(std::vector<SketchItem>& items, const ChartMatch& match, Vec2 size) {
    const int overs = matchOvers(match);
    int highest = 10;
    for (const ChartInnings& innings : match.innings) {
        if (innings.card) {
            highest = std::max(highest, innings.card->runs);
        }
    }
    // Rounds up to a multiple of ten by integer division: 137 becomes 140 and 120 stays. The
    // starting value of 10 keeps the divisor in `at` above zero when nothing has been scored.
    highest = (highest + 9) / 10 * 10;
    const PlotArea area = axes(items, size, overs, highest, "runs");
    legend(items, match, size);
    const auto at = [&](float over, float runs) {
        return Vec2(area.left + area.width * over / static_cast<float>(overs),
                    area.bottom + area.height * runs / static_cast<float>(highest));
    };
    for (const ChartInnings& innings : match.innings) {
        if (!innings.card) {
            continue;
        }
        // Ball by ball, so a wicket sits on the line where it fell.
        float over = 0;
        int total = 0;
        Vec2 last = at(0, 0);
        for (const BallRecord& ball : innings.card->deliveries) {
            total += ball.runs;
            // Progress counts legal balls, not the recorded over number. A wide worth 1 therefore
            // makes a vertical step, and the line moves right again with the next legal ball.
            if (legal(ball)) {
                over += 1.0f / 6.0f;
            }
            const Vec2 next = at(over, static_cast<float>(total));
            items.push_back(line(last, next, innings.colour, 2.5f));
            if (ball.kind == BallKind::Wicket) {
                items.push_back(disc(next, 4, kWicket));
            }
            last = next;
        }
    }
}

void drawManhattan(std::vector<SketchItem>& items, const ChartMatch& match, Vec2 size) {
    const int overs = matchOvers(match);
    int highest = 6;
    for (const ChartInnings& innings : match.innings) {
        if (innings.card) {
            for (const int runs : runsPerOver(*innings.card)) {
                highest = std::max(highest, runs);
            }
        }
    }
    // The best over of either side sets one scale for all the bars, rounded up to a multiple of
    // six: 14 gives a top of 18.
    highest = (highest + 5) / 6 * 6;
    const PlotArea area = axes(items, size, overs, highest, "runs an over");
    legend(items, match, size);
    const float slot = area.width / static_cast<float>(overs);
    const int count = std::max<int>(1, static_cast<int>(match.innings.size()));
    // The bars share 80% of an over's slot, with a tenth left free at each side. With two innings
    // and a slot of 50, each bar gets 20 and they start 5 and 25 into the slot.
    const float bar = slot * 0.8f / static_cast<float>(count);
    for (int i = 0; i < static_cast<int>(match.innings.size()); ++i) {
        const ChartInnings& innings = match.innings[static_cast<std::size_t>(i)];
        if (!innings.card) {
            continue;
        }
        const std::vector<int> runs = runsPerOver(*innings.card);
        // Both lists are as long as the overs begun on this card, so one index serves both.
        const std::vector<int> wickets = wicketsPerOver(*innings.card);
        for (std::size_t over = 0; over < runs.size(); ++over) {
            const float x =
                area.left + slot * static_cast<float>(over) + slot * 0.1f + bar * static_cast<float>(i);
            const float top =
                area.bottom + area.height * static_cast<float>(runs[over]) / static_cast<float>(highest);
            // A bar is at least one unit high, so a scoreless over still shows as begun; taking
            // one unit off its width separates it from its neighbour.
            items.push_back(
                box(Vec2(x, area.bottom), Vec2(x + bar - 1, std::max(top, area.bottom + 1)), innings.colour));
            // Wickets stack above the bar 9 units apart, which leaves 2 between discs of radius
            // 3.5.
            for (int wicket = 0; wicket < wickets[over]; ++wicket) {
                items.push_back(
                    disc(Vec2(x + bar / 2, top + 6 + 9 * static_cast<float>(wicket)), 3.5f, kWicket));
            }
        }
    }
}

}  // namespace

std::string chartTitle(ChartKind kind) {
    switch (kind) {
        case ChartKind::WagonWheel:
            return "Wagon wheel";
        case ChartKind::PitchMap:
            return "Pitch map";
        case ChartKind::Worm:
            return "Worm";
        case ChartKind::Manhattan:
            return "Manhattan";
    }
    return "";
}

// An innings with no card yet is left out, so the list holds at most two entries. The cards are
// referred to, not copied, so a chart shows what they hold when it is drawn.
ChartMatch chartMatchNow() {
    ChartMatch match;
    // The match's own length (an eliminator's one over is not charted).
    match.inningsBalls = Transfervalue::nbn > 0 ? Transfervalue::nbn * 6 : 12;
    const MatchResult result = currentMatchResult(false);
    for (const int number : {Scorecard::kFirst, Scorecard::kSecond}) {
        const InningsCard* card = Scorecard::card(number);
        if (!card) {
            continue;
        }
        ChartInnings innings;
        innings.card = card;
        innings.side =
            card->playerBats ? teamName(result.playerTeam) + " (you)" : teamName(result.computerTeam);
        // Read before push_back, so the list's size is this entry's own position: 0 gets the warm
        // colour, 1 the cool one.
        innings.colour = kInningsColours[match.innings.size() % 2];
        match.innings.push_back(innings);
    }
    return match;
}

// A delivery needs both a recorded stroke and runs. Runs made without the bat give no line, and
// neither does a wicket, even when runs were taken on that ball.
std::vector<WagonStroke> wagonStrokes(const InningsCard& card) {
    std::vector<WagonStroke> strokes;
    for (const BallRecord& ball : card.deliveries) {
        const bool scoring =
            ball.kind == BallKind::Runs || ball.kind == BallKind::Four || ball.kind == BallKind::Six;
        if (scoring && ball.stroke && ball.runs > 0) {
            strokes.push_back(WagonStroke{ball.bearing, ball.runs});
        }
    }
    return strokes;
}

Color runsColour(int runs) {
    switch (runs) {
        case 1:
            return Color{0.85f, 0.85f, 0.85f, 0.95f};
        case 2:
            return Color{1.0f, 0.9f, 0.2f, 0.95f};
        case 3:
            return Color{1.0f, 0.55f, 0.15f, 0.95f};
        case 4:
            return Color{0.25f, 0.6f, 1.0f, 1};
        // Six falls here together with whatever is not listed above, so a five shares its colour.
        default:
            return Color{0.85f, 0.35f, 1.0f, 1};
    }
}

// Deliveries not marked as pitched are skipped, so an index in the result is not an index into the
// card's deliveries.
std::vector<PitchPoint> pitchPoints(const InningsCard& card) {
    std::vector<PitchPoint> points;
    for (const BallRecord& ball : card.deliveries) {
        if (ball.pitched) {
            points.push_back(PitchPoint{ball.pitchX, ball.pitchZ, ball.kind});
        }
    }
    return points;
}

// Each delivery's `runs` counts in full, extras included. Sizing the list by the highest over
// number keeps the index in range, as long as over numbers are not negative.
std::vector<int> runsPerOver(const InningsCard& card) {
    std::vector<int> runs(static_cast<std::size_t>(oversBegun(card)), 0);
    for (const BallRecord& ball : card.deliveries) {
        runs[static_cast<std::size_t>(ball.over)] += ball.runs;
    }
    return runs;
}

std::vector<int> wicketsPerOver(const InningsCard& card) {
    std::vector<int> wickets(static_cast<std::size_t>(oversBegun(card)), 0);
    for (const BallRecord& ball : card.deliveries) {
        wickets[static_cast<std::size_t>(ball.over)] += ball.kind == BallKind::Wicket ? 1 : 0;
    }
    return wickets;
}

// A running sum with one entry more than the overs begun: overs of 8, 5 and 12 give 0, 8, 13 and
// 25. An empty card gives a single 0.
std::vector<int> wormTotals(const InningsCard& card) {
    std::vector<int> totals{0};
    for (const int runs : runsPerOver(card)) {
        totals.push_back(totals.back() + runs);
    }
    return totals;
}

std::vector<SketchItem> drawChart(ChartKind kind, const ChartMatch& match, Vec2 size) {
    std::vector<SketchItem> items;
    items.push_back(words(Vec2(12, size.y - 16), chartTitle(kind), kTitleSize, kTitle));
    switch (kind) {
        case ChartKind::WagonWheel:
            drawWagonWheel(items, match, size);
            break;
        case ChartKind::PitchMap:
            drawPitchMap(items, match, size);
            break;
        case ChartKind::Worm:
            drawWorm(items, match, size);
            break;
        case ChartKind::Manhattan:
            drawManhattan(items, match, size);
            break;
    }
    return items;
}

void ChartPages::turn() {
    // The remainder wraps the index after the last page: with four kinds, 3 goes back to 0.
    shown = (shown + 1) % static_cast<int>(std::size(kChartKinds));
    draw();
}

void ChartPages::draw() {
    if (!sketch) {
        return;
    }
    // Assigning replaces the whole previous page, so items do not pile up from turn to turn. The
    // size is read from the sketch at each draw, so a changed rect takes effect at the next one.
    sketch->items = drawChart(kChartKinds[shown], match, Vec2(sketch->rect.width, sketch->rect.height));
    // Added here and not in drawChart, so that other users of drawChart get the chart without the
    // tap hint.
    SketchItem hint = words(Vec2(sketch->rect.width - 12, sketch->rect.height - 16), "Tap for the next chart",
                            kSmallSize, kFaint, TextAlign::Right);
    sketch->items.push_back(hint);
}

}  // namespace game
