#pragma once
// Seedable uniform random numbers. The same seed gives the same sequence on every machine: the
// mapping from raw bits to ranges is our own, not the standard library's distributions, whose
// results may differ between library versions.

#include <cstdint>
#include <random>

namespace kestrel::platform {

class Random {
public:
    explicit Random(std::uint32_t seed = 0) : m_engine(seed) {}

    void Seed(std::uint32_t seed) { m_engine.seed(seed); }

    // Uniform in [0, 1].
    [[nodiscard]] float Value() { return static_cast<float>(static_cast<double>(m_engine()) / 4294967295.0); }
    // Uniform float in [min, max] (either order).
    [[nodiscard]] float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform integer in [min, max) ; min when the range is empty.
    [[nodiscard]] int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) {
            return min;
        }
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(m_engine()) * span) >> 32));
    }

private:
    std::mt19937 m_engine;
};

} // namespace kestrel::platform
