/*
 * Holds one 64-bit Mersenne Twister, seeded from the system clock on its first use, behind
 * RandomInt and SeedRandom; SeedRandom reseeds that same generator.
 */
#include "core/base/RandomSource.h"

#include <chrono>
#include <random>

namespace {

std::mt19937_64& Generator()
{
    static std::mt19937_64 generator(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace

std::int32_t RandomInt(std::int32_t n)
{
    // For n of 0 or less, return 0 rather than build a distribution whose upper bound lies below
    // its lower one.
    if (n < 1)
        return 0;
    std::uniform_int_distribution<std::int32_t> distribution(0, n - 1);
    return distribution(Generator());
}

void SeedRandom(std::uint64_t seed) { Generator().seed(seed); }
