#include "platform/house_ads.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace platform {

namespace {

constexpr Color kAccent{1.0f, 0.82f, 0.2f, 1};
constexpr Color kQuiet{0.75f, 0.78f, 0.82f, 1};

// Adds a widget with the settings every ad widget needs and returns it for the rest. Anchored left
// and bottom, its rectangle is measured from the screen's lower-left corner.
template <class W, class... Arguments>
W& widget(GameObject& object, Arguments&&... arguments) {
    W& made = object.addComponent<W>(std::forward<Arguments>(arguments)...);
    made.layer = kAdWidgetLayer;
    // Laid out in the screen's own units (its size at the time), not on the 1280x720 layout.
    made.anchor = Anchor::Left;
    made.verticalAnchor = VerticalAnchor::Bottom;
    return made;
}

Label& label(GameObject& object, Rect rect, std::string text, float size, TextAlign align,
             Color color = Color{}) {
    Label& made = widget<Label>(object, rect, std::move(text), size);
    made.align = align;
    made.color = color;
    return made;
}

// The banner strip across the top of the screen; it keeps to the screen's width
// and turns from one promotion to the next.
class HouseBannerStrip : public Behaviour {
  public:
    std::function<HouseAdContent(int)> content;

    void build(int firstPromotion, AdPosition position) {
        position_ = position;
        GameObject& object = gameObject();
        backing_ = &widget<Image>(object, Rect{}, "panel");
        backing_->tint = Color{1, 1, 1, 1.3f};
        accent_ = &widget<Image>(object, Rect{}, "plain");
        accent_->tint = kAccent;
        icon_ = &widget<Image>(object, Rect{}, "");
        heading_ = &label(object, Rect{}, "", 26, TextAlign::Left, kAccent);
        line_ = &label(object, Rect{}, "", 21, TextAlign::Left);
        tag_ = &label(object, Rect{}, "AD", 16, TextAlign::Center, kQuiet);
        for (Widget* fromTheLeft :
             {static_cast<Widget*>(icon_), static_cast<Widget*>(heading_), static_cast<Widget*>(line_)}) {
            fromTheLeft->anchor = Anchor::Left;
        }
        tag_->anchor = Anchor::Right;
        promotion_ = firstPromotion;
        show(promotion_);
        layOut();
    }

    void onFrame() override {
        // Done every frame so the strip follows a change of screen size.
        layOut();
        // Real time: a paused game still turns the banner over.
        elapsed_ += time().unscaledDeltaTime();
        if (elapsed_ >= HouseAds::kBannerMessageSeconds) {
            // Starts again from zero instead of carrying the excess over, so one very long frame
            // turns over a single message.
            elapsed_ = 0;
            show(promotion_ + 1);
        }
    }

  private:
    void show(int promotion) {
        promotion_ = promotion;
        const HouseAdContent shown = content ? content(promotion) : HouseAdContent{};
        heading_->text = shown.heading;
        line_->text = shown.line;
        icon_->picture = shown.picture;
        icon_->tint.a = shown.picture.empty() ? 0.0f : 1.0f;
    }
    void layOut() {
        const Vec2 screen = runtime().screenSize();
        const float height = HouseAds::kBannerHeight;
        const float bottom = position_ == AdPosition::Top ? screen.y - height : 0;
        backing_->rect = Rect{0, bottom, screen.x, height};
        // The accent line on the edge that faces the game.
        accent_->rect = Rect{0, position_ == AdPosition::Top ? bottom : height - 3, screen.x, 3};
        // The words keep to the safe area: the icon, heading and line from its left edge (placing
        // them moves them in by the left inset), "AD" from its right, the line between the two.
        const Insets insets = runtime().safeInsets();
        const float safeWidth = screen.x - insets.left - insets.right;
        icon_->rect = Rect{12, bottom + 4, height - 8, height - 8};
        heading_->rect = Rect{height + 14, bottom, 200, height};
        line_->rect = Rect{height + 214, bottom, std::max(0.0f, safeWidth - height - 300), height};
        tag_->rect = Rect{kLayoutWidth - 62, bottom + 10, 46, 28};
    }

