#include "match/squads.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "menus/forwarder.h"
#include "menus/selectmenu.h"

namespace game {

namespace {

// First names and surnames of one cricket-playing country; a cricketer takes
// both from the same table.
struct NameTable {
    std::vector<const char*> firstNames;
    std::vector<const char*> surnames;
};

const std::vector<NameTable>& nameTables() {
    static const std::vector<NameTable> tables = {
        // England and Ireland
        {{"Oliver", "Harry", "Callum", "Toby", "Declan", "Rory", "Alfie", "Niall", "Edward", "Jamie"},
         {"Ashworth", "Pemberton", "Thorne", "Hargreaves", "Whitfield", "Kavanagh", "Marsden", "Ellery",
          "Brennan", "Fairbairn", "Haskins", "Calloway"}},
        // India
        {{"Arjun", "Vikram", "Rohan", "Siddharth", "Karthik", "Aditya", "Pranav", "Nikhil", "Varun",
          "Harish"},
         {"Deshpande", "Kulkarni", "Iyengar", "Menon", "Chaturvedi", "Pillai", "Banerjee", "Joshi", "Nair",
          "Rangan", "Apte", "Saxena"}},
        // Pakistan
        {{"Hamza", "Bilal", "Usman", "Faizan", "Zain", "Saad", "Talha", "Danish", "Arsalan", "Junaid"},
         {"Qureshi", "Siddiqui", "Chaudhry", "Mirza", "Hashmi", "Baig", "Durrani", "Paracha", "Lodhi",
          "Gardezi"}},
        // Sri Lanka
        {{"Kasun", "Dilshan", "Nuwan", "Chamara", "Lahiru", "Tharindu", "Sachith", "Isuru", "Ravindu",
          "Pasindu"},
         {"Fernando", "Wickramasinghe", "Jayasekara", "Gunawardena", "Bandara", "Dissanayake", "Ratnayake",
          "Kumarasiri", "Ekanayake", "Samarakoon"}},
        // The Caribbean
        {{"Marlon", "Shamar", "Dwayne", "Kemar", "Jermaine", "Akeem", "Roston", "Tevin", "Shai", "Delroy"},
         {"Alleyne", "Greaves", "Springer", "Harewood", "Prescod", "Cumberbatch", "Bascombe", "Gittens",
          "Layne", "Skeete"}},
        // South Africa
        {{"Thabo", "Sipho", "Pieter", "Johan", "Lungile", "Ruan", "Kagiso", "Wian", "Bongani", "Dewald"},
         {"Naidoo", "Mokoena", "Nkosi", "Ndlovu", "Venter", "Swanepoel", "Mahlangu", "Erasmus", "Zondo",
          "Olivier"}},
        // Australia and New Zealand
        {{"Lachlan", "Hamish", "Tane", "Riley", "Mitchell", "Angus", "Wiremu", "Fletcher", "Cooper", "Nikau"},
         {"Whitlock", "Pennington", "Tamihana", "Ngata", "Parata", "Rangi", "Blackwood", "Kingsley",
          "Sheehan", "Te Awa"}},
        // West Africa and East Africa
        {{"Chidi", "Emeka", "Kwame", "Kofi", "Tunde", "Juma", "Otieno", "Baraka", "Femi", "Yaw"},
         {"Okafor", "Adeyemi", "Mensah", "Odhiambo", "Kamau", "Owusu", "Okonkwo", "Achieng", "Boateng",
          "Mwangi"}},
        // Bangladesh and Afghanistan
        {{"Tanvir", "Rakib", "Sabbir", "Nayeem", "Mahfuz", "Rahmat", "Farid", "Sediq", "Noor", "Wahid"},
         {"Talukdar", "Bhuiyan", "Mridha", "Sikder", "Howlader", "Popal", "Safi", "Sultani", "Amiri",
          "Wardak"}},
    };
    return tables;
}

// A fixed sequence (splitmix64), so the draw is the same on every compiler and library.
class FixedDraw {
  public:
    explicit FixedDraw(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. count-1
    int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }
    // low .. high, in steps of a tenth
    float between(float low, float high) {
        return low + (high - low) * static_cast<float>(below(1001)) / 1000.0f;
    }

