// SPDX-License-Identifier: MIT
// The one rule for what a number box holds, by Unicode's own data: Qt's, and the
// property of what is drawn as nothing (platform/unicodedata.h).
#include "widgets/numberboxtext.h"

#include "platform/unicodedata.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace kivra {

namespace {

// The braille pattern with no dots: a character fonts draw as blank space, which no
// Unicode property marks as such.
constexpr char32_t kBlankBraille = 0x2800;

// What this Qt reads as unassigned is not dropped: Unicode may have assigned it since
// (Qt 6.4 knows no Unicode 15 digit), and a newer font may draw it. The ranges Unicode
// keeps for what is drawn as nothing are dropped by their property.
bool isInvisible(char32_t c)
{
    if (isDefaultIgnorable(c) || c == kBlankBraille)
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:    // line breaks, tabs, carriage returns
    case QChar::Other_Format:     // zero-width spaces and joiners, direction marks
    case QChar::Other_Surrogate:  // half a character
    case QChar::Other_PrivateUse: // no glyph that means anything
    case QChar::Separator_Space:  // spaces, no-break spaces included
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

// Calls `each` with every code point of the text; half a surrogate pair is a code
// point of its own (category Other_Surrogate).
template <class Each>
void forEachCodePoint(QStringView text, Each each)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            each(QChar::surrogateToUcs4(text[i], text[i + 1]));
            ++i;
        } else {
            each(char32_t{text[i].unicode()});
        }
    }
}

// Where the part of a text that is read ends: at most kMostTextRead units, back to the
// start of the character (a letter with its accents, a pair of surrogates) found there.
qsizetype readUpTo(QStringView text)
{
    if (text.size() <= kMostTextRead)
        return text.size();
    // Where characters begin depends on a few code points on either side only.
    const QStringView around = text.first(std::min(text.size(), kMostTextRead + 64));
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, around);
    characters.setPosition(kMostTextRead);
    if (characters.isAtBoundary())
        return kMostTextRead;
    return std::max<qsizetype>(characters.toPreviousBoundary(), 0);
}

} // namespace

std::optional<QString> foldNumberText(QStringView text)
{
    // A first character longer than the part read (a digit under a thousand accents)
    // is no digit: refused, not cut to nothing.
    const qsizetype upTo = readUpTo(text);
    if (upTo == 0 && !text.isEmpty())
        return std::nullopt;
    text = text.first(upTo);
    // What shows as nothing goes first, so that nothing unseen stands between a digit
    // and a mark that would show on it.
    QString visible;
    forEachCodePoint(text, [&visible](char32_t c) {
        if (!isInvisible(c))
            visible.append(QString::fromUcs4(&c, 1));
    });
    // Compatibility forms become what they stand for: ７, 𝟕, ⁷ and ⑦ become 7.
    const QString folded = visible.normalized(QString::NormalizationForm_KC);
    QString kept;
    bool refused = false;
    forEachCodePoint(folded, [&kept, &refused](char32_t c) {
        if (c == U'.')
            kept.append(QLatin1Char('.'));
        else if (QChar::category(c) == QChar::Number_DecimalDigit)
            kept.append(QLatin1Char(static_cast<char>('0' + QChar::digitValue(c))));
        else if (!isInvisible(c)) // folding makes a no-break space a space
            refused = true;
    });
    if (refused)
        return std::nullopt;
    return kept;
}

bool isNumberBoxText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
}

QValidator::State NumberBoxValidator::validate(QString& input, int& pos) const
{
    if (isNumberBoxText(input))
        return Acceptable;
    const std::optional<QString> folded = foldNumberText(input);
    if (!folded)
        return Invalid; // the box undoes the edit
    input = *folded;
    pos = std::min(pos, static_cast<int>(input.size()));
    return Acceptable;
}

} // namespace kivra
