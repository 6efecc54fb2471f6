// SPDX-License-Identifier: MIT
// The number generator's draw and its runs.
#include "draw.h"

#include <algorithm>

namespace kivra {

int DrawNumber(double r)
{
    // r spreads over all the lottery's numbers. The clamp only guards against a
    // source that breaks its promise of r < 1.
    return std::clamp(static_cast<int>(r * kHighestNumber + 1), 1, kHighestNumber);
}

Pick DrawPick(RandomSource& random)
{
    Pick slots;
    std::array<int, kNumbersPerTicket> numbers{};

    // Every slot is two digits while drawing and sorting, so that the character
    // order of the texts is their numeric order.
    for (bool repeated = true; repeated;) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            numbers[i] = DrawNumber(random.next());
            slots[i] = std::to_string(numbers[i]);
            if (slots[i].size() == 1)
                slots[i].insert(slots[i].begin(), '0');
        }
        // A repeat throws the whole attempt away; the next one draws all six again.
        repeated = false;
        for (std::size_t i = 0; i < slots.size() && !repeated; ++i)
            for (std::size_t j = 0; j < slots.size() && !repeated; ++j)
                repeated = i != j && numbers[i] == numbers[j];
    }

    for (std::size_t i = 0; i < slots.size(); ++i)
        for (std::size_t j = i + 1; j < slots.size(); ++j)
            if (slots[i] > slots[j])
                std::swap(slots[i], slots[j]);

    for (auto& slot : slots)
        if (slot.front() == '0')
            slot.erase(slot.begin());
    return slots;
}

Pick RunDraw(RandomSource& random)
{
    random.seedFromClock();
    return DrawPick(random);
}

void Generate(RandomSource& random, const std::function<void()>& run)
{
    // At least one run, so that every click shows a new pick.
    const double r = random.next();
    const int runs = std::max(1, static_cast<int>(r * (kMostDrawRuns + 1)));
    for (int i = 0; i < runs; ++i)
        run();
}

} // namespace kivra
