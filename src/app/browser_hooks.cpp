/*
 * Links a web page with the running game: it turns page options into program arguments, describes
 * the screen and objects as JSON, and passes in saves, safe insets and the covered state. The
 * state lives in file-level variables shared by plain functions, which the exported wrappers at
 * the end call when built with Emscripten. Saves and card requests are only noted when the page
 * calls and are carried out by runPageRequests, while descriptions and loading answer at once.
 * exposeScreenToPage has to come first, since until then the descriptions have no scene, widgets
 * or objects to report.
 */
#include "app/browser_hooks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "menus/forwarder.h"
#include "menus/pausescrip.h"
#include "platform/ads.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
#include "render/window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

namespace {

// Borrowed pointers, so whoever exposes the runtime and window must keep them alive or expose null
// before destroying them.
const platform::Runtime* exposedRuntime = nullptr;
const render::GameWindow* exposedWindow = nullptr;

struct ProgressToSave {
    int level, team, overs;
};
// Holds a single request: a second one before the next runPageRequests replaces the first.
std::optional<ProgressToSave> pendingSave;
platform::Insets pageInsets;  // in page pixels

void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (const char character : text) {
        const auto code = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            out += '\\';
            out += character;
        } else if (code < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
            out += escaped;
        } else {
            out += character;
        }
    }
    out += '"';
}

const char* kindOf(const platform::Widget& widget) {
    if (dynamic_cast<const platform::Button*>(&widget)) {
        return "button";
    }
    if (dynamic_cast<const platform::Label*>(&widget)) {
        return "label";
    }
    if (dynamic_cast<const platform::Slider*>(&widget)) {
        return "slider";
    }
    if (dynamic_cast<const platform::DragSurface*>(&widget)) {
        return "drag";
    }
    return "image";
}

}  // namespace

// Two kinds of bad input are treated differently: an unknown name adds a notice and the loop goes
// on, while a refusal returns at once, leaving in `arguments` what earlier pairs had added. A
// caller must therefore look at `refusal` before using the arguments.
PageOptions readPageOptions(const std::vector<std::string>& pairs) {
    PageOptions page;
    // What the desktop program has for its tests and tools: a page always has its
    // window, runs until it is closed, and keeps its saves in the browser.
    constexpr std::string_view kDesktopOnly[] = {"--headless", "--frames", "--screenshot", "--window",
                                                 "--data-dir"};
    for (const std::string& pair : pairs) {
        // Splits at the first equals sign only, so "a=b=c" gives the name "a" and the value "b=c".
        // Without one, substr up to npos takes the whole pair as the name.
        const std::size_t equals = pair.find('=');
        const std::string name = pair.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        const std::string option = "--" + name;
        const OptionRow* row = findOption(option);
        if (name.empty() || !row) {
            page.notices.push_back("The page option " + shownArgument(name) +
                                   " is not one the game knows; it was left out.");
            continue;
        }
        const bool desktopOnly =
            std::find(std::begin(kDesktopOnly), std::end(kDesktopOnly), option) != std::end(kDesktopOnly);
        if (desktopOnly || (row->modes & modes::kWindow) == 0) {
            page.refusal =
                "The page option '" + name +
                "' is for the desktop program (its tests and tools) and means nothing in a browser.";
            return page;
        }
        // An option row with no placeholder takes no value. The off words (0, false, no, off) are
        // accepted but add no argument.
        if (row->placeholder.empty()) {
            // A switch: ?verbose, or ?verbose=1 as a link might write it.
            if (value.empty() || value == "1" || value == "true" || value == "yes" || value == "on") {
                page.arguments.push_back(option);
            } else if (value != "0" && value != "false" && value != "no" && value != "off") {
                page.refusal = "The page option '" + name + "' is a switch: give it alone (?" + name +
                               ") or as " + name + "=1, not " + shownArgument(name + "=" + value) + ".";
                return page;
            }
            continue;
        }
        if (value.empty()) {
            page.refusal = "The page option '" + name + "' needs a value: " + std::string(row->allowed) + ".";
            return page;
        }
        page.arguments.push_back(option);
        page.arguments.push_back(value);
    }
    return page;
}

