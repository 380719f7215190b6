/*
 * Lays recorded innings cards and the match charts out as panels that can be tapped through.
 * battingLines() and bowlingLines() turn a card into lines of cells, addScorecardView() cuts those
 * lines into pages that fit the area, and each cell becomes a label under its page's root object.
 * addScorecardPages() strings the pages of several innings into one ScorecardPages, whose turn()
 * switches the page shown off and the next one on.
 */
#include "scenes/scorecard_view.h"

#include <algorithm>

#include "match/match_result.h"
#include "match/scorecard.h"
#include "menus/forwarder.h"
#include "menus/selectmenu.h"

namespace scenes {

using game::InningsCard;
using game::Scorecard;
using platform::GameObject;
using platform::Rect;

namespace {

constexpr platform::Color kHeading{1.0f, 0.85f, 0.3f, 1};
constexpr platform::Color kFaint{0.8f, 0.85f, 0.9f, 1};

GameObject& text(platform::Runtime& runtime, GameObject& parent, const std::string& name, Rect rect,
                 const std::string& words, float size, platform::TextAlign align,
                 platform::Color color = platform::Color{1, 1, 1, 1}) {
    GameObject& object = runtime.createObject(name, &parent);
    auto& label = object.addComponent<platform::Label>(rect, words, size);
    label.align = align;
    label.color = color;
    return object;
}

}  // namespace

// The teams come from the tournament when one is on, otherwise from the quick match's menu.
// Forwarder's instance may be null, so it is tested before Cup is read.
std::string cardSideName(bool playerBats) {
    const game::Forwarder* progress = game::Forwarder::instance.get();
    const bool tournament = progress && progress->Cup;
    const int player = tournament ? progress->team : game::Selectmenu::team;
    const int computer = tournament ? progress->team2 : game::Selectmenu::team2;
    return playerBats ? game::teamName(player) + " (you)" : game::teamName(computer);
}

namespace {

// One line of a card: its cells across the page, each a share of the width.
struct Cell {
    std::string words;
    float from, share;  // of the page's width
    platform::TextAlign align = platform::TextAlign::Left;
    platform::Color color{1, 1, 1, 1};
};
using CardLine = std::vector<Cell>;

// The batting, one line a batsman who batted: name, how out, runs, balls. The longest name
// ("Wickramasinghe", 14 letters) and way out ("st Wickramasinghe b Pennington", 30) fit their
// shares of a page at the card's font.
std::vector<CardLine> battingLines(const InningsCard& card) {
    using platform::TextAlign;
    std::vector<CardLine> lines;
    for (int i = 0; i < InningsCard::kBatters; ++i) {
        const game::BatterLine& line = card.batters[static_cast<std::size_t>(i)];
        if (!line.batted) {
            continue;
        }
        // Each cell starts where the one before it ends and the four shares add up to 1 (0.25 +
        // 0.58 + 0.07 + 0.1), so widening one column means narrowing another and moving the starts
        // between them.
        lines.push_back({Cell{Scorecard::BatterName(card, i), 0.0f, 0.25f},
                         Cell{Scorecard::HowOut(line), 0.25f, 0.58f, TextAlign::Left, kFaint},
                         Cell{std::to_string(line.runs), 0.83f, 0.07f, TextAlign::Right},
                         Cell{"(" + std::to_string(line.balls) + ")", 0.9f, 0.1f, TextAlign::Right, kFaint}});
    }
    return lines;
}

// The bowling, the extras and the fall of wickets; an empty line is a gap.
std::vector<CardLine> bowlingLines(const InningsCard& card) {
    using platform::TextAlign;
    std::vector<CardLine> lines;
    lines.push_back({Cell{"Bowling", 0.0f, 0.45f, TextAlign::Left, kHeading},
                     Cell{"O     R   W", 0.45f, 0.55f, TextAlign::Left, kHeading}});
    for (int i = 0; i < InningsCard::kBowlers; ++i) {
        const game::BowlerLine& line = card.bowlers[static_cast<std::size_t>(i)];
        // Both counts must be zero to leave a bowler out: one with runs against him but no ball
        // counted still gets a line.
        if (line.balls == 0 && line.runs == 0) {
            continue;
        }
        lines.push_back({Cell{Scorecard::BowlerName(card, i), 0.0f, 0.45f},
                         Cell{Scorecard::Overs(line.balls) + "   " + std::to_string(line.runs) + "   " +
                                  std::to_string(line.wickets),
                              0.45f, 0.55f}});
    }
    lines.push_back({});
    lines.push_back(
        {Cell{"Extras " + std::to_string(card.extras()) + " (wides " + std::to_string(card.wides) + ")", 0.0f,
              1.0f}});
    if (!card.fall.empty()) {
        lines.push_back({});
        lines.push_back({Cell{"Fall of wickets", 0.0f, 1.0f, TextAlign::Left, kHeading}});
        // A few falls a line.
        std::string falls;
        int onLine = 0;
        for (const game::FallOfWicket& fall : card.fall) {
            // Wicket, then score: falls at 12 and 30 read "1-12, 2-30".
            falls += (onLine > 0 ? ", " : "") + std::to_string(fall.wicket) + "-" + std::to_string(fall.runs);
            if (++onLine == 5) {
                lines.push_back({Cell{falls, 0.0f, 1.0f, TextAlign::Left, kFaint}});
                falls.clear();
                onLine = 0;
            }
        }
        // Seven falls give a line of five and a line of two; after exactly five nothing is left
        // over and no blank line is added.
        if (!falls.empty()) {
            lines.push_back({Cell{falls, 0.0f, 1.0f, TextAlign::Left, kFaint}});
        }
    }
    return lines;
}

}  // namespace

// The pages come back in reading order, all still active and lying on one another in `area`. The
// caller has to hide all but one, as addScorecardPages() does.
std::vector<GameObject*> addScorecardView(platform::Runtime& runtime, const std::string& name, Rect area,
                                          int number, const std::function<void()>& onTap, bool moreToTurn) {
    const InningsCard* card = Scorecard::card(number);
    if (!card) {
        return {};
    }
    using platform::TextAlign;
    const float left = area.x + 12;
    const float width = area.width - 24;
    const float top = area.y + area.height;  // y grows upwards
    const float heading = std::clamp(area.height * 0.14f, kScorecardHeadingLeast, 36.0f);
    const float rowsTop = top - heading - 8;
    // Rows at a size a phone's smallest screen reads: as many as fit, the rest on the next page.
    const int rowsOnPage = std::max(1, static_cast<int>((rowsTop - area.y - 4) / kScorecardRow));

    // The batting on its own pages, then the bowling and the rest on theirs: at a readable size,
    // neither leaves room for the other beside it.
    std::vector<std::vector<CardLine>> pageLines;
    // `half` is a copy because the elements of a braced list are const, and its lines are moved
    // out below.
    for (std::vector<CardLine> half : {battingLines(*card), bowlingLines(*card)}) {
        // No page starts with a gap.
        std::vector<CardLine> page;
        for (CardLine& line : half) {
            if (line.empty() && page.empty()) {
                continue;
            }
            page.push_back(std::move(line));
            if (static_cast<int>(page.size()) == rowsOnPage) {
                pageLines.push_back(std::move(page));
                // A moved-from vector's contents are unspecified; clear() makes sure the next page
                // starts empty.
                page.clear();
            }
        }
        // The second test keeps an empty batting page when nobody has batted, so that the bowling
        // never takes the first page and its plain `name`.
        if (!page.empty() || pageLines.empty()) {
            pageLines.push_back(std::move(page));
        }
    }

    std::vector<GameObject*> pages;
    for (std::size_t p = 0; p < pageLines.size(); ++p) {
        const std::string pageName = p == 0 ? name : name + "-Page" + std::to_string(p + 1);
        GameObject& root = runtime.createObject(pageName);
        if (onTap) {
            auto& tap = root.addComponent<platform::Button>(area, "", onTap);
            tap.picture = "panel";
        } else {
            root.addComponent<platform::Image>(area, "panel");
        }
        // The heading lies 4 units below the panel's top and 4 above the rows. At the least
        // heading of 27 its letters are 22.95, just over kScorecardFont.
        text(runtime, root, pageName + "-Heading", Rect{left, top - heading - 4, width, heading},
             cardSideName(card->playerBats) + "  " + std::to_string(card->runs) + "/" +
                 std::to_string(card->wickets) + "  (" + Scorecard::Overs(card->balls) + " overs)",
             heading * 0.85f, TextAlign::Left, kHeading);
        if (onTap && (moreToTurn || pageLines.size() > 1)) {
            text(runtime, root, pageName + "-Turn", Rect{left, top - heading - 4, width, heading},
                 "Tap for more", kScorecardFont, TextAlign::Right, kFaint);
        }
        float y = rowsTop - kScorecardRow;
        int row = 0;
        for (const CardLine& line : pageLines[p]) {
            ++row;
            int cell = 0;
            for (const Cell& each : line) {
                text(runtime, root, pageName + "-Row" + std::to_string(row) + "-" + std::to_string(++cell),
                     Rect{left + width * each.from, y, width * each.share, kScorecardRow}, each.words,
                     kScorecardFont, each.align, each.color);
            }
            // A gap has no cells to draw but still moves down a row.
            y -= kScorecardRow;
        }
        pages.push_back(&root);
    }
    return pages;
}

// Relies on pages[shown] being the active page. The early return covers an empty list, where the
// remainder would divide by zero, and a single page, which stays up. With three pages `shown` runs
// 0, 1, 2, 0.
void ScorecardPages::turn() {
    if (pages.size() < 2) {
        return;
    }
    pages[static_cast<std::size_t>(shown)]->setActive(false);
    shown = (shown + 1) % static_cast<int>(pages.size());
    pages[static_cast<std::size_t>(shown)]->setActive(true);
}

ScorecardPages& addScorecardPages(platform::Runtime& runtime, const std::string& name, Rect area,
                                  const std::vector<int>& innings) {
    auto& pages = runtime.createObject(name + "Pages").addComponent<ScorecardPages>();
    int played = 0;
    for (int number : innings) {
        // Adds 1 for each innings that has a card. The count comes before the pages are built
        // because each view must know then whether a tap leads to another card.
        played += Scorecard::card(number) != nullptr;
    }
    for (int number : innings) {
        const std::string cardName = innings.size() > 1 ? name + std::to_string(number + 1) : name;
        // The tap holds a pointer to the component, so the ScorecardPages object must live as long
        // as these buttons.
        for (GameObject* page : addScorecardView(
                 runtime, cardName, area, number, [book = &pages] { book->turn(); }, played > 1)) {
            // The very first page alone stays active, to match `shown` starting at 0.
            page->setActive(pages.pages.empty());
            pages.pages.push_back(page);
        }
    }
    return pages;
}

game::ChartPages& addChartPages(platform::Runtime& runtime, Rect area) {
    GameObject& root = runtime.createObject("Charts");
    auto& pages = root.addComponent<game::ChartPages>();
    auto& tap = root.addComponent<platform::Button>(area, "", [book = &pages] { book->turn(); });
    tap.picture = "panel";
    pages.sketch = &runtime.createObject("ChartSketch", &root).addComponent<platform::Sketch>(area);
    pages.match = game::chartMatchNow();
    // Comes after `sketch` and `match` are set, so a chart is up before the first tap.
    pages.draw();
    return pages;
}

}  // namespace scenes
