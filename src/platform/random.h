#pragma once
// The one seedable random generator. Its own mapping from raw bits keeps runs
// identical across standard libraries for the same seed.
#include <cstdint>
#include <random>

namespace platform {

class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // Uniform whole number from a (included) to b (excluded); a when b <= a.
    int integer(int a, int b);
    // Uniform real number from a to b, both included.
    float real(float a, float b);

  private:
    std::mt19937 engine_;
};

// The generator every behaviour draws from.
Random& random();

}  // namespace platform
