#pragma once
// The match in pictures, from the scorecard's ball-by-ball record: the wagon
// wheel (each scoring stroke a line coloured by its runs), the bowlers' pitch
// map, the worm (both sides' runs by over) and the Manhattan (runs an over,
// wickets marked). Each chart is a list of sketch items, so the break and result
// screens and the match report picture draw the very same chart.
#include <string>
#include <vector>

#include "match/scorecard.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace game {

enum class ChartKind { WagonWheel, PitchMap, Worm, Manhattan };
inline constexpr ChartKind kChartKinds[] = {ChartKind::WagonWheel, ChartKind::PitchMap, ChartKind::Worm,
                                            ChartKind::Manhattan};

std::string chartTitle(ChartKind kind);

// One innings as the charts see it.
struct ChartInnings {
    const InningsCard* card = nullptr;
    std::string side;  // "Black (you)"
    platform::Color colour;
};

struct ChartMatch {
    std::vector<ChartInnings> innings;  // in the order played
    int inningsBalls = 12;              // the length of an innings
};

// The match's innings as the scorecard has them now (both, or the first only), named and coloured.
ChartMatch chartMatchNow();

// --- each chart's figures ---
struct WagonStroke {
    float bearing = 0;  // the record's degrees
    int runs = 0;
};
// Every delivery a stroke scored from (wides and byes are no strokes).
std::vector<WagonStroke> wagonStrokes(const InningsCard& card);
// The colour of a stroke worth `runs`.
platform::Color runsColour(int runs);
struct PitchPoint {
    float x = 0, z = 0;
    BallKind kind = BallKind::Dot;
};
std::vector<PitchPoint> pitchPoints(const InningsCard& card);
// Runs scored in each over (index 0 the first), as many overs as were begun.
std::vector<int> runsPerOver(const InningsCard& card);
std::vector<int> wicketsPerOver(const InningsCard& card);
// The worm: the total at the end of each over, starting with 0 before the first.
std::vector<int> wormTotals(const InningsCard& card);

// The chart's items, laid out in a box `size` wide and high.
std::vector<platform::SketchItem> drawChart(ChartKind kind, const ChartMatch& match, platform::Vec2 size);

// The four charts on one sketch; a tap on them turns to the next.
class ChartPages : public platform::Behaviour {
  public:
    platform::Sketch* sketch = nullptr;
    int shown = 0;
    ChartMatch match;

    void turn();
    void draw();
    void onStart() override { draw(); }
};

}  // namespace game
