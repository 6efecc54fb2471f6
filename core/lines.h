// SPDX-License-Identifier: MIT
// Lines kept as a list keeps them: one text, and where each line ends in it. A
// million tickets cost little beyond their text, and a check reads them in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kivra {

// A list keeps its lines in blocks of at most this many, so that a line goes in or out
// without moving a million others; a check walks them block by block.
inline constexpr std::size_t kListBlockLines = 4096;

class Lines {
public:
    // Where the text is longer than this, its ends are kept in 64 bits.
    static constexpr std::size_t kNarrowText = UINT32_MAX;

    Lines() = default;
    // For tests: 64-bit ends from a text this long on, as a text of 4 GiB would have.
    explicit Lines(std::size_t narrowText)
        : narrowText_(narrowText)
    { }

    [[nodiscard]] std::size_t size() const { return wide_ ? wideEnds_.size() : ends_.size(); }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] std::string_view line(std::size_t row) const
    {
        const std::size_t begin = (row == 0 ? 0 : end(row - 1)) + 1;
        return std::string_view(text_).substr(begin, end(row) - begin);
    }
    // Each line of rows first..last in turn, read from the ends in order.
    template <class Each>
    void forEachLine(std::size_t first, std::size_t last, Each&& each) const
    {
        if (wide_)
            forEachLineOf(wideEnds_, first, last, each);
        else
            forEachLineOf(ends_, first, last, each);
    }
    // A newline, then each line followed by a newline: a line's first byte has a
    // byte before it that is not a digit, and its last one a byte after it.
    [[nodiscard]] const std::string& text() const { return text_; }
    // Where each line's newline is in text(), while the text is narrow: 4 bytes a line
    // are half of what a ticket costs beyond its text.
    [[nodiscard]] bool narrow() const { return !wide_; }
    [[nodiscard]] const std::vector<std::uint32_t>& ends() const { return ends_; }
    [[nodiscard]] std::size_t end(std::size_t row) const { return wide_ ? wideEnds_[row] : ends_[row]; }
    // Whether each newline of the text ends a line, none being inside one: the walk then
    // finds the lines from the text alone.
    [[nodiscard]] bool newlinesEndLines() const { return !newlineInside_; }

    void append(std::string_view line)
    {
        appendWritten([line](std::string& text) { text.append(line); });
    }
    // A line that `write` appends to the text it is given, in place; `newlineFree`
    // where the writer knows it writes no newline (a result line of a line with none).
    template <class Write>
    void appendWritten(Write&& write, bool newlineFree = false)
    {
        if (text_.empty())
            text_.push_back('\n');
        const std::size_t begin = text_.size();
        write(text_);
        if (!newlineFree && !newlineInside_)
            newlineInside_ = std::string_view(text_).substr(begin).find('\n') != std::string_view::npos;
        addEnd(text_.size());
        text_.push_back('\n');
    }
    // `count` lines of `from` from its row `first` on, with one copy of their text.
    void append(const Lines& from, std::size_t first, std::size_t count);
    // The row's line goes; the lines after it move up.
    void erase(std::size_t row);
    // Room for this much text and this many lines in all.
    void reserve(std::size_t text, std::size_t lines)
    {
        text_.reserve(text);
        if (wide_)
            wideEnds_.reserve(lines);
        else
            ends_.reserve(lines);
    }
    // Keeps no more room than the lines take.
    void shrink()
    {
        text_.shrink_to_fit();
        ends_.shrink_to_fit();
        wideEnds_.shrink_to_fit();
    }

private:
    template <class Ends, class Each>
    void forEachLineOf(const Ends& ends, std::size_t first, std::size_t last, Each& each) const
    {
        std::size_t begin = (first == 0 ? 0 : ends[first - 1]) + 1;
        for (std::size_t row = first; row <= last; ++row) {
            const std::size_t end = ends[row];
            each(std::string_view(text_.data() + begin, end - begin));
            begin = end + 1;
        }
    }
    void addEnd(std::size_t end)
    {
        if (!wide_ && end > narrowText_)
            widen();
        if (wide_)
            wideEnds_.push_back(end);
        else
            ends_.push_back(static_cast<std::uint32_t>(end));
    }
    void widen();

    std::string text_;
    std::vector<std::uint32_t> ends_;
    std::vector<std::size_t> wideEnds_;
    std::size_t narrowText_ = kNarrowText;
    bool wide_ = false;
    bool newlineInside_ = false;
};

} // namespace kivra