    AdPosition position_ = AdPosition::Top;
    Image* backing_ = nullptr;
    Image* accent_ = nullptr;
    Image* icon_ = nullptr;
    Label* heading_ = nullptr;
    Label* line_ = nullptr;
    Label* tag_ = nullptr;
    int promotion_ = 0;
    float elapsed_ = 0;
};

// The full-screen card: it takes every press while it shows, closes on its
// button at once and by itself after kInterstitialSeconds.
class HouseInterstitialCard : public Behaviour {
  public:
    // The texts and picture are fixed here; later frames change only the countdown and the
    // positions. The backdrop is not among the placed widgets, since it covers the screen and not
    // the card.
    void build(const HouseAdContent& shown) {
        GameObject& object = gameObject();
        backdrop_ = &widget<Image>(object, Rect{}, "plain");
        backdrop_->tint = Color{0.01f, 0.03f, 0.06f, 0.84f};
        backdrop_->blocksPointer = true;
        // The card's widgets, placed from its lower-left corner.
        place(widget<Image>(object, Rect{}, "panel"), Rect{0, 0, kWidth, kHeight}).tint =
            Color{1, 1, 1, 1.3f};
        // The heading under the Close button's row, so the two never meet.
        place(label(object, Rect{}, shown.title, 56, TextAlign::Center, kAccent), Rect{20, 296, 760, 80});
        place(widget<Image>(object, Rect{}, shown.picture), Rect{300, 190, 200, 100}).tint.a =
            shown.picture.empty() ? 0.0f : 1.0f;
        place(label(object, Rect{}, shown.line, 22, TextAlign::Center), Rect{20, 150, 760, 46});
        place(label(object, Rect{}, shown.where, 24, TextAlign::Center, kAccent), Rect{20, 112, 760, 38});
        countdown_ = &place(label(object, Rect{}, "", 20, TextAlign::Center, kQuiet), Rect{20, 38, 270, 40});
        place(label(object, Rect{}, "AD", 18, TextAlign::Left, kQuiet), Rect{20, 404, 60, 36});
        // Plain to see and to hit, whenever the player wants it gone: a finger's size, at
        // the bottom in the middle where a thumb reaches.
        Button& close = place(widget<Button>(object, Rect{}, "Close"), Rect{310, 14, 180, 88});
        close.fontSize = 30;
        // Capturing `this` works because the button sits on the card's own object and goes with
        // it. The local `close` hides the method, hence the explicit `this->`.
        close.onClick = [this] { this->close(); };
        // Fills in the text and positions now, so the card is complete before its first onFrame.
        updateCountdown();
        layOut();
    }

    void onFrame() override {
        // Real time, so a stopped game clock cannot keep the card up.
        remaining_ -= time().unscaledDeltaTime();
        if (remaining_ <= 0) {
            close();
            return;
        }
        updateCountdown();
        layOut();
    }

    void close() {
        // A second tap of the player's, or one that lands as the card goes by itself, is the
        // card's: the screen beneath (whose buttons sit where Close was) takes none for a moment.
        runtime().ignorePressesFor(kTapsIgnoredAfterClosing);
        runtime().destroy(gameObject());
    }

  private:
    static constexpr float kWidth = 800;
    static constexpr float kHeight = 460;
    // Longer than a double tap's gap, shorter than a deliberate next tap.
    static constexpr double kTapsIgnoredAfterClosing = 0.4;

    // Records where the widget belongs on the card and hands the same widget back, so that a call
    // can go on to set its tint or keep its address.
    template <class W>
    W& place(W& made, Rect onCard) {
        placed_.push_back({&made, onCard});
        return made;
    }
    // Over the whole screen and in its middle, whatever its size is now.
    void layOut() {
        const Vec2 screen = runtime().screenSize();
        backdrop_->rect = Rect{0, 0, screen.x, screen.y};
        // On a 1280x720 screen the card's corner is at 240, 130, which puts the Close button at
        // 550, 144. A screen smaller than the card gives negative values, and the card overhangs
        // equally on both sides.
        const float left = (screen.x - kWidth) * 0.5f;
        const float bottom = (screen.y - kHeight) * 0.5f;
        for (const auto& [made, onCard] : placed_) {
            made->rect = Rect{left + onCard.x, bottom + onCard.y, onCard.width, onCard.height};
        }
    }
    void updateCountdown() {
        // Rounded up, so 4.2 s left reads as 5 and the last part of a second as 1, not 0.
        const int seconds = std::max(1, static_cast<int>(std::ceil(remaining_)));
        countdown_->text = "Closes by itself in " + std::to_string(seconds) + " s";
    }
    struct Placed {
        Widget* widget;
        Rect onCard;
    };
    Image* backdrop_ = nullptr;
    std::vector<Placed> placed_;
    Label* countdown_ = nullptr;
    float remaining_ = HouseAds::kInterstitialSeconds;
};

}  // namespace

