// SPDX-License-Identifier: MIT
// How often a window undoes what its window manager did to it. A window manager that
// does the same again each time wins after a few rounds, so the two never take
// turns for long; a user who does the same thing twice in a row still sees it undone.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cstddef>

namespace kivra {

class UndoBudget {
public:
    static constexpr int kRounds = 3;         // undone at most this often ...
    static constexpr qint64 kWithinMs = 2000; // ... within this long

    // Whether an undo may go ahead now; if so, it counts.
    [[nodiscard]] bool spend() { return spendAt(clock_.isValid() ? clock_.elapsed() : (clock_.start(), 0)); }

    // The same at a given moment, in ms on one clock that never goes back.
    [[nodiscard]] bool spendAt(qint64 nowMs)
    {
        // The last rounds, oldest first from next_: the oldest decides.
        qint64& oldest = spent_[next_];
        if (used_ == kRounds && nowMs - oldest < kWithinMs)
            return false;
        oldest = nowMs;
        next_ = (next_ + 1) % kRounds;
        used_ = std::min(used_ + 1, kRounds);
        return true;
    }

private:
    QElapsedTimer clock_;
    std::array<qint64, kRounds> spent_{};
    std::size_t next_ = 0;
    int used_ = 0;
};

} // namespace kivra
