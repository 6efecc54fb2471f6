// SPDX-License-Identifier: MIT
// Removing a line from lines kept as one text, and ends that outgrow 32 bits.
#include "lines.h"

#include <type_traits>

namespace kivra {

void Lines::erase(std::size_t row)
{
    const std::size_t begin = row == 0 ? 0 : end(row - 1);
    const std::size_t length = end(row) - begin; // with its newline
    text_.erase(begin + 1, length);
    const auto after = [&](auto& ends) {
        ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(row));
        for (auto it = ends.begin() + static_cast<std::ptrdiff_t>(row); it != ends.end(); ++it)
            *it -= static_cast<std::remove_reference_t<decltype(*it)>>(length);
    };
    if (wide_)
        after(wideEnds_);
    else
        after(ends_);
    if (size() == 0) {
        text_.clear();
        newlineInside_ = false;
    }
}

void Lines::append(const Lines& from, std::size_t first, std::size_t count)
{
    if (count == 0)
        return;
    if (text_.empty())
        text_.push_back('\n');
    // From the first line's first byte to the last one's newline.
    const std::size_t begin = (first == 0 ? 0 : from.end(first - 1)) + 1;
    const std::size_t shift = text_.size() - begin;
    text_.append(from.text_, begin, from.end(first + count - 1) + 1 - begin);
    newlineInside_ = newlineInside_ || from.newlineInside_;
    for (std::size_t row = first; row < first + count; ++row)
        addEnd(from.end(row) + shift);
}

void Lines::widen()
{
    wideEnds_.assign(ends_.begin(), ends_.end());
    std::vector<std::uint32_t>().swap(ends_);
    wide_ = true;
}

} // namespace kivra
