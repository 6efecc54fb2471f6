// SPDX-License-Identifier: MIT
// Lines kept as a list keeps them: one text, and where each line ends in it. A
// million tickets cost little beyond their text, and a check reads them in place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kivra {

class Lines {
public:
    [[nodiscard]] std::size_t size() const { return ends_.size(); }
    [[nodiscard]] bool empty() const { return ends_.empty(); }
    [[nodiscard]] std::string_view line(std::size_t row) const
    {
        const std::size_t begin = row == 0 ? 0 : ends_[row - 1];
        return std::string_view(text_).substr(begin, ends_[row] - begin);
    }
    // All the lines' characters, one after another, with nothing between them.
    [[nodiscard]] const std::string& text() const { return text_; }
    // One past the last character of each line, in text().
    [[nodiscard]] const std::vector<std::size_t>& ends() const { return ends_; }

    void append(std::string_view line)
    {
        text_.append(line);
        ends_.push_back(text_.size());
    }
    // A line that `write` appends to the text it is given, in place.
    template <class Write>
    void appendWritten(Write&& write)
    {
        write(text_);
        ends_.push_back(text_.size());
    }
    // The row's line goes; the lines after it move up.
    void erase(std::size_t row);
    // Keeps no more room than the lines take.
    void shrink()
    {
        text_.shrink_to_fit();
        ends_.shrink_to_fit();
    }

private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

} // namespace kivra
