#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Array;
class Variant;

/// The game's single random generator: seedable and deterministic on every platform (the
/// distributions are our own, since the standard ones differ between libraries).
class Rng {
public:
    void seed(uint64_t s);
    /// Seeds from the clock (a normal run without --seed).
    void randomize();
    uint64_t get_seed() const { return seed_value; }
    /// Uniform in [0, 1).
    double randf();
    double randf_range(double a, double b);
    /// Uniform whole number from a to b, both included (also when a > b).
    int64_t randi_range(int64_t a, int64_t b);
    /// 32 random bits.
    uint32_t randi();
    /// Normal distribution (Box-Muller).
    double randfn(double mean = 0.0, double deviation = 1.0);
    /// A uniformly chosen element; an empty array gives nil.
    Variant pick(const Array& a);

private:
    std::mt19937_64 engine{0};
    uint64_t seed_value = 0;
};

/// The process's generator.
Rng& rng();

}  // namespace engine
