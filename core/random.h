// SPDX-License-Identifier: MIT
// The random source of the number generator.
#pragma once

#include <cstdint>
#include <random>

namespace kivra {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform value r with 0 <= r < 1.
    [[nodiscard]] virtual double next() = 0;
    virtual void seedFromClock() = 0;
};

// The standard source. A new one starts from the engine's fixed default state:
// nothing seeds it until the generator asks for it.
class StdRandomSource final : public RandomSource {
public:
    double next() override;
    void seedFromClock() override;
    void seed(std::uint64_t value) { engine_.seed(value); }

private:
    std::mt19937_64 engine_;
};

} // namespace kivra
