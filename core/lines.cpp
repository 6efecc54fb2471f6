// SPDX-License-Identifier: MIT
// Removing a line from lines kept as one text.
#include "lines.h"

namespace kivra {

void Lines::erase(std::size_t row)
{
    const std::size_t begin = row == 0 ? 0 : ends_[row - 1];
    const std::size_t length = ends_[row] - begin;
    text_.erase(begin, length);
    ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(row));
    for (auto it = ends_.begin() + static_cast<std::ptrdiff_t>(row); it != ends_.end(); ++it)
        *it -= length;
}

} // namespace kivra
