#pragma once
// The crowd on its feet: while a four, a six or a wicket is shown, the spectators
// stand and wave, the keenest first, and sit down again a little after. It only
// watches the banners that tell the moment; nothing of the match reads it.
#include <vector>

#include "platform/behaviour.h"
#include "platform/renderable.h"

namespace game {

class CrowdCheer : public platform::Behaviour {
  public:
    std::vector<platform::Crowd*> crowds;
    // The banners of the moments the crowd rises for; found by name when empty.
    std::vector<platform::GameObject*> moments;
    float riseSeconds = 0.5f;  // from seated to all standing
    float holdSeconds = 2.5f;  // on their feet after the banner has gone
    float sitSeconds = 1.2f;   // back down

    void onStart() override;
    void onFrame() override;
    // The share standing now, 0..1.
    float standing() const { return standing_; }

  private:
    float standing_ = 0;
    float sinceMoment_ = 1e9f;
};

}  // namespace game
