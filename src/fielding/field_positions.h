#pragma once
// The fielding positions, each named once: the name as the scorecard prints it
// ("c deep midwicket"), where it stands from the striker, and whether it is a
// deep position. The fields of both innings are chosen from this table by name,
// and a fielder's figure is named from it ("deep midwicket" -> "DeepMidwicket").
//
// Bearings are from the striker in degrees: 0 straight back past the bowler,
// positive to the off side (-x, a right-hander's off side), 90 square, 180
// straight behind him. Distances are in units (about metres) from the striker.
// The rope is about 76 units away straight, 64 square and 58 behind.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace game {

struct FieldPosition {
    const char* name;  // as the card says it
    float bearing;
    float distance;
    // A deep fielder runs to where a lofted stroke will come down from anywhere.
    bool deep;
};

// Every position, ring and close catchers first, then the deep.
const std::vector<FieldPosition>& fieldPositions();

// By the card's name ("long off") or the figure's name ("LongOff"); null if unknown.
const FieldPosition* findFieldPosition(std::string_view name);

// The figure's object name for a position: "third man" -> "ThirdMan".
std::string fieldPositionObjectName(std::string_view cardName);

// The card's name for a fielder's figure: the table's name when the figure stands
// at a position of the table, else its name split into lower-case words.
std::string fieldPositionCardName(std::string_view objectName);

// Where a fielder at `position` stands for a striker at `striker` (on the ground).
platform::Vec3 fieldPositionPlace(platform::Vec3 striker, const FieldPosition& position);

// The bearing, in the table's sense, of a point seen from the striker, -180..180
// (negative on the leg side).
float bearingFrom(platform::Vec3 striker, platform::Vec3 point);

}  // namespace game
