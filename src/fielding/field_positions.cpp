#include "fielding/field_positions.h"

#include <cctype>
#include <cmath>

namespace game {

namespace {

constexpr float kDegrees = 57.29578f;

}  // namespace

// The ring stands 22.5-25.5 from the striker: a run is offered only once the ball is
// 20 away, so a push straight to a ring fielder is gathered as the run would
// start, and one between two of them is a single. The deep stands 50-58 out, a few strides
// inside the rope, so a lofted stroke that does not carry the rope can be held.
const std::vector<FieldPosition>& fieldPositions() {
    static const std::vector<FieldPosition> positions = {
        // close catchers, for the edges and the new batsman
        {"slip", 150.0f, 8.0f, false},
        {"gully", 132.0f, 12.0f, false},
        {"short leg", -100.0f, 7.0f, false},
        // the ring
        {"short third man", 150.0f, 23.5f, false},
        {"backward point", 115.0f, 24.5f, false},
        {"point", 95.0f, 24.5f, false},
        {"cover", 55.0f, 25.5f, false},
        {"extra cover", 35.0f, 25.5f, false},
        {"mid off", 14.0f, 25.5f, false},
        {"mid on", -14.0f, 25.5f, false},
        {"midwicket", -50.0f, 25.5f, false},
        {"square leg", -92.0f, 24.5f, false},
        {"backward square leg", -118.0f, 24.5f, false},
        {"short fine leg", -150.0f, 22.5f, false},
        // the deep
        {"long off", 20.0f, 58.0f, true},
        {"long on", -20.0f, 58.0f, true},
        {"deep extra cover", 42.0f, 56.0f, true},
        {"deep cover", 62.0f, 55.0f, true},
        {"deep point", 88.0f, 54.0f, true},
        {"deep midwicket", -48.0f, 56.0f, true},
        {"cow corner", -32.0f, 57.0f, true},
        {"deep square leg", -88.0f, 54.0f, true},
        {"deep backward square leg", -118.0f, 50.0f, true},
        {"third man", 140.0f, 48.0f, true},
        {"fine leg", -145.0f, 48.0f, true},
    };
    return positions;
}

std::string fieldPositionObjectName(std::string_view cardName) {
    std::string name;
    bool startOfWord = true;
    for (const char c : cardName) {
        if (c == ' ' || c == '-') {
            startOfWord = true;
            continue;
        }
        name += startOfWord ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        startOfWord = false;
    }
    return name;
}

const FieldPosition* findFieldPosition(std::string_view name) {
    for (const FieldPosition& position : fieldPositions()) {
        if (name == position.name || name == fieldPositionObjectName(position.name)) {
            return &position;
        }
    }
    return nullptr;
}

std::string fieldPositionCardName(std::string_view objectName) {
    if (const FieldPosition* position = findFieldPosition(objectName)) {
        return position->name;
    }
    std::string words;
    for (std::size_t i = 0; i < objectName.size(); ++i) {
        const char c = objectName[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c))) {
            words += ' ';
        }
        words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return words;
}

platform::Vec3 fieldPositionPlace(platform::Vec3 striker, const FieldPosition& position) {
    const float radians = position.bearing / kDegrees;
    return {striker.x - position.distance * std::sin(radians), 0.0f,
            striker.z - position.distance * std::cos(radians)};
}

float bearingFrom(platform::Vec3 striker, platform::Vec3 point) {
    return std::atan2(-(point.x - striker.x), -(point.z - striker.z)) * kDegrees;
}

}  // namespace game
