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
    if (size() == 0)
        text_.clear();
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
    if (!wide_ && text_.size() > narrowText_)
        widen();
    if (wide_) {
        for (std::size_t row = first; row < first + count; ++row)
            wideEnds_.push_back(from.end(row) + shift);
    } else if (from.wide_) {
        for (std::size_t row = first; row < first + count; ++row)
            ends_.push_back(static_cast<std::uint32_t>(from.end(row) + shift));
    } else {
        // Both narrow: the sum fits, as the text does.
        const auto* ends = from.ends_.data() + first;
        const auto by = static_cast<std::uint32_t>(shift);
        const std::size_t at = ends_.size();
        ends_.resize(at + count);
        for (std::size_t i = 0; i < count; ++i)
            ends_[at + i] = ends[i] + by;
    }
}

void Lines::widen()
{
    wideEnds_.assign(ends_.begin(), ends_.end());
    std::vector<std::uint32_t>().swap(ends_);
    wide_ = true;
}

} // namespace kivra
