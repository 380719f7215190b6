#pragma once
// Frames per second and frame times over the last whole second, for the corner
// read-out (--fps, F3) and the once-a-second line of --verbose. Fed one frame at a
// time with wall-clock figures; it keeps no clock of its own, so tests drive it.
#include <string>

namespace render {

struct FrameReport {
    double framesPerSecond = 0;   // frames shown over the second
    double meanMilliseconds = 0;  // between one frame and the next
    double worstMilliseconds = 0;
    double meanWorkMilliseconds = 0;  // spent making a frame (no waiting for the next one)
    float renderScale = 1;
};

class FrameCounter {
  public:
    // `intervalSeconds`: since the frame before; `workSeconds`: making this one.
    // True when a second has been filled: report() then has its figures.
    bool frameShown(double intervalSeconds, double workSeconds, float renderScale);
    const FrameReport& report() const { return report_; }
    bool hasReport() const { return hasReport_; }
    // "60 fps  16.7 ms (worst 18.0)  work 9.1 ms  scale 0.85", or a wait for the first second.
    std::string text() const;

  private:
    double elapsed_ = 0, work_ = 0, worst_ = 0;
    int frames_ = 0;
    FrameReport report_;
    bool hasReport_ = false;
};

}  // namespace render