// Owned jointly by HouseAds and every ad it made, so an ad can outlive the HouseAds object. The
// runtime is only referenced and must outlive them all.
struct HouseAds::Shared {
    explicit Shared(Runtime& runtime) : runtime(runtime) {}
    Runtime& runtime;
    // One slot for all interstitials, which is what keeps two cards from being up together.
    InstanceSlot<HouseInterstitialCard> showing;
    int bannersMade = 0;
    int interstitialsShown = 0;
    std::function<HouseAdContent(int)> content;

    // The slot empties only when the card is deleted, so a card already marked destroyed but still
    // in memory is ruled out separately.
    bool cardShowing() const { return showing && !showing->gameObject().destroyed(); }
};

namespace {

class HouseBanner : public BannerAd {
  public:
    HouseBanner(std::shared_ptr<HouseAds::Shared> shared, AdPosition position)
        : shared_(std::move(shared)), position_(position) {}

    void load(const AdRequest&) override {
        // A second load while the strip exists does nothing, and a destroyed banner cannot be
        // loaded again.
        if (destroyed_ || strip_) {
            return;
        }
        Runtime& runtime = shared_->runtime;
        GameObject& object = runtime.createObject("HouseBanner");
        auto& strip = object.addComponent<HouseBannerStrip>();
        // The strip takes its own copy, so a callback set later does not reach strips already
        // built.
        strip.content = shared_->content;
        // Banners made one after another start on different messages.
        strip.build(shared_->bannersMade++, position_);
        runtime.keepAcrossLoads(object);
        // A hide() made before loading was only remembered, and takes effect here.
        object.setActive(!hidden_);
        strip_ = &strip;
    }
    void destroy() override {
        destroyed_ = true;
        if (strip_) {
            shared_->runtime.destroy(strip_->gameObject());
        }
    }
    void hide() override {
        hidden_ = true;
        if (strip_) {
            strip_->gameObject().setActive(false);
        }
    }
    void show() override {
        hidden_ = false;
        if (strip_) {
            strip_->gameObject().setActive(true);
        }
    }
    // A hidden banner still counts as loaded, since its strip exists.
    bool isLoaded() const override { return static_cast<bool>(strip_); }

  private:
    std::shared_ptr<HouseAds::Shared> shared_;
    AdPosition position_;
    InstanceSlot<HouseBannerStrip> strip_;
    bool hidden_ = false;
    bool destroyed_ = false;
};

// Good for one showing: load makes it ready, show uses it up, and any load after that is ignored.
class HouseInterstitial : public InterstitialAd {
  public:
    explicit HouseInterstitial(std::shared_ptr<HouseAds::Shared> shared) : shared_(std::move(shared)) {}

    void load(const AdRequest&) override {
        if (!spent_) {
            loaded_ = true;
        }
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        // When another card is up, the ad stays loaded and can be shown later.
        if (!loaded_ || shared_->cardShowing()) {
            return;
        }
        loaded_ = false;
        spent_ = true;
        Runtime& runtime = shared_->runtime;
        GameObject& object = runtime.createObject("HouseInterstitial");
        auto& card = object.addComponent<HouseInterstitialCard>();
        // Counts cards actually shown, apart from the banners' count, so a refused show does not
        // skip a promotion.
        const int turn = shared_->interstitialsShown++;
        card.build(shared_->content ? shared_->content(turn) : HouseAdContent{});
        runtime.keepAcrossLoads(object);
        shared_->showing = &card;
    }

  private:
    std::shared_ptr<HouseAds::Shared> shared_;
    bool loaded_ = false;
    bool spent_ = false;
};

}  // namespace

HouseAds::HouseAds(Runtime& runtime) : shared_(std::make_shared<Shared>(runtime)) {}

HouseAds::~HouseAds() = default;

// There is nothing to wait for, so the callback runs before this returns; an empty one is allowed.
void HouseAds::initialise(std::function<void()> onInitialised) {
    if (onInitialised) {
        onInitialised();
    }
}

// The size is ignored and the unit id goes only to the log. Nothing appears until the banner is
// loaded.
std::shared_ptr<BannerAd> HouseAds::makeBanner(const std::string& unitId, BannerSize, AdPosition position) {
    debugLog().write("house banner made for " + unitId);
    return std::make_shared<HouseBanner>(shared_, position);
}

std::shared_ptr<InterstitialAd> HouseAds::makeInterstitial(const std::string& unitId) {
    debugLog().write("house interstitial made for " + unitId);
    return std::make_shared<HouseInterstitial>(shared_);
}

// Ads already made also use the new callback if their strip or card is still to be built.
void HouseAds::setContent(std::function<HouseAdContent(int)> content) {
    shared_->content = std::move(content);
}

bool HouseAds::fullScreenAdShowing() const {
    return shared_->cardShowing();
}

}  // namespace platform
