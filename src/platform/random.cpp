/*
 * Turns raw 32-bit draws into whole and real numbers in a range; a whole number may take several
 * draws, a real one takes exactly one.
 */
#include "platform/random.h"

#include <limits>

namespace platform {

int Random::integer(int a, int b) {
    if (b <= a) {
        return a;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps the draw unbiased for spans that do not divide 2^32.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    // With a = 0 and b = 6, limit is 4294967292, so the last four raw values are drawn again.
    std::uint64_t value;
    do {
        value = engine_();
    } while (value >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(value % span));
}

float Random::real(float a, float b) {
    const double unit =
        static_cast<double>(engine_()) / static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

Random& random() {
    static Random generator;
    return generator;
}

}  // namespace platform
