/*
 * Builds the cricket ground that the scenes share: turf, pitch, rope and light, and on request the
 * sky and the stands with their crowd, scoreboard and sight screens. buildStadium() creates the
 * objects in their daytime look, then calls applyLighting(), which finds them again by name and
 * sets them for day or night, so the names given in one must match those looked up in the other.
 * The choice of lighting lives in the settings and is read when a stadium is built. Meshes that
 * are the same in every scene are kept in function statics, while objects and components are made
 * anew for each. Smaller helpers dress a ball, place a camera and stand up wickets.
 */
#include "scenes/stadium.h"

#include <array>
#include <cmath>
#include <string>

#include "ads/house_ad_catalogue.h"
#include "menus/forwarder.h"
#include "menus/selectmenu.h"
#include "platform/camera.h"
#include "platform/renderable.h"
#include "platform/settings.h"
#include "presentation/crowd_cheer.h"
#include "presentation/stands_scoreboard.h"
#include "render/materials.h"

namespace scenes {

using platform::GameObject;
using platform::PhysicsMaterial;
using platform::Vec3;

PhysicsMaterial ballMaterial() {
    return PhysicsMaterial{0.85f, 0.6f, 1.0f};
}
PhysicsMaterial pitchMaterial() {
    return PhysicsMaterial{0.75f, 0.45f, 0.02f};
}
PhysicsMaterial outfieldMaterial() {
    return PhysicsMaterial{0.4f, 0.6f, 0.02f};
}
// Shared by the ring of boxes round the ground and by the sight screens, so a ball comes off both
// alike.
PhysicsMaterial standsMaterial() {
    return PhysicsMaterial{0.3f, 0.8f, 0.2f};
}

namespace {

GameObject& visual(platform::Runtime& runtime, const char* name, const render::MeshPointer& mesh,
                   std::shared_ptr<platform::Material> material, GameObject* parent = nullptr) {
    GameObject& object = runtime.createObject(name, parent);
    object.addComponent<platform::MeshRenderer>(mesh, std::move(material));
    return object;
}

// The ground and the stands cast no shadow: nothing of them stands between the sun
// and the play (the ground takes the shadows as marks laid on it).
GameObject& scenery(platform::Runtime& runtime, const char* name, const render::MeshPointer& mesh,
                    std::shared_ptr<platform::Material> material) {
    GameObject& object = visual(runtime, name, mesh, std::move(material));
    auto* renderer = object.getComponent<platform::MeshRenderer>();
    renderer->castsShadow = false;
    return object;
}

// The ground's meshes, made once: every scene shows the same ground, and its
// meshes stay uploaded from one scene to the next.
struct GroundMeshes {
    render::MeshPointer outfield = render::outfield();
    render::MeshPointer pitchStrip = render::pitchStrip();
    render::MeshPointer innerCircle = render::innerCircle();
    render::MeshPointer boundaryRope = render::boundaryRope();
    render::MeshPointer stands = render::stands();
    render::MeshPointer floodlights = render::floodlights();
    // The advertisers' lines are read once, when the first ground is built; later changes to them
    // would not reach the boards.
    render::MeshPointer advertisingBoards = render::advertisingBoards(game::houseAdLines());
    render::MeshPointer scoreboardFrame = render::scoreboardFrame();
    render::MeshPointer floodlightLamps = render::floodlightLamps();
    render::MeshPointer floodlightGlow = render::floodlightGlow();
};
const GroundMeshes& groundMeshes() {
    // Built on the first call, not at program start, and kept until the program ends.
    static const GroundMeshes meshes;
    return meshes;
}

// Both skies, made once: every scene shows one.
const render::MeshPointer& skyMesh(bool night) {
    // The first call makes both skies whichever is asked for, so a later change of lighting only
    // swaps a pointer.
    static const render::MeshPointer day = render::sky(false);
    static const render::MeshPointer dark = render::sky(true);
    return night ? dark : day;
}

// The two sides' colours as the kits will show them: the tournament's or the quick match's.
std::array<platform::Color, 2> sidesColours() {
    const bool cup = game::Forwarder::instance && game::Forwarder::instance->Cup;
    const int own = cup ? game::Forwarder::instance->team : game::Selectmenu::team;
    const int other = cup ? game::Forwarder::instance->team2 : game::Selectmenu::team2;
    const auto colour = [](int team) {
        // A team number without a kit of its own takes the first kit's colour, so the crowd always
        // has a shirt to wear.
        const auto material = render::kitMaterial(team);
        return material ? material->color : render::kitMaterials()[0]->color;
    };
    return {colour(own), colour(other)};
}

// Makes one Crowd for each of the three spectator meshes and deals the seats out among them by
// tone. Everything that varies about a spectator is worked out from the seat's own `pick`, with no
// random draw, so the same seat data gives the same crowd in every scene.
void addCrowd(platform::Runtime& runtime) {
    // Most in the two sides' shirts, the rest in the colours of any crowd.
    constexpr float kOwnShare = 0.38f, kOtherShare = 0.76f;
    static const std::array<platform::Color, 6> neutral = {
        platform::Color{0.92f, 0.92f, 0.9f, 1},  platform::Color{0.25f, 0.28f, 0.36f, 1},
        platform::Color{0.9f, 0.55f, 0.2f, 1},   platform::Color{0.55f, 0.6f, 0.66f, 1},
        platform::Color{0.35f, 0.62f, 0.78f, 1}, platform::Color{0.6f, 0.36f, 0.55f, 1}};
    const auto sides = sidesColours();
    GameObject& stands = runtime.createObject("Crowd");
    auto& cheer = stands.addComponent<game::CrowdCheer>();
    std::array<platform::Crowd*, 3> byTone{};
    for (int tone = 0; tone < 3; ++tone) {
        GameObject& part = runtime.createObject("Crowd-" + std::to_string(tone), &stands);
        auto& crowd = part.addComponent<platform::Crowd>();
        // Initialised in the first pass of the loop, all three at once; later passes and later
        // scenes reuse the same meshes.
        static const std::array<render::MeshPointer, 3> tones = {render::spectator(0), render::spectator(1),
                                                                 render::spectator(2)};
        static const render::MeshPointer arms = render::spectatorArms();
        crowd.seated = tones[static_cast<std::size_t>(tone)];
        crowd.arms = arms;
        crowd.shoulders = render::kSpectatorShoulders;
        byTone[static_cast<std::size_t>(tone)] = &crowd;
        // CrowdCheer keeps pointers to the three components, so it must not outlive them; it sits
        // on their parent object.
        cheer.crowds.push_back(&crowd);
    }
    for (const render::SeatPlace& place : render::crowdSeats()) {
        // Below 0.38 a spectator wears the first side's colour, from there to 0.76 the second's,
        // and above that a neutral one. A pick of 0.8 gives 0.8 * 97 = 77.6, cut to 77, and 77 % 6
        // = 5, the last neutral colour. Multiplying by 97 spreads close picks over the whole
        // palette.
        platform::Color shirt = place.pick < kOwnShare ? sides[0]
                                : place.pick < kOtherShare
                                    ? sides[1]
                                    : neutral[static_cast<std::size_t>(place.pick * 97.0f) % neutral.size()];
        // Shirts in the sun and in the shade of the row in front.
        const float shade = 0.8f + 0.25f * std::fmod(place.pick * 13.7f, 1.0f);
        // The factor runs from 0.8 to just under 1.05. A pick of 0.8 gives 10.96, whose fraction
        // 0.96 makes it 1.04.
        shirt = platform::Color{shirt.r * shade, shirt.g * shade, shirt.b * shade, 1};
        // The keenest stand first: a spread, so the crowd rises in a wave of its own.
        const float eagerness = std::fmod(place.pick * 7.31f, 1.0f);
        // `tone` indexes the three crowds directly, so it has to be 0, 1 or 2.
        byTone[static_cast<std::size_t>(place.tone)]->seats.push_back(
            platform::Crowd::Seat{place.position, place.facing, shirt, eagerness});
    }
}

void addStandColliders(platform::Runtime& runtime, GameObject& stands) {
    // A ring of boxes over the stands' footprint: a hit into the crowd stops
    // there, and the landing marker's sensor can tell it is in the stands.
    constexpr int kSegments = 40;
    constexpr float kDepth = 24.0f, kHeight = 14.0f;
    constexpr float kPi = 3.14159265f;
    // The ring is an ellipse that follows the boundary, so x and z each have their own inner
    // radius.
    const float innerX = render::kBoundaryRadiusX + render::kStandsGap;
    const float innerZ = render::kBoundaryRadiusZ + render::kStandsGap;
    for (int segment = 0; segment < kSegments; ++segment) {
        // The half step puts each box at the middle of its segment: 9 degrees apart, the first at
        // 4.5.
        const float angle = 2 * kPi * (static_cast<float>(segment) + 0.5f) / kSegments;
        // Half the depth is added to the inner radius because a box is placed by its centre; its
        // near face then lies at the front of the stands.
        const float middleX = (innerX + kDepth * 0.5f) * std::cos(angle);
        const float middleZ = render::kPitchCenterZ + (innerZ + kDepth * 0.5f) * std::sin(angle);
        // The box's width is a fortieth of a circle through the ring's outer edge along z, with 5%
        // on top as a margin against slits between neighbours.
        const float arc = 2 * kPi * (innerZ + kDepth) / kSegments * 1.05f;
        GameObject& block = runtime.createObject("stand-" + std::to_string(segment), &stands);
        // The colliders sit on the blocks and not on "Stands" itself, so each block needs the tag
        // as well.
        block.setTag("stadium");
        // Centred at 7, a box 14 high stands on y 0.
        block.transform().setPosition(Vec3(middleX, kHeight * 0.5f, middleZ));
        // Face the box's depth (z) outwards from the centre.
        block.transform().setRotation(platform::lookRotation(Vec3(std::cos(angle), 0, std::sin(angle))));
        auto& collider =
            block.addComponent<platform::Collider>(platform::Shape::box(Vec3(arc, kHeight, kDepth)));
        collider.setMaterial(standsMaterial());
    }
}

}  // namespace

// Anything but the exact word "night", a missing setting included, means day.
Lighting chosenLighting() {
    const auto value = platform::Settings::current().text(kLightingSetting);
    return value && *value == "night" ? Lighting::Night : Lighting::Day;
}

// Stores the words that chosenLighting() compares with. A scene already built keeps its light
// until applyLighting() is called.
void chooseLighting(Lighting lighting) {
    platform::Settings::current().set(kLightingSetting, lighting == Lighting::Night ? "night" : "day");
}

// Returns pointers to the main objects for the caller to work with. `stands` is assigned only when
// the options ask for stands, so callers that can do without them must allow for that.
Stadium buildStadium(platform::Runtime& runtime, const StadiumOptions& options) {
    Stadium stadium;
    using render::Surface;
    stadium.lighting = chosenLighting();
    const bool night = stadium.lighting == Lighting::Night;

    if (options.sky) {
        scenery(runtime, "Sky", skyMesh(night), render::surfaceMaterial(Surface::Sky));
    }
    GameObject& sun = runtime.createObject("Sun");
    // Left at its defaults here; applyLighting() gives it direction and colour at the end.
    sun.addComponent<platform::DirectionalLight>();
    stadium.sun = &sun;

    GameObject& ground =
        scenery(runtime, "Ground", groundMeshes().outfield, render::surfaceMaterial(Surface::Grass));
    ground.setTag("Ground");
    // The ball meets a flat plane, not the outfield mesh, so changing the mesh's shape does not
    // change the bounce.
    ground.addComponent<platform::Collider>(platform::Shape::plane()).setMaterial(outfieldMaterial());
    stadium.ground = &ground;

    GameObject& pitch =
        scenery(runtime, "Pitch", groundMeshes().pitchStrip, render::surfaceMaterial(Surface::Pitch));
    pitch.setTag("Pitch");
    const float length = render::kPitchEndZ - render::kPitchStartZ;
    const float depth = 0.2f;
    // The offset sinks the box so that its upper face lies exactly at kPitchTop: the centre is 0.1
    // below it and the box 0.2 deep. Along z it is centred halfway between the pitch's two ends.
    pitch
        .addComponent<platform::Collider>(
            platform::Shape::box(Vec3(2 * render::kPitchHalfWidth, depth, length)), false,
            Vec3(0, render::kPitchTop - depth * 0.5f, (render::kPitchStartZ + render::kPitchEndZ) * 0.5f))
        .setMaterial(pitchMaterial());
    stadium.pitch = &pitch;

    scenery(runtime, "InnerCircle", groundMeshes().innerCircle, render::surfaceMaterial(Surface::Grass));
    // Only a visible mark: no collider is added to the rope or to the inner circle, so neither
    // stops a ball.
    stadium.rope = &scenery(runtime, "BoundaryRope", groundMeshes().boundaryRope,
                            render::surfaceMaterial(Surface::Rope));

    // The option covers all that stands outside the rope, floodlights and sight screens included.
    // Without it there are no colliders round the ground either, only the plane.
    if (options.stands) {
        GameObject& stands =
            scenery(runtime, "Stands", groundMeshes().stands, render::surfaceMaterial(Surface::Stands));
        stands.setTag("stadium");
        addStandColliders(runtime, stands);
        stadium.stands = &stands;
        scenery(runtime, "Floodlights", groundMeshes().floodlights, render::surfaceMaterial(Surface::Stands));
        addCrowd(runtime);
        scenery(runtime, "AdvertisingBoards", groundMeshes().advertisingBoards,
                render::surfaceMaterial(Surface::Stands));
        scenery(runtime, "Scoreboard", groundMeshes().scoreboardFrame,
                render::surfaceMaterial(Surface::Stands));
        // This mesh is made for each scene and not kept in groundMeshes(), since its words change
        // with the match.
        GameObject& words =
            scenery(runtime, "ScoreboardWords", render::scoreboardText(game::StandsScoreboard::lines()),
                    render::surfaceMaterial(Surface::ScoreboardLights));
        auto& board = words.addComponent<game::StandsScoreboard>();
        board.words = words.getComponent<platform::MeshRenderer>();
        // Hands the board its way of turning lines into a mesh, to go with the renderer that shows
        // it.
        board.write = [](const std::vector<std::string>& lines) { return render::scoreboardText(lines); };
        scenery(runtime, "FloodlightLamps", groundMeshes().floodlightLamps,
                render::surfaceMaterial(Surface::LampDark));
        scenery(runtime, "FloodlightGlow", groundMeshes().floodlightGlow,
                render::surfaceMaterial(Surface::LampGlow));
        for (const float end : {-1.0f, 1.0f}) {
            GameObject& screen =
                scenery(runtime, end > 0 ? "SightScreenStriker" : "SightScreenBowler", render::sightScreen(),
                        render::surfaceMaterial(Surface::SightScreen));
            screen.setTag("stadium");
            // The screens stand 1.5 units in front of the stands' inner edge, one at each end of
            // the pitch's axis.
            screen.transform().setPosition(Vec3(
                0, 0, render::kPitchCenterZ + end * (render::kBoundaryRadiusZ + render::kStandsGap - 1.5f)));
            // The far screen is turned half round, so the two mirror each other across the centre.
            screen.transform().setEulerAngles(Vec3(0, end > 0 ? 180.0f : 0.0f, 0));
            // The box is 7 high and centred at 3.5, so it reaches from the ground to 7.
            screen
                .addComponent<platform::Collider>(platform::Shape::box(Vec3(14, 7, 0.4f)), false,
                                                  Vec3(0, 3.5f, 0))
                .setMaterial(standsMaterial());
        }
    }
    // Has to come last: it finds its objects by name and passes over those not yet created.
    applyLighting(runtime, stadium.lighting);
    return stadium;
}

// Can be called again on a finished scene to change its light. Objects that the options left out
// are skipped, but one found under these names must carry the component expected of it.
void applyLighting(platform::Runtime& runtime, Lighting lighting) {
    using render::Surface;
    const bool night = lighting == Lighting::Night;
    if (GameObject* sky = runtime.findIncludingInactive("Sky")) {
        sky->getComponent<platform::MeshRenderer>()->mesh = skyMesh(night);
    }
    if (GameObject* sun = runtime.findIncludingInactive("Sun")) {
        auto& light = *sun->getComponent<platform::DirectionalLight>();
        // A fresh light supplies the daytime values. They are put back first in either case, so
        // going from night to day leaves nothing of the night behind; a further field changed for
        // night must be restored here too.
        const platform::DirectionalLight sunny;
        light.color = sunny.color;
        light.intensity = sunny.intensity;
        light.ambient = sunny.ambient;
        light.fog = sunny.fog;
        light.fogDensity = sunny.fogDensity;
        // The slant of the light sets how far shadows fall. At night it moves about 0.39 sideways
        // for 0.92 down, so a ball 2 units up has its shadow some 0.84 away; by day 0.67 for 0.75
        // puts it about 1.8 away.
        if (night) {
            // The four pylons' light, as one: high overhead, a little from the bowler's
            // end, so shadows fall short round the players' feet; cool and bright,
            // the stands and the sky dark behind.
            sun->transform().setRotation(platform::lookRotation(Vec3(-0.22f, -0.92f, 0.32f)));
            light.color = platform::Color{0.96f, 0.98f, 1.0f, 1};
            light.intensity = 1.12f;
            light.ambient = platform::Color{0.24f, 0.26f, 0.34f, 1};
            // The stands beyond the lights' pool fade into the dark.
            light.fog = platform::Color{0.03f, 0.04f, 0.09f, 1};
            light.fogDensity = 0.009f;
        } else {
            // Late-afternoon sun from behind the bowler's arm and to one side: long
            // shadows a player can read a ball's height by.
            sun->transform().setRotation(platform::lookRotation(Vec3(-0.45f, -0.75f, 0.5f)));
        }
    }
    // By day the lamps are grey glass; at night they glow, with a halo round each bank.
    if (GameObject* lamps = runtime.findIncludingInactive("FloodlightLamps")) {
        lamps->getComponent<platform::MeshRenderer>()->material =
            render::surfaceMaterial(night ? Surface::LampLit : Surface::LampDark);
    }
    // The glow is inactive by day, which is why the search has to include inactive objects:
    // otherwise it could not be switched on again for night.
    if (GameObject* glow = runtime.findIncludingInactive("FloodlightGlow")) {
        glow->setActive(night);
    }
    // Under the floodlights the stands and their crowd are out of the light's pool.
    constexpr float kStandsAtNight = 0.45f;
    if (GameObject* stands = runtime.findIncludingInactive("Stands")) {
        stands->getComponent<platform::MeshRenderer>()->material =
            render::surfaceMaterial(night ? Surface::StandsAtNight : Surface::Stands);
    }
    // The crowd is drawn by its own components, not with the stands' material, so it is dimmed
    // separately and set back to 1 by day.
    for (platform::Crowd* crowd : runtime.findComponents<platform::Crowd>()) {
        crowd->light = night ? kStandsAtNight : 1.0f;
    }
}

// Adds only what is seen: a collider, with ballMaterial(), is left to the caller. Call it once for
// each ball, as every call adds another set of components. The blob shadow grows with the ball,
// 0.064 for a radius of 0.04.
void dressBall(GameObject& ball, float radius) {
    ball.addComponent<platform::MeshRenderer>(render::ball(radius),
                                              render::surfaceMaterial(render::Surface::Ball));
    ball.addComponent<platform::BlobShadow>(radius * 1.6f);
    ball.addComponent<platform::BallHighlight>();
}

GameObject& addCamera(platform::Runtime& runtime, const char* name, Vec3 position, Vec3 target,
                      float fieldOfView, bool main) {
    GameObject& object = runtime.createObject(name);
    if (main) {
        object.setTag("MainCamera");
    }
    object.transform().setPosition(position);
    // The position must be set first, because the direction to the target is taken from where the
    // camera stands.
    object.transform().lookAt(target);
    auto& camera = object.addComponent<platform::Camera>();
    camera.fieldOfView = fieldOfView;
    return object;
}

// For scenes where the wickets are only looked at: they have no colliders. They are made with
// visual() and not scenery(), so their shadows are not switched off. Both are called "Wicket", so
// a name alone does not tell them apart.
void addDecorativeWickets(platform::Runtime& runtime) {
    for (const float z : {render::kBowlerStumpsZ, render::kStrikerStumpsZ}) {
        GameObject& wicket =
            visual(runtime, "Wicket", render::wicket(), render::surfaceMaterial(render::Surface::Stumps));
        wicket.transform().setPosition(Vec3(0, render::kPitchTop, z));
    }
}

}  // namespace scenes
