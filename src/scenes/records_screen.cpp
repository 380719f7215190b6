// The Records screen, from the main menu: what the record of matches adds up to on
// one page, and the last ten results on another, each opening its cards.
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "menus/match_record.h"
#include "menus/records.h"
#include "platform/behaviour.h"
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

// One match's cards from the record as a table, a page at a time: the names and how each batsman
// was out to the left, each figure right-aligned in its column; a tap on the card turns the page.
class ResultCardsTable : public platform::Behaviour {
  public:
    static constexpr int kRowsPerPage = 19;
    static constexpr int kColumns = 5;

    GameObject* page = nullptr;  // the card, hidden until a result is opened
    platform::Label* turn = nullptr;
    std::vector<std::array<platform::Label*, kColumns>> cells;  // kRowsPerPage rows
    std::array<platform::Rect, kColumns> columns{};

    void show(const std::string& card) {
        lines_.clear();
        std::size_t start = 0;
        while (start < card.size()) {
            const std::size_t end = card.find('\n', start);
            lines_.push_back(card.substr(start, end == std::string::npos ? std::string::npos : end - start));
            start = end == std::string::npos ? card.size() : end + 1;
        }
        shown_ = 0;
        fill();
        page->setActive(true);
    }
    void turnPage() {
        const int pages = pageCount();
        shown_ = pages > 0 ? (shown_ + 1) % pages : 0;
        fill();
    }
    int pageCount() const { return (static_cast<int>(lines_.size()) + kRowsPerPage - 1) / kRowsPerPage; }
    int shownPage() const { return shown_; }

  private:
    void fill() {
        for (int row = 0; row < kRowsPerPage; ++row) {
            const std::size_t index = static_cast<std::size_t>(shown_ * kRowsPerPage + row);
            std::array<std::string, kColumns> texts;
            if (index < lines_.size()) {
                std::size_t start = 0;
                for (int column = 0; column < kColumns; ++column) {
                    const std::size_t tab = lines_[index].find('\t', start);
                    texts[column] = lines_[index].substr(
                        start, tab == std::string::npos ? std::string::npos : tab - start);
                    if (tab == std::string::npos) {
                        break;
                    }
                    start = tab + 1;
                }
            }
            // A heading row names its columns; a long first cell runs on over an empty second.
            const bool heading = texts[2] == "runs" || texts[2] == "overs";
            for (int column = 0; column < kColumns; ++column) {
                platform::Label& label = *cells[static_cast<std::size_t>(row)][column];
                label.text = texts[column];
                label.color = heading ? kHeadingColor : platform::Color{1, 1, 1, 1};
            }
            platform::Label& first = *cells[static_cast<std::size_t>(row)][0];
            first.rect.width = columns[0].width + (texts[1].empty() ? columns[1].width : 0);
        }
        turn->gameObject().setActive(pageCount() > 1);
    }

    static constexpr platform::Color kHeadingColor{1.0f, 0.85f, 0.35f, 1};
    std::vector<std::string> lines_;
    int shown_ = 0;
};

ResultCardsTable& resultCards(Runtime& runtime) {
    constexpr float kRowHeight = 25;
    constexpr float kTop = 620;
    GameObject& page = runtime.createObject("ResultCards");
    auto& tap = page.addComponent<platform::Button>(Rect{40, 20, 1200, 680}, "", std::function<void()>{});
    tap.picture = "card";
    auto& table = runtime.createObject("ResultCardsTable").addComponent<ResultCardsTable>();
    table.page = &page;
    table.columns = {Rect{70, 0, 250, kRowHeight}, Rect{330, 0, 480, kRowHeight},
                     Rect{810, 0, 130, kRowHeight}, Rect{940, 0, 130, kRowHeight},
                     Rect{1070, 0, 130, kRowHeight}};
    for (int row = 0; row < ResultCardsTable::kRowsPerPage; ++row) {
        std::array<platform::Label*, ResultCardsTable::kColumns> cells{};
        for (int column = 0; column < ResultCardsTable::kColumns; ++column) {
            Rect rect = table.columns[static_cast<std::size_t>(column)];
            rect.y = kTop - static_cast<float>(row + 1) * kRowHeight;
            GameObject& cell =
                lines(runtime, "ResultCardsRow" + std::to_string(row + 1) + "-" + std::to_string(column + 1),
                      rect, "", kRecordsFont, &page);
            cells[static_cast<std::size_t>(column)] = cell.getComponent<platform::Label>();
            if (column >= 2) {
                cells[static_cast<std::size_t>(column)]->align = platform::TextAlign::Right;
            }
        }
        table.cells.push_back(cells);
    }
    table.turn = caption(runtime, "ResultCardsTurn", Rect{880, 36, 320, kButtonHeight}, "Tap for more",
                         kRecordsFont, &page)
                     .getComponent<platform::Label>();
    tap.onClick = [&table] { table.turnPage(); };
    button(
        runtime, "ResultCardsBack", Rect{480, 36, 320, kButtonHeight}, "Back",
        [&page] { page.setActive(false); }, &page);
    page.setActive(false);
    return table;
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
    // Made before the pages over it, so that they lie over it; its action is set once they exist.
    GameObject& open =
        button(runtime, "OpenLastResults", Rect{660, 36, 320, kButtonHeight}, "Last results", {});
    open.getComponent<platform::Button>()->interactable = !records.lastResults.empty();

    // The last results, a page over the records; each opens its cards on a page over that.
    GameObject& results = card(runtime, "LastResults", Rect{40, 20, 1200, 680});
    caption(runtime, "LastResultsTitle", Rect{40, 636, 1200, 56}, "Last results", 40, &results);
    constexpr float kRow = 50;
    std::vector<platform::Button*> rows;
    for (std::size_t i = 0; i < records.lastResults.size(); ++i) {
        const game::RecordResult& result = records.lastResults[i];
        GameObject& row = button(runtime, "Result" + std::to_string(i + 1),
                                 Rect{70, 580 - static_cast<float>(i) * (kRow + 4), 1140, kRow},
                                 result.date + "  " + result.line, {}, &results);
        row.getComponent<platform::Button>()->fontSize = kRecordsFont;
        rows.push_back(row.getComponent<platform::Button>());
    }
    button(
        runtime, "LastResultsBack", Rect{480, 36, 320, kButtonHeight}, "Back",
        [&results] { results.setActive(false); }, &results);

    ResultCardsTable& table = resultCards(runtime);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->onClick = [&table, text = records.lastResults[i].card] { table.show(text); };
    }
    open.getComponent<platform::Button>()->onClick = [&results] { results.setActive(true); };
    results.setActive(false);
}

}  // namespace

void registerRecordsScene(Runtime& runtime) {
    runtime.registerScene("records", [](Runtime& r) {
        buildRecords(r);
        holdTogether(r);
    });
}

}  // namespace scenes
