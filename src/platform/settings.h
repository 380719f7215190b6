#pragma once
// The player's settings: a small "key = value" text file beside the tournament save, apart
// from its record. Read when a run starts (and again when the data directory changes), written
// whole and atomically on every change. A line that cannot be read is skipped and dropped at
// the next write; keys this version does not know are kept. A file that cannot be read at all
// (too large, not readable) is moved aside and the player told.
//
// Keys in use (each owner reads its own with a fallback, so a missing or bad value never stops
// the game):
//   sound = on | off      music and effects
//   difficulty = 0 | 1 | 2   the quick match's opponent: Easy, Medium, Hard (medium if missing)
//   render_scale = auto | 0.5 .. 1   the 3D view's size against the screen's (auto: by the frame time)
//   quality = auto | high | low   the sun's real-time shadows (high) or round ones (low); auto: by the frame
//   time light = day | night   the matches' light: the sun, or the floodlights of an evening match
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kSettingsFileName = "settings.cfg";
inline constexpr const char* kSoundSetting = "sound";

class Settings {
  public:
    // The settings of this run, read on first use and again whenever the data directory is
    // another one than they were read from.
    static Settings& current();

    // Reads the file again, as a new run of the program does.
    void reload();

    std::optional<std::string> text(std::string_view key) const;
    // "on" / "off"; anything else (or nothing) gives the fallback.
    bool flag(std::string_view key, bool fallback) const;
    // A whole number inside [lowest, highest]; anything else gives the fallback.
    int number(std::string_view key, int fallback, int lowest, int highest) const;

    // Keep the value and write the file. A key is letters, digits, '_' and '.'; a value is one
    // line of visible text without '#' (up to 200 characters): anything else is refused
    // (false, nothing changes). A write that fails is logged and the value is still kept for
    // this run; false is returned.
    bool set(std::string_view key, std::string_view value);
    bool setFlag(std::string_view key, bool on) { return set(key, on ? "on" : "off"); }
    bool setNumber(std::string_view key, int value) { return set(key, std::to_string(value)); }

    bool soundOn() const { return flag(kSoundSetting, true); }
    bool setSoundOn(bool on) { return setFlag(kSoundSetting, on); }

    // What the player should be told about the settings file, once: it could not be read (and
    // was kept aside), or a change could not be saved (the first time in a run). Empty after.
    std::string takeNotice();

    // The file's text for these values, and the values read from such a text (bad lines skipped).
    std::string serialise() const;
    void parse(std::string_view text);

  private:
    void loadIfStale();
    bool write();

    std::map<std::string, std::string, std::less<>> values_;
    std::string loadedFrom_;
    bool loaded_ = false;
    bool keptAsItIs_ = false;  // unreadable and could not be moved aside: never written over
    bool writeFailureTold_ = false;
    std::string notice_;
};

}  // namespace platform
