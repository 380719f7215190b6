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

std::string cardSideName(bool playerBats) {
    const game::Forwarder* progress = game::Forwarder::instance.get();
    const bool tournament = progress && progress->Cup;
    const int player = tournament ? progress->team : game::Selectmenu::team;
    const int computer = tournament ? progress->team2 : game::Selectmenu::team2;
    return playerBats ? game::teamName(player) + " (you)" : game::teamName(computer);
}

GameObject* addScorecardView(platform::Runtime& runtime, const std::string& name, Rect area, int number,
                             const std::function<void()>& onTap) {
    const InningsCard* card = Scorecard::card(number);
    if (!card) {
        return nullptr;
    }
    GameObject& root = runtime.createObject(name);
    if (onTap) {
        auto& tap = root.addComponent<platform::Button>(area, "", onTap);
        tap.picture = "panel";
    } else {
        root.addComponent<platform::Image>(area, "panel");
    }
    using platform::TextAlign;
    const float left = area.x + 12;
    const float top = area.y + area.height;  // y grows upwards
    const float heading = std::min(36.0f, area.height * 0.14f);
    text(runtime, root, name + "-Heading", Rect{left, top - heading - 4, area.width - 24, heading},
         cardSideName(card->playerBats) + "  " + std::to_string(card->runs) + "/" +
             std::to_string(card->wickets) + "  (" + Scorecard::Overs(card->balls) + " overs)",
         heading * 0.85f, TextAlign::Left, kHeading);
    if (onTap) {
        text(runtime, root, name + "-Turn", Rect{left, top - heading - 4, area.width - 24, heading},
             "Tap for the other innings", heading * 0.6f, TextAlign::Right, kFaint);
    }

    std::vector<int> batted;
    for (int i = 0; i < InningsCard::kBatters; ++i) {
        if (card->batters[static_cast<std::size_t>(i)].batted) {
            batted.push_back(i);
        }
    }
    // Rows down from under the heading, as many as the batsmen who batted.
    const float rowsTop = top - heading - 8;
    const float rows = static_cast<float>(std::max<std::size_t>(batted.size(), 7));
    const float row = std::min(heading * 0.85f, (rowsTop - area.y - 4) / rows);
    // Batting on the left three fifths, bowling and the rest on the right.
    const float battingWidth = area.width * 0.6f;
    const float nameWidth = battingWidth * 0.26f;
    const float howWidth = battingWidth * 0.52f;
    const float numberWidth = battingWidth * 0.1f;
    // The longest name ("Wickramasinghe", 14 letters) and way out ("st Wickramasinghe b
    // Pennington", 30) fit their columns.
    const float font = std::min({row * 0.92f, howWidth / 17.6f, nameWidth / 7.7f});
    float y = rowsTop - row;
    for (int i : batted) {
        const game::BatterLine& line = card->batters[static_cast<std::size_t>(i)];
        const std::string key = name + "-Batter" + std::to_string(i + 1);
        text(runtime, root, key, Rect{left, y, nameWidth, row}, Scorecard::BatterName(*card, i), font,
             TextAlign::Left);
        text(runtime, root, key + "-How", Rect{left + nameWidth, y, howWidth, row}, Scorecard::HowOut(line),
             font, TextAlign::Left, kFaint);
        text(runtime, root, key + "-Runs", Rect{left + nameWidth + howWidth, y, numberWidth, row},
             std::to_string(line.runs), font, TextAlign::Right);
        text(runtime, root, key + "-Balls",
             Rect{left + nameWidth + howWidth + numberWidth, y, numberWidth * 1.2f, row},
             "(" + std::to_string(line.balls) + ")", font, TextAlign::Right, kFaint);
        y -= row;
    }

    const float right = area.x + battingWidth + 24;
    const float rightWidth = area.x + area.width - right - 12;
    y = rowsTop - row;
    text(runtime, root, name + "-BowlingHead", Rect{right, y, rightWidth, row}, "Bowling      O     R   W",
         font, TextAlign::Left, kHeading);
    for (int i = 0; i < InningsCard::kBowlers; ++i) {
        const game::BowlerLine& line = card->bowlers[static_cast<std::size_t>(i)];
        if (line.balls == 0 && line.runs == 0) {
            continue;
        }
        y -= row;
        const std::string key = name + "-Bowler" + std::to_string(i + 1);
        text(runtime, root, key, Rect{right, y, rightWidth * 0.45f, row}, Scorecard::BowlerName(*card, i),
             font, TextAlign::Left);
        text(runtime, root, key + "-Figures", Rect{right + rightWidth * 0.45f, y, rightWidth * 0.55f, row},
             Scorecard::Overs(line.balls) + "   " + std::to_string(line.runs) + "   " +
                 std::to_string(line.wickets),
             font, TextAlign::Left);
    }
    y -= row * 1.4f;
    text(runtime, root, name + "-Extras", Rect{right, y, rightWidth, row},
         "Extras " + std::to_string(card->extras()) + " (wides " + std::to_string(card->wides) + ")", font,
         TextAlign::Left);
    if (!card->fall.empty()) {
        y -= row * 1.4f;
        text(runtime, root, name + "-FallHead", Rect{right, y, rightWidth, row}, "Fall of wickets", font,
             TextAlign::Left, kHeading);
        // A few falls a line.
        std::string falls;
        int onLine = 0;
        for (const game::FallOfWicket& fall : card->fall) {
            falls += (onLine > 0 ? ", " : "") + std::to_string(fall.wicket) + "-" + std::to_string(fall.runs);
            if (++onLine == 5) {
                y -= row;
                text(runtime, root, name + "-Fall" + std::to_string(fall.wicket),
                     Rect{right, y, rightWidth, row}, falls, font, TextAlign::Left, kFaint);
                falls.clear();
                onLine = 0;
            }
        }
        if (!falls.empty()) {
            y -= row;
            text(runtime, root, name + "-FallLast", Rect{right, y, rightWidth, row}, falls, font,
                 TextAlign::Left, kFaint);
        }
    }
    return &root;
}

void ScorecardPages::turn() {
    if (pages.size() < 2) {
        return;
    }
    pages[static_cast<std::size_t>(shown)]->setActive(false);
    shown = (shown + 1) % static_cast<int>(pages.size());
    pages[static_cast<std::size_t>(shown)]->setActive(true);
}

ScorecardPages& addScorecardPages(platform::Runtime& runtime, Rect area) {
    auto& pages = runtime.createObject("ScorecardPages").addComponent<ScorecardPages>();
    for (int number : {Scorecard::kFirst, Scorecard::kSecond}) {
        GameObject* page = addScorecardView(runtime, "Scorecard" + std::to_string(number + 1), area, number,
                                            [book = &pages] { book->turn(); });
        if (page) {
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
    pages.draw();
    return pages;
}

}  // namespace scenes