void exposeScreenToPage(const platform::Runtime* runtime, const render::GameWindow* window) {
    exposedRuntime = runtime;
    exposedWindow = window;
}

// JSON: {"scene": ..., "widgets": [{"name", "kind", "text", "x", "y", "width", "height", "pressable"}]},
// places in page pixels from the top left. Valid until the next call.
std::string describeScreen() {
    std::string out = "{\"scene\":";
    if (!exposedRuntime || !exposedWindow) {
        return out + "null,\"widgets\":[]}";
    }
    appendQuoted(out, exposedRuntime->activeSceneName());
    out += ",\"widgets\":[";
    const render::ScreenArea area = exposedWindow->windowArea();
    bool first = true;
    for (const platform::Widget* widget : exposedRuntime->findComponents<platform::Widget>()) {
        const platform::Rect rect = widget->screenRect();
        // The rectangle's y grows upwards from its bottom edge, so its top is y + height; toTarget
        // then maps that corner to page pixels. Width and height are lengths, not places, so they
        // need only the scale.
        const platform::Vec2 topLeft = area.toTarget(platform::Vec2(rect.x, rect.y + rect.height));
        std::string text;
        if (const auto* button = dynamic_cast<const platform::Button*>(widget)) {
            text = button->text;
        } else if (const auto* label = dynamic_cast<const platform::Label*>(widget)) {
            text = label->text;
        }
        if (!first) {
            out += ',';
        }
        first = false;
        out += "{\"name\":";
        appendQuoted(out, widget->gameObject().name());
        out += ",\"kind\":\"";
        out += kindOf(*widget);
        out += "\",\"text\":";
        appendQuoted(out, text);
        // What a finger would reach: shown, interactable and the top one at its middle.
        bool interactable = true;
        if (const auto* button = dynamic_cast<const platform::Button*>(widget)) {
            interactable = button->interactable;
        } else if (const auto* slider = dynamic_cast<const platform::Slider*>(widget)) {
            interactable = slider->interactable;
        }
        // The middle point stands for the whole widget: one whose centre lies under another widget
        // is reported as not pressable even if its edges are free.
        const bool pressable =
            interactable && widget->receivesPointer() && exposedRuntime->widgetAt(rect.center()) == widget;
        char numbers[200];
        std::snprintf(numbers, sizeof numbers,
                      ",\"x\":%.1f,\"y\":%.1f,\"width\":%.1f,\"height\":%.1f,\"pressable\":%s}", topLeft.x,
                      topLeft.y, rect.width * area.scale, rect.height * area.scale,
                      pressable ? "true" : "false");
        out += numbers;
    }
    return out + "]}";
}

// Answers the JSON word null when no runtime is exposed or the name is not found. Unlike
// describeScreen it needs no window, as the position is given in scene units.
std::string describeObject(std::string_view name) {
    const platform::GameObject* object = exposedRuntime ? exposedRuntime->find(name) : nullptr;
    if (!object) {
        return "null";
    }
    const platform::Vec3 position = object->transform().position();
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "{\"x\":%.4f,\"y\":%.4f,\"z\":%.4f}", position.x, position.y,
                  position.z);
    return numbers;
}

// Returns false, with nothing written, when there is no Forwarder. runPageRequests ignores that
// result, so a request that arrives then is dropped, not retried.
bool saveProgress(int level, int team, int overs) {
    if (!game::Forwarder::instance) {
        return false;
    }
    game::Forwarder& forwarder = *game::Forwarder::instance;
    forwarder.level = level;
    forwarder.team = team;
    forwarder.ov = overs;
    forwarder.Save();
    return true;
}

// Calls load() on the live Forwarder before reading its fields. A save still waiting in
// `pendingSave` has not reached the Forwarder yet, so the answer does not include it.
std::string loadProgress() {
    if (!game::Forwarder::instance) {
        return "null";
    }
    game::Forwarder& forwarder = *game::Forwarder::instance;
    forwarder.load();
    char text[160];
    std::snprintf(text, sizeof text, "{\"level\":%d,\"team\":%d,\"overs\":%d,\"wins\":%d}", forwarder.level,
                  forwarder.team, forwarder.ov, forwarder.nofw);
    return text;
}

