/*
 * Draws every random value from one 64-bit Mersenne Twister engine, so a seed and the same order
 * of calls repeat the same results. The other draws build on randf, randi_range or the raw engine
 * output.
 */
#include "engine/core/rng.h"

#include <chrono>
#include <cmath>

#include "engine/core/variant.h"

namespace engine {

void Rng::seed(uint64_t s) {
    seed_value = s;
    engine.seed(s);
}

void Rng::randomize() {
    seed(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

// The top 53 bits, as many as a double holds exactly, divided by 2^53; the largest result is just
// below 1.
double Rng::randf() { return static_cast<double>(engine() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::randf_range(double a, double b) { return a + (b - a) * randf(); }

int64_t Rng::randi_range(int64_t a, int64_t b) {
    if (a > b) std::swap(a, b);
    const uint64_t span = static_cast<uint64_t>(b - a) + 1;
    if (span == 0) return static_cast<int64_t>(engine());
    // rejection keeps the draw uniform
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = engine();
    while (r >= limit);
    return a + static_cast<int64_t>(r % span);
}

uint32_t Rng::randi() { return static_cast<uint32_t>(engine() >> 32); }

double Rng::randfn(double mean, double deviation) {
    // 1 - randf() lies in (0, 1], which keeps log away from 0.
    const double u1 = 1.0 - randf(), u2 = randf();
    return mean + deviation * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
}

Variant Rng::pick(const Array& a) {
    if (a.empty()) return Variant();
    return a[static_cast<size_t>(randi_range(0, static_cast<int64_t>(a.size()) - 1))];
}

Rng& rng() {
    static Rng r;
    return r;
}

}  // namespace engine
