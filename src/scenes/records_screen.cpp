// The Records screen, from the main menu: what the record of matches adds up to on
// one page, and the last ten results on another, each opening its cards.
#include <string>

#include "menus/match_record.h"
#include "menus/records.h"
#include "scenes/mainmenu.h"
#include "scenes/menu_style.h"

namespace scenes {

using platform::GameObject;
using platform::Rect;
using platform::Runtime;
using platform::Vec3;
using namespace menu_style;

namespace {

// 12 CSS px on the smallest phone held sideways, as every menu's text.
constexpr float kRecordsFont = 22.5f;

// A block of lines, left-aligned inside its box.
GameObject& lines(Runtime& runtime, const std::string& name, Rect rect, const std::string& text, float size,
                  GameObject* parent) {
    GameObject& object = caption(runtime, name, rect, text, size, parent);
    object.getComponent<platform::Label>()->align = platform::TextAlign::Left;
    return object;
}

std::string summaryText(const game::Records& records) {
    std::string text = "Played " + std::to_string(records.overall.played) + "   won " +
                       std::to_string(records.overall.won) + "   lost " +
                       std::to_string(records.overall.lost) + "   tied " +
                       std::to_string(records.overall.tied) + "\n";
    for (const game::RecordTally& format : records.byFormat) {
        text += std::to_string(format.overs) + " overs: played " + std::to_string(format.played) + ", won " +
                std::to_string(format.won) + ", lost " + std::to_string(format.lost) + ", tied " +
                std::to_string(format.tied) + "\n";
    }
    text += "Tournaments won: " + std::to_string(records.tournamentsWon) + "\n";
    if (!records.highestTotal.empty()) {
        text += "Highest: " + records.highestTotal + "\n";
    }
    if (!records.lowestTotal.empty()) {
        text += "Lowest: " + records.lowestTotal + "\n";
    }
    for (const std::string& win : records.biggestWins) {
        text += "Biggest win: " + win + "\n";
    }
    if (!records.bestInnings.empty()) {
        text += "Best innings: " + records.bestInnings + "\n";
    }
    if (!records.bestBowling.empty()) {
        text += "Best bowling: " + records.bestBowling + "\n";
    }
    return text;
}

// The leaders of the player's side as a table: a row for each, the names to the left and each
// figure right-aligned under its heading, so the figures line up whatever the names' widths.
void leaders(Runtime& runtime, const game::Records& records, Rect area, float size) {
    constexpr float kFigureWidth = 80;
    constexpr float kRowHeight = 25;
    const float namesWidth = area.width - 4 * kFigureWidth;
    float top = area.y + area.height;
    int rowNumber = 0;
    const auto row = [&](const std::string(&cells)[5]) {
        top -= kRowHeight;
        ++rowNumber;
        for (int column = 0; column < 5; ++column) {
            const Rect rect = column == 0 ? Rect{area.x, top, namesWidth, kRowHeight}
                                          : Rect{area.x + namesWidth + (column - 1) * kFigureWidth, top,
                                                 kFigureWidth, kRowHeight};
            lines(runtime, "RecordsLeaders" + std::to_string(rowNumber) + "-" + std::to_string(column), rect,
                  cells[column], size, nullptr)
                .getComponent<platform::Label>()
                ->align = column == 0 ? platform::TextAlign::Left : platform::TextAlign::Right;
        }
    };
    const auto oneDecimal = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", value);
        return std::string(text);
    };
    // A heading only over figures: a record with no match shows neither.
    if (!records.runScorers.empty()) {
        row({"Your run-scorers", "inns", "runs", "avg", "s/r"});
    }
    for (const game::RecordBatter& batter : records.runScorers) {
        row({batter.name, std::to_string(batter.innings), std::to_string(batter.runs),
             oneDecimal(batter.average()), oneDecimal(batter.strikeRate())});
    }
    if (records.wicketTakers.empty()) {
        return;
    }
    if (!records.runScorers.empty()) {
        top -= kRowHeight;  // a line between the two
    }
    row({"Your wicket-takers", "wkts", "runs", "avg", "s/r"});
    for (const game::RecordBowler& bowler : records.wicketTakers) {
        row({bowler.name, std::to_string(bowler.wickets), std::to_string(bowler.runs),
             oneDecimal(bowler.average()), oneDecimal(bowler.strikeRate())});
    }
}

void buildRecords(Runtime& runtime) {
    menuMusic(runtime);
    backdrop(runtime, Vec3(12.0f, 8.0f, -10.0f), Vec3(0, 0.5f, 9.0f));
    const game::Records records = game::Records::Load(game::MatchRecord::Path());
    panel(runtime, "RecordsPanel", Rect{40, 20, 1200, 680});
    caption(runtime, "Title", Rect{40, 636, 1200, 60}, "Records", 48);
    const std::string empty = records.overall.played == 0 ? "No match has been played yet.\n" : "";
    lines(runtime, "RecordsSummary", Rect{70, 150, 560, 480}, empty + summaryText(records), kRecordsFont,
          nullptr);
    // Its first row level with the summary's first line in a record of a few matches.
    leaders(runtime, records, Rect{650, 150, 570, 400}, kRecordsFont);
    if (!records.problem.empty()) {
        caption(runtime, "RecordsProblem", Rect{70, 120, 1140, 30}, records.problem, 20)
            .getComponent<platform::Label>()
            ->color = platform::Color{1.0f, 0.62f, 0.35f, 1};
    }
    button(runtime, "RecordsBack", Rect{300, 36, 320, kButtonHeight}, "Main menu",
           [&runtime] { runtime.loadScene("mainmenu"); });

    // The last results, a page over the records; each opens its cards on another.
    GameObject& results = card(runtime, "LastResults", Rect{40, 20, 1200, 680});
    caption(runtime, "LastResultsTitle", Rect{40, 636, 1200, 56}, "Last results", 40, &results);
    GameObject& cards = card(runtime, "ResultCards", Rect{40, 20, 1200, 680});
    GameObject& cardText = lines(runtime, "ResultCardsText", Rect{70, 130, 1140, 560}, "", 18, &cards);
    button(
        runtime, "ResultCardsBack", Rect{480, 36, 320, kButtonHeight}, "Back",
        [&cards] { cards.setActive(false); }, &cards);
    constexpr float kRow = 50;
    for (std::size_t i = 0; i < records.lastResults.size(); ++i) {
        const game::RecordResult& result = records.lastResults[i];
        GameObject& row = button(
            runtime, "Result" + std::to_string(i + 1),
            Rect{70, 580 - static_cast<float>(i) * (kRow + 4), 1140, kRow}, result.date + "  " + result.line,
            [&cards, label = cardText.getComponent<platform::Label>(), text = result.card] {
                label->text = text;
                cards.setActive(true);
            },
            &results);
        row.getComponent<platform::Button>()->fontSize = kRecordsFont;
    }
    button(
        runtime, "LastResultsBack", Rect{480, 36, 320, kButtonHeight}, "Back",
        [&results] { results.setActive(false); }, &results);
    results.setActive(false);
    cards.setActive(false);
    GameObject& open = button(runtime, "OpenLastResults", Rect{660, 36, 320, kButtonHeight}, "Last results",
                              [&results] { results.setActive(true); });
    open.getComponent<platform::Button>()->interactable = !records.lastResults.empty();
}

}  // namespace

void registerRecordsScene(Runtime& runtime) {
    runtime.registerScene("records", [](Runtime& r) {
        buildRecords(r);
        holdTogether(r);
    });
}

}  // namespace scenes