void requestSaveProgress(int level, int team, int overs) {
    pendingSave = ProgressToSave{level, team, overs};
}

namespace {
// A flag rather than a count: several requests before the next runPageRequests show one card.
bool cardRequested = false;
}  // namespace

void requestHouseCard() {
    cardRequested = true;
}

// Each request is cleared before it is carried out, so a new one made during the work stays for
// the next call instead of being wiped.
void runPageRequests(platform::Runtime& runtime) {
    if (cardRequested) {
        cardRequested = false;
        // Kept, as the game's own placements keep theirs.
        static std::shared_ptr<platform::InterstitialAd> card;
        card = runtime.ads().makeInterstitial(runtime.ads().units.interstitial);
        card->load(platform::AdRequest{});
        card->show();
    }
    if (pendingSave) {
        const ProgressToSave save = *pendingSave;
        pendingSave.reset();
        saveProgress(save.level, save.team, save.overs);
    }
}

// Negative, infinite and NaN insets become 0, so pageSafeInsets never divides a bad value.
void setPageSafeInsets(float left, float right, float top, float bottom) {
    const auto valid = [](float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; };
    pageInsets = platform::Insets{valid(left), valid(right), valid(top), valid(bottom)};
}

// Converts page pixels to the caller's units: 44 pixels at 2 pixels per unit give 22. The negated
// comparison also catches NaN, and with it zero and negative scales, and returns default insets.
platform::Insets pageSafeInsets(float pagePixelsPerUnit) {
    if (!(pagePixelsPerUnit > 0)) {
        return {};
    }
    return platform::Insets{pageInsets.left / pagePixelsPerUnit, pageInsets.right / pagePixelsPerUnit,
                            pageInsets.top / pagePixelsPerUnit, pageInsets.bottom / pagePixelsPerUnit};
}

namespace {
bool pageCovered = false;
}  // namespace

void setPageCovered(bool covered) {
    pageCovered = covered;
}

// Reading leaves the state as it is, so it holds until the page reports a change.
bool pageIsCovered() {
    return pageCovered;
}

// Skips a Pausescrip with no `pan` or with one already active, so repeated calls do not call
// Paused() again while it shows. Nothing here resumes the game.
void pauseWhileAway(platform::Runtime& runtime) {
    for (game::Pausescrip* pause : runtime.findComponents<game::Pausescrip>()) {
        if (pause->pan && !pause->pan->activeSelf()) {
            pause->Paused();
        }
    }
}

}  // namespace app

#ifdef __EMSCRIPTEN__
// Saved at the next frame, from the game's own loop: the browser's file system
// waits for its database on a flush, which must not happen inside a call from the page.
// Module.savedToStorage counts the saves that reached the database.
extern "C" EMSCRIPTEN_KEEPALIVE void cricketSaveProgress(int level, int team, int overs) {
    app::requestSaveProgress(level, team, overs);
}

// The static string keeps the characters alive after the return. The next call overwrites them, so
// the page must copy the text first.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cricketLoadProgress() {
    static std::string description;
    description = app::loadProgress();
    return description.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* cricketDescribeObject(const char* name) {
    static std::string description;
    description = app::describeObject(name ? name : "");
    return description.c_str();
}

// The page's safe-area insets in its own pixels, whenever they change (a turn of the phone).
extern "C" EMSCRIPTEN_KEEPALIVE void cricketSetSafeInsets(float left, float right, float top, float bottom) {
    app::setPageSafeInsets(left, right, top, bottom);
}

extern "C" EMSCRIPTEN_KEEPALIVE void cricketShowCard() {
    app::requestHouseCard();
}

// The page's "turn your phone" cover shows (1) or goes (0).
extern "C" EMSCRIPTEN_KEEPALIVE void cricketSetCovered(int covered) {
    app::setPageCovered(covered != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* cricketDescribeScreen() {
    static std::string description;
    description = app::describeScreen();
    return description.c_str();
}
#endif
