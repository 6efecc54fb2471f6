// SPDX-License-Identifier: MIT
// What a number box holds, however text comes into it: "0" to "9" and "." only.
// Text that comes without a key press (a paste, a drop, an input method, a screen
// reader) is folded first, so that a digit that shows as 7 counts as 7:
// - every decimal digit of any script (Arabic-Indic ٧, Devanagari ७, Thai ๗) and every
//   compatibility form of a digit or of "." (fullwidth ７, mathematical 𝟕, superscript
//   ⁷, circled ⑦) becomes its ASCII character;
// - characters that show as nothing (line breaks, spaces of every kind, zero-width and
//   direction marks, joiners, variation selectors, fillers, the blank braille pattern,
//   private-use code points) are dropped;
// - anything else (a letter, a symbol, a combining accent, a keycap, U+FFFC, a code
//   point this Qt reads as unassigned) refuses the whole text.
#pragma once

#include <QString>
#include <QStringView>
#include <QValidator>

#include <optional>

namespace kivra {

// Only this much of a text is read: a box holds two characters, and a longer text is
// no number but for what shows as nothing. The cut never falls inside a character.
inline constexpr qsizetype kMostTextRead = 1024;

// The text folded as above, or nothing where it is refused.
[[nodiscard]] std::optional<QString> foldNumberText(QStringView text);

// Whether the text holds only what a number box may hold.
[[nodiscard]] bool isNumberBoxText(QStringView text);

// The rule on the box itself, for any way in that the filters do not see (Qt's own
// paste slot, which a screen reader's paste calls): an edit that leaves anything else
// in the box is folded, or undone where the rule refuses it.
class NumberBoxValidator final : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

} // namespace kivra
