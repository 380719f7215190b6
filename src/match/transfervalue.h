#pragma once
// Carries the innings length chosen in the menus into the innings scenes.
#include "platform/behaviour.h"

namespace game {

class Transfervalue : public platform::Behaviour {
  public:
    static platform::InstanceSlot<Transfervalue> instance;
    // Innings length in overs that the innings scenes play; 0 until first set.
    static int nbn;
    // The overs last chosen in the menus or read from the saved tournament.
    // Class-wide, so a choice counts even before any Transfervalue object exists.
    static int overss;

    void onStart() override;
    void onFrame() override;

    // Takes the latest choice as the length of the next match. A choice of 0 (a
    // tournament saved before its length was picked) keeps the length in force.
    static void Apply();
};

}  // namespace game
