/*
 * Lays out a finished match as a single picture: headline and totals across the top, an innings
 * card in each half of the left column, and charts in a two-by-two grid beside them. The result
 * gives only the texts and team names. Cards are read from Scorecard and chart data from
 * chartMatchNow() when the drawing is made, so it must be drawn while they still hold the same
 * match. Positions are worked out from the canvas size and a few fixed margins, top to bottom.
 */
#include "presentation/match_report.h"

#include <algorithm>
#include <ctime>

#include "match/scorecard.h"
#include "presentation/charts.h"

namespace game {

using platform::Color;
using platform::TextAlign;

namespace {

const Color kBackground{0.04f, 0.07f, 0.12f, 1};
const Color kPanel{0.09f, 0.13f, 0.20f, 1};
const Color kHeading{1.0f, 0.85f, 0.35f, 1};
const Color kText{1, 1, 1, 1};
const Color kFaint{1, 1, 1, 0.65f};

std::string sideName(const MatchResult& result, bool playerBats) {
    return playerBats ? teamName(result.playerTeam) + " (you)" : teamName(result.computerTeam);
}

// One innings' card in the box at (left, top), `width` by `height`.
void drawCard(render::Canvas& canvas, const InningsCard& card, const std::string& side, float left, float top,
              float width, float height) {
    canvas.box(left, top, left + width, top + height, kPanel);
    const float x = left + 18;
    float y = top + 26;
    canvas.text(x, y, 26,
                side + "  " + std::to_string(card.runs) + "/" + std::to_string(card.wickets) + "  (" +
                    Scorecard::Overs(card.balls) + " overs)",
                kHeading);
    const float row = 23;
    // Batting takes the left 60%: on a card 800 wide that is 480, so the balls column ends about
    // 484 from the card's edge and the bowling starts at 510.
    const float battingWidth = width * 0.6f;
    y += 36;
    const float rowsTop = y;
    for (int i = 0; i < InningsCard::kBatters; ++i) {
        const BatterLine& line = card.batters[static_cast<std::size_t>(i)];
        if (!line.batted) {
            continue;
        }
        canvas.text(x, y, 16, Scorecard::BatterName(card, i), kText);
        canvas.text(x + battingWidth * 0.24f, y, 15, Scorecard::HowOut(line), kFaint);
        canvas.text(x + battingWidth * 0.86f, y, 16, std::to_string(line.runs), kText, TextAlign::Right);
        canvas.text(x + battingWidth * 0.97f, y, 15, "(" + std::to_string(line.balls) + ")", kFaint,
                    TextAlign::Right);
        y += row;
    }
    const float right = left + battingWidth + 30;
    // Back up to the first batting row, so the bowling stands beside the batting however many
    // batters were listed.
    y = rowsTop;
    canvas.text(right, y, 16, "Bowling", kHeading);
    canvas.text(right + 150, y, 16, "O      R    W", kHeading);
    for (int i = 0; i < InningsCard::kBowlers; ++i) {
        const BowlerLine& line = card.bowlers[static_cast<std::size_t>(i)];
        // Both must be zero to leave a bowler out; one who conceded runs without a counted ball
        // still gets his row.
        if (line.balls == 0 && line.runs == 0) {
            continue;
        }
        y += row;
        canvas.text(right, y, 16, Scorecard::BowlerName(card, i), kText);
        canvas.text(right + 150, y, 16, Scorecard::Overs(line.balls), kText);
        canvas.text(right + 210, y, 16, std::to_string(line.runs), kText);
        canvas.text(right + 262, y, 16, std::to_string(line.wickets), kText);
    }
    y += row * 1.5f;
    canvas.text(right, y, 16,
                "Extras " + std::to_string(card.extras()) + " (wides " + std::to_string(card.wides) + ")",
                kText);
    if (!card.fall.empty()) {
        y += row * 1.5f;
        canvas.text(right, y, 16, "Fall of wickets", kHeading);
        std::string falls;
        for (std::size_t i = 0; i < card.fall.size(); ++i) {
            // Each entry is wicket-runs, with a comma before all but the first on its row.
            falls += (i % 5 == 0 ? "" : ", ") + std::to_string(card.fall[i].wicket) + "-" +
                     std::to_string(card.fall[i].runs);
            // A row is drawn after five entries or at the last one, so seven wickets make a row of
            // five and a row of two, and none are left undrawn.
            if (i % 5 == 4 || i + 1 == card.fall.size()) {
                y += row;
                canvas.text(right, y, 15, falls, kFaint);
                falls.clear();
            }
        }
    }
    (void)height;
}

}  // namespace

std::unique_ptr<render::Canvas> drawMatchReport(const MatchResult& result) {
    auto canvas = std::make_unique<render::Canvas>(kReportWidth, kReportHeight, kBackground);
    const ResultText text = describe(result);
    const float middle = kReportWidth / 2.0f;
    canvas->text(middle, 50, 48, text.headline,
                 result.winner == Winner::Tie      ? Color{1.0f, 0.85f, 0.3f, 1}
                 : result.winner == Winner::Player ? Color{0.4f, 1.0f, 0.45f, 1}
                                                   : Color{1.0f, 0.45f, 0.4f, 1},
                 TextAlign::Center);
    canvas->text(middle, 100, 28, text.margin, kText, TextAlign::Center);
    canvas->text(middle, 138, 22, text.totals, kFaint, TextAlign::Center);
    if (!text.stage.empty()) {
        canvas->text(middle, 170, 20, text.stage + (text.standing.empty() ? "" : ": " + text.standing),
                     kFaint, TextAlign::Center);
    }
    // Both cards down the left, the four charts in a square on the right.
    constexpr float kTop = 200, kMargin = 24, kCardWidth = 800, kGap = 16;
    // Two cards and the gap between them exactly fill the space from kTop to the bottom margin.
    // The charts reuse this height, so their rows line up with the cards.
    const float cardHeight = (kReportHeight - kTop - kMargin - kGap) / 2;
    float cardTop = kTop;
    for (const int number : {Scorecard::kFirst, Scorecard::kSecond}) {
        if (const InningsCard* card = Scorecard::card(number)) {
            drawCard(*canvas, *card, sideName(result, card->playerBats), kMargin, cardTop, kCardWidth,
                     cardHeight);
        }
        // Moved on even when there is no card, so the second innings keeps the lower place.
        cardTop += cardHeight + kGap;
    }
    const ChartMatch match = chartMatchNow();
    const float chartLeft = kMargin + kCardWidth + kGap;
    // The charts start at 24 + 800 + 16 = 840; what remains, less the right margin and one gap, is
    // halved for the two columns.
    const float chartWidth = (kReportWidth - chartLeft - kMargin - kGap) / 2;
    const float chartHeight = cardHeight;
    int index = 0;
    for (const ChartKind kind : kChartKinds) {
        // The remainder picks the column and the quotient the row: index 2 goes to the left of the
        // lower row. A fifth kind would start a third row, below the cards.
        const float left = chartLeft + static_cast<float>(index % 2) * (chartWidth + kGap);
        const float top = kTop + static_cast<float>(index / 2) * (chartHeight + kGap);
        canvas->box(left, top, left + chartWidth, top + chartHeight, kPanel);
        const platform::Vec2 size(chartWidth, chartHeight);
        // The chart is laid out for the same size as the panel it is placed in, so the two must
        // change together.
        canvas->sketch(drawChart(kind, match, size), left, top, chartWidth, chartHeight, size);
        ++index;
    }
    return canvas;
}

// Draws the report afresh on each call; success and the error text are whatever writePng gives.
bool writeMatchReport(const MatchResult& result, const std::string& path, std::string& error) {
    return drawMatchReport(result)->writePng(path, error);
}

std::string reportFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The finished name takes 32 characters and its terminator, well within the buffer. A longer
    // pattern must still fit, as strftime leaves the contents unspecified when it does not.
    char name[64];
    // Year first and fixed widths make the names sort by local time.
    std::strftime(name, sizeof name, "match-report-%Y%m%d-%H%M%S.png", &local);
    return name;
}

}  // namespace game
