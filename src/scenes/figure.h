#pragma once
// The jointed figures of the innings scenes: players and umpires built from
// primitives, each with an animation controller whose states and bool
// parameters are the ones the game's behaviours drive.
#include <string>

#include "platform/object.h"
#include "platform/runtime.h"

namespace scenes {

enum class FigureRole {
    Striker,     // bat, pads, gloves, helmet; shot states
    NonStriker,  // bat, pads; runs on "ru"
    Bowler,      // run-up and delivery, pick-ups, throw
    Fielder,     // chase, pick-ups, throw ("tridle" leading to "hand")
    Keeper,      // gloves and pads; the take ("th")
    Umpire,      // signals "out", "wide", "four", "six"
};

struct FigureOptions {
    std::string name;
    FigureRole role = FigureRole::Fielder;
    int kit = 0;  // team index 0..5: red, blue, green, white, black, yellow
    std::string tag;  // empty: leave "Untagged"
};

// Builds a figure standing at the origin, facing +z, its feet at y 0. The root
// object carries the Animator; the joints are named children.
platform::GameObject& makeFigure(platform::Runtime& runtime, const FigureOptions& options);

}  // namespace scenes
