/*
 * Adds up frame intervals and work times until at least a second has gathered, then turns the sums
 * into a report and starts again from zero, so the text holds still between reports.
 */
#include "render/frame_counter.h"

#include <algorithm>
#include <cstdio>

namespace render {

bool FrameCounter::frameShown(double intervalSeconds, double workSeconds, float renderScale) {
    elapsed_ += std::max(0.0, intervalSeconds);
    work_ += std::max(0.0, workSeconds);
    worst_ = std::max(worst_, intervalSeconds);
    ++frames_;
    if (elapsed_ < 1.0) {
        return false;
    }
    // Divides by the time really gathered, which can pass a second: four frames of 0.3 s give 4 /
    // 1.2, about 3.3 a second.
    report_.framesPerSecond = frames_ / elapsed_;
    report_.meanMilliseconds = 1000.0 * elapsed_ / frames_;
    report_.worstMilliseconds = 1000.0 * worst_;
    report_.meanWorkMilliseconds = 1000.0 * work_ / frames_;
    report_.renderScale = renderScale;
    hasReport_ = true;
    elapsed_ = work_ = worst_ = 0;
    frames_ = 0;
    return true;
}

std::string FrameCounter::text() const {
    if (!hasReport_) {
        return "-- fps";
    }
    char line[128];
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms (worst %.1f)  work %.1f ms  scale %.2f",
                  report_.framesPerSecond, report_.meanMilliseconds, report_.worstMilliseconds,
                  report_.meanWorkMilliseconds, static_cast<double>(report_.renderScale));
    return line;
}

}  // namespace render