  private:
    std::uint64_t state_;
};

// The seed of the one draw: changing it changes every name in the game.
constexpr std::uint64_t kSquadSeed = 20270104;
constexpr int kTriesInOneTable = 12;

// Each place of the side's order: its role, and the range of how hard he is to get out.
struct Place {
    BattingRole batting;
    float lowestSkill;
    float highestSkill;
};
// The top order holds on best; an all-rounder less; the tail is soon out.
constexpr std::array<Place, Squad::kPlayers> kPlaces = {{
    {BattingRole::Opener, 0.85f, 0.95f},
    {BattingRole::Opener, 0.85f, 0.95f},
    {BattingRole::MiddleOrder, 0.85f, 1.0f},
    {BattingRole::MiddleOrder, 0.8f, 0.95f},
    {BattingRole::MiddleOrder, 0.75f, 0.9f},
    {BattingRole::Keeper, 0.65f, 0.8f},
    {BattingRole::AllRounder, 0.6f, 0.75f},
    {BattingRole::AllRounder, 0.55f, 0.7f},
    {BattingRole::Tail, 0.3f, 0.4f},
    {BattingRole::Tail, 0.25f, 0.35f},
    {BattingRole::Tail, 0.2f, 0.3f},
}};
// The five bowlers are the two all-rounders and the tail; three of pace and two of spin.
constexpr std::array<int, Squad::kBowlers> kBowlerPlaces = {6, 7, 8, 9, 10};
constexpr int kSpinners = 2;
// Usual speeds, inside the 95-150 km/h the game bowls at. Spin is the slower, but
// not below 120: struck off slower balls, strokes die between the ring and the
// deep where no fielder fetches them (a stuck delivery in four innings of six).
constexpr float kSlowestPace = 128.0f;
constexpr float kFastestPace = 146.0f;
constexpr float kSlowestSpin = 120.0f;
constexpr float kFastestSpin = 126.0f;

std::array<Squad, Squads::kTeams> drawSquads() {
    FixedDraw draw(kSquadSeed);
    const std::vector<NameTable>& tables = nameTables();
    std::set<std::string> surnamesTaken;
    std::array<Squad, Squads::kTeams> squads;
    for (Squad& squad : squads) {
        std::set<std::string> firstNamesInSide;
        for (int place = 0; place < Squad::kPlayers; ++place) {
            Cricketer& player = squad.players[static_cast<std::size_t>(place)];
            const NameTable& table =
                tables[static_cast<std::size_t>(draw.below(static_cast<int>(tables.size())))];
            // A first name once a side, a surname once in the game: drawn again from the
            // same country's table, and only after several tries from any other.
            const auto nameFrom = [&draw](const std::vector<const char*>& names) {
                return std::string(
                    names[static_cast<std::size_t>(draw.below(static_cast<int>(names.size())))]);
            };
            std::string firstName = nameFrom(table.firstNames);
            for (int tries = 0; tries < kTriesInOneTable && firstNamesInSide.count(firstName) > 0; ++tries) {
                firstName = nameFrom(table.firstNames);
            }
            firstNamesInSide.insert(firstName);
            player.firstName = firstName;
            std::string surname = nameFrom(table.surnames);
            for (int tries = 0; surnamesTaken.count(surname) > 0; ++tries) {
                const NameTable& from =
                    tries < kTriesInOneTable
                        ? table
                        : tables[static_cast<std::size_t>(draw.below(static_cast<int>(tables.size())))];
                surname = nameFrom(from.surnames);
            }
            surnamesTaken.insert(surname);
            player.surname = surname;
            const Place& role = kPlaces[static_cast<std::size_t>(place)];
            player.batting = role.batting;
            player.battingSkill = draw.between(role.lowestSkill, role.highestSkill);
        }
        squad.keeper = 5;
        // Which two of the five bowl spin, and which way each turns.
        std::array<bool, Squad::kBowlers> spin{};
        for (int chosen = 0; chosen < kSpinners;) {
            const int at = draw.below(Squad::kBowlers);
            if (!spin[static_cast<std::size_t>(at)]) {
                spin[static_cast<std::size_t>(at)] = true;
                ++chosen;
            }
        }
        for (int i = 0; i < Squad::kBowlers; ++i) {
            const int place = kBowlerPlaces[static_cast<std::size_t>(i)];
            squad.bowlers[static_cast<std::size_t>(i)] = place;
            Cricketer& bowler = squad.players[static_cast<std::size_t>(place)];
            if (spin[static_cast<std::size_t>(i)]) {
                bowler.bowling = BowlingRole::Spin;
                bowler.style.ballType = 1 + draw.below(2);
                bowler.style.paceKmh = draw.between(kSlowestSpin, kFastestSpin);
            } else {
                bowler.bowling = BowlingRole::Pace;
                bowler.style.ballType = 0;
                bowler.style.paceKmh = draw.between(kSlowestPace, kFastestPace);
            }
        }
    }
    return squads;
}

const std::array<Squad, Squads::kTeams>& allSquads() {
    static const std::array<Squad, Squads::kTeams> squads = drawSquads();
    return squads;
}

std::array<std::array<int, Squad::kPlayers>, Squads::kTeams>& orders() {
    static std::array<std::array<int, Squad::kPlayers>, Squads::kTeams> order = [] {
        std::array<std::array<int, Squad::kPlayers>, Squads::kTeams> start{};
        for (auto& side : start) {
            for (int i = 0; i < Squad::kPlayers; ++i) {
                side[static_cast<std::size_t>(i)] = i;
            }
        }
        return start;
    }();
    return order;
}

int teamIndex(int team) {
    return team >= 0 && team < Squads::kTeams ? team : 0;
}

}  // namespace

const Squad& Squads::of(int team) {
    return allSquads()[static_cast<std::size_t>(teamIndex(team))];
}

const std::array<int, Squad::kPlayers>& Squads::battingOrder(int team) {
    return orders()[static_cast<std::size_t>(teamIndex(team))];
}

void Squads::SwapInOrder(int team, int first, int second) {
    if (first < 0 || second < 0 || first >= Squad::kPlayers || second >= Squad::kPlayers) {
        return;
    }
    auto& order = orders()[static_cast<std::size_t>(teamIndex(team))];
    std::swap(order[static_cast<std::size_t>(first)], order[static_cast<std::size_t>(second)]);
}

void Squads::ResetOrders() {
    for (auto& side : orders()) {
        for (int i = 0; i < Squad::kPlayers; ++i) {
            side[static_cast<std::size_t>(i)] = i;
        }
    }
}

int Squads::PlayerTeamNow() {
    const Forwarder* progress = Forwarder::instance.get();
    return teamIndex(progress && progress->Cup ? progress->team : Selectmenu::team);
}

int Squads::ComputerTeamNow() {
    const Forwarder* progress = Forwarder::instance.get();
    const int computer = teamIndex(progress && progress->Cup ? progress->team2 : Selectmenu::team2);
    const int player = PlayerTeamNow();
    return computer == player ? (player + 1) % kTeams : computer;
}

std::string Squads::RoleText(const Cricketer& player) {
    std::string text;
    switch (player.batting) {
        case BattingRole::Opener:
            text = "opener";
            break;
        case BattingRole::MiddleOrder:
            text = "batter";
            break;
        case BattingRole::Keeper:
            text = "keeper";
            break;
        case BattingRole::AllRounder:
            text = "all-rounder";
            break;
        case BattingRole::Tail:
            text = "bowler";
            break;
    }
    if (player.bowling == BowlingRole::Pace) {
        text += ", pace";
    } else if (player.bowling == BowlingRole::Spin) {
        text += ", spin";
    }
    return text;
}

}  // namespace game
