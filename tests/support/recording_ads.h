#pragma once
// An ad service for tests: it records every call in order and loads at once
// (or never, with `fills` false). Given the runtime, it stamps each call with the
// scene being loaded or played, and a shown interstitial covers the screen until
// that scene is left (a player has to close it to use the scene's buttons);
// without one it stays until the test closes it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/runtime.h"

namespace testing_support {

class RecordingAds : public platform::AdService {
  public:
    struct BannerState {
        int number = 0;
        std::string unit;
        platform::AdPosition position = platform::AdPosition::Top;
        bool loaded = false;
        bool destroyed = false;
        bool hidden = false;
        bool onScreen() const { return loaded && !destroyed && !hidden; }
    };
    struct InterstitialState {
        int number = 0;
        std::string unit;
        bool loaded = false;
        bool shown = false;
    };

    explicit RecordingAds(const platform::Runtime* runtime = nullptr) : runtime_(runtime) {}

    // Every call, in order: "initialise", "banner 1 make UNIT top", "banner 1 load",
    // "banner 1 hide", "banner 1 show", "banner 1 destroy", "interstitial 1 make UNIT",
    // "interstitial 1 load", "interstitial 1 isLoaded", "interstitial 1 show"; each
    // after "SCENE: " when the service has the runtime.
    std::vector<std::string> calls;
    bool fills = true;  // requests load at once; false: nothing ever loads
    std::vector<std::shared_ptr<BannerState>> banners;
    std::vector<std::shared_ptr<InterstitialState>> interstitials;

    void initialise(std::function<void()> onInitialised) override {
        calls.push_back(stamp() + "initialise");
        if (onInitialised) {
            onInitialised();
        }
    }

    std::shared_ptr<platform::BannerAd> makeBanner(const std::string& unitId, platform::BannerSize,
                                                   platform::AdPosition position) override {
        auto state = std::make_shared<BannerState>();
        state->number = static_cast<int>(banners.size()) + 1;
        state->unit = unitId;
        state->position = position;
        banners.push_back(state);
        record("banner", state->number,
               "make " + unitId + (position == platform::AdPosition::Top ? " top" : " bottom"));
        return std::make_shared<Banner>(*this, state);
    }

    std::shared_ptr<platform::InterstitialAd> makeInterstitial(const std::string& unitId) override {
        auto state = std::make_shared<InterstitialState>();
        state->number = static_cast<int>(interstitials.size()) + 1;
        state->unit = unitId;
        interstitials.push_back(state);
        record("interstitial", state->number, "make " + unitId);
        return std::make_shared<Interstitial>(*this, state);
    }

    bool fullScreenAdShowing() const override {
        return fullScreen_ && (!runtime_ || runtime_->activeSceneName() == fullScreenScene_);
    }
    void closeFullScreenAd() { fullScreen_ = false; }

    // The calls that change something (no isLoaded queries), and forget them.
    std::vector<std::string> takeActions() {
        std::vector<std::string> actions;
        for (const std::string& call : calls) {
            if (call.find("isLoaded") == std::string::npos) {
                actions.push_back(call);
            }
        }
        calls.clear();
        return actions;
    }
    int bannersOnScreen() const {
        return static_cast<int>(
            std::count_if(banners.begin(), banners.end(), [](const auto& b) { return b->onScreen(); }));
    }
    int bannersNotDestroyed() const {
        return static_cast<int>(std::count_if(banners.begin(), banners.end(),
                                              [](const auto& b) { return b->loaded && !b->destroyed; }));
    }
    int interstitialsShown() const {
        return static_cast<int>(std::count_if(interstitials.begin(), interstitials.end(),
                                              [](const auto& i) { return i->shown; }));
    }

  private:
    std::string stamp() const { return runtime_ ? runtime_->activeSceneName() + ": " : ""; }
    void record(const char* kind, int number, const std::string& what) {
        calls.push_back(stamp() + kind + " " + std::to_string(number) + " " + what);
    }

    class Banner : public platform::BannerAd {
      public:
        Banner(RecordingAds& ads, std::shared_ptr<BannerState> state) : ads_(ads), state_(std::move(state)) {}
        void load(const platform::AdRequest&) override {
            ads_.record("banner", state_->number, "load");
            if (ads_.fills && !state_->destroyed) {
                state_->loaded = true;
            }
        }
        void destroy() override {
            ads_.record("banner", state_->number, "destroy");
            state_->destroyed = true;
        }
        void hide() override {
            ads_.record("banner", state_->number, "hide");
            state_->hidden = true;
        }
        void show() override {
            ads_.record("banner", state_->number, "show");
            state_->hidden = false;
        }
        bool isLoaded() const override { return state_->loaded && !state_->destroyed; }

      private:
        RecordingAds& ads_;
        std::shared_ptr<BannerState> state_;
    };

    class Interstitial : public platform::InterstitialAd {
      public:
        Interstitial(RecordingAds& ads, std::shared_ptr<InterstitialState> state)
            : ads_(ads), state_(std::move(state)) {}
        void load(const platform::AdRequest&) override {
            ads_.record("interstitial", state_->number, "load");
            if (ads_.fills && !state_->shown) {
                state_->loaded = true;
            }
        }
        bool isLoaded() const override {
            ads_.record("interstitial", state_->number, "isLoaded");
            return state_->loaded;
        }
        void show() override {
            ads_.record("interstitial", state_->number, "show");
            if (state_->loaded) {
                state_->loaded = false;
                state_->shown = true;
                ads_.fullScreen_ = true;
                ads_.fullScreenScene_ = ads_.runtime_ ? ads_.runtime_->activeSceneName() : "";
            }
        }

      private:
        RecordingAds& ads_;
        std::shared_ptr<InterstitialState> state_;
    };

    const platform::Runtime* runtime_;
    bool fullScreen_ = false;
    std::string fullScreenScene_;
};

}  // namespace testing_support
