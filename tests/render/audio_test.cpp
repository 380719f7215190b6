// The synthesised clips and the SDL2_mixer output, on SDL's dummy and disk drivers.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/audio.h"
#include "platform/harness.h"
#include "platform/sdl_audio.h"

namespace {

using namespace std::chrono_literals;

// Runs `condition` until it holds or a generous wait passes (the drivers play in real time).
template <class Condition>
bool eventually(Condition condition) {
    // Up to 300 checks 10 ms apart give the condition about three seconds, and it returns as soon
    // as one check holds.
    for (int i = 0; i < 300; ++i) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    // One last check, since the condition may have come true during the final sleep.
    return condition();
}

TEST(SynthesisedClipsTest, EachClipIsAudibleAndAsLongAsItsUseNeeds) {
    struct Case {
        const char* clip;
        float shortest, longest;  // seconds
    };
    const Case cases[] = {
        {platform::kBounceClip, 0.05f, 0.3f}, {platform::kBatHitClip, 0.05f, 0.4f},
        {platform::kCheerClip, 1.0f, 4.0f},   {platform::kMenuClip, 4.0f, 20.0f},
        {platform::kMurmurClip, 2.0f, 8.0f},  {platform::kSwellClip, 1.5f, 4.0f},
        {platform::kGroanClip, 0.8f, 3.0f},
    };
    // A clip added without a row in the table fails here instead of going untested.
    ASSERT_EQ(platform::synthesisedClipNames().size(), std::size(cases));
    for (const Case& c : cases) {
        const auto samples = platform::synthesiseClip(c.clip, 22050);
        // At 22050 samples a second, the 0.05 to 0.3 seconds allowed for the bounce is roughly
        // 1103 to 6615 samples.
        const float seconds = static_cast<float>(samples.size()) / 22050;
        EXPECT_GE(seconds, c.shortest) << c.clip;
        EXPECT_LE(seconds, c.longest) << c.clip;
        int peak = 0;
        double energy = 0;
        for (const std::int16_t sample : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
            // Summed as double because one full-scale sample squared is already about 1.07
            // billion, so a few of them would overflow a 32-bit int.
            energy += static_cast<double>(sample) * sample;
        }
        EXPECT_GT(peak, 8000) << c.clip;
        // A sample at either end of the 16-bit range fails: -32768 is widened to int before abs,
        // so it counts as 32768.
        EXPECT_LT(peak, 32767) << c.clip << " clips";
        // The root mean square catches a clip that is one loud spike in near silence, which the
        // peak check alone would pass.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 500) << c.clip;
        EXPECT_EQ(samples, platform::synthesiseClip(c.clip, 22050)) << c.clip << " differs between runs";
    }
    EXPECT_TRUE(platform::synthesiseClip("no such clip", 22050).empty());
}

class MixerTest : public ::testing::Test {
  protected:
    // The final 0 keeps a driver already chosen in the environment; dummy is only the default.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(MixerTest, SourcesPlayFromTheStartAndStopByThemselves) {
    std::string error;
    auto audio = platform::SdlAudio::open(error);
    ASSERT_NE(audio, nullptr) << error;
    audio->play(1, platform::kBatHitClip, 1.0f, false);
    EXPECT_TRUE(audio->isPlaying(1));
    EXPECT_FALSE(audio->isPlaying(2));
    // Playing again restarts the same source; it still plays once.
    audio->play(1, platform::kBatHitClip, 1.0f, false);
    EXPECT_TRUE(audio->isPlaying(1));
    // The count is of starts, so the restarted source adds a second one although only one sound is
    // left playing.
    EXPECT_EQ(audio->playCount(platform::kBatHitClip), 2);
    EXPECT_TRUE(eventually([&] { return !audio->isPlaying(1); }));

    audio->play(2, platform::kMenuClip, 0.5f, true);
    audio->play(3, platform::kBounceClip, 1.0f, false);
    EXPECT_TRUE(audio->isPlaying(2));
    // The menu clip lasts at least four seconds, so the silence checked next comes from this call
    // and not from the clip running out.
    audio->stop(2);
    EXPECT_FALSE(audio->isPlaying(2));
    // An unknown clip plays nothing (and says so by not playing).
    audio->play(4, "missing", 1.0f, false);
    EXPECT_FALSE(audio->isPlaying(4));
}

TEST_F(MixerTest, SceneSourcesPlayThroughTheMixer) {
    std::string error;
    auto audio = platform::SdlAudio::open(error);
    ASSERT_NE(audio, nullptr) << error;
    platform::Harness harness;
    // Stays null until load("sound") runs the scene callback, which captures it by reference.
    platform::AudioSource* source = nullptr;
    harness.runtime().registerScene("sound", [&](platform::Runtime& runtime) {
        source = &runtime.createObject("Bounce").addComponent<platform::AudioSource>(platform::kBounceClip);
    });
    // Ownership passes to the runtime, so `audio` must not be used from here on.
    harness.runtime().setAudioOutput(std::move(audio));
    harness.load("sound");
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // A source that goes inactive falls silent.
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    harness.runtime().setAudioOutput(std::make_unique<platform::SilentAudio>());
}

TEST(MixerDiskTest, TheMixedOutputCarriesTheClip) {
    // SDL's disk driver writes what the device would play to a file.
    const std::string path = (std::filesystem::temp_directory_path() / "cricket-audio-test.raw").string();
    // A file left by an earlier run could otherwise satisfy the size and loudness checks.
    std::filesystem::remove(path);
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer from getenv. An
    // empty string stands for "was not set".
    const std::string restore = previous ? previous : "";
    // Overwrites with 1, unlike the fixture, since only the disk driver leaves a file to read.
    // Both variables must be set before open().
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    {
        std::string error;
        auto audio = platform::SdlAudio::open(error);
        ASSERT_NE(audio, nullptr) << error;
        audio->play(1, platform::kBatHitClip, 1.0f, false);
        EXPECT_TRUE(eventually([&] { return !audio->isPlaying(1); }));
        // The output stays open a little longer so that the end of the clip can reach the file;
        // the closing brace then destroys it before the file is read.
        std::this_thread::sleep_for(100ms);
    }
    if (restore.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good());
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4000u);
    int loudest = 0;
    // Steps one 16-bit sample at a time; `i + 1` leaves out an odd byte at the end.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Low byte first: 0x10 then 0x27 gives 0x2710, or 10000. Without the unsigned casts a low
        // byte of 0x80 or more would sign-extend and overwrite the high byte.
        const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                      static_cast<unsigned char>(bytes[i + 1]) << 8);
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(loudest, 4000);
    std::filesystem::remove(path);
}

}  // namespace
