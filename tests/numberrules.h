// SPDX-License-Identifier: MIT
// The rows of the number boxes' rule, for every suite that holds a system to it.
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Characters that copied text brings along and nobody sees.
inline const std::vector<std::pair<const char*, QString>>& invisibleCharacters()
{
    static const std::vector<std::pair<const char*, QString>> characters = {
        {"line feed", QStringLiteral("\n")},
        {"carriage return and line feed", QStringLiteral("\r\n")},
        {"tab", QStringLiteral("\t")},
        {"space", QStringLiteral(" ")},
        {"no-break space", QStringLiteral("\u00a0")},
        {"narrow no-break space", QStringLiteral("\u202f")},
        {"figure space", QStringLiteral("\u2007")},
        {"ideographic space", QStringLiteral("\u3000")},
        {"zero-width space", QStringLiteral("\u200b")},
        {"zero-width joiner", QStringLiteral("\u200d")},
        {"word joiner", QStringLiteral("\u2060")},
        {"byte order mark", QStringLiteral("\ufeff")},
        {"soft hyphen", QStringLiteral("\u00ad")},
        {"left-to-right mark", QStringLiteral("\u200e")},
        {"right-to-left override", QStringLiteral("\u202e")},
        {"right-to-left isolate", QStringLiteral("\u2067")},
        {"line separator", QStringLiteral("\u2028")},
        {"paragraph separator", QStringLiteral("\u2029")},
        // Marked by Unicode as drawn as nothing (Default_Ignorable_Code_Point).
        {"combining grapheme joiner", QStringLiteral("\u034f")},
        {"variation selector 1", QStringLiteral("\ufe00")},
        {"variation selector 16", QStringLiteral("\ufe0f")},
        {"variation selector 17, past the BMP", QString::fromUcs4(U"\U000E0100")},
        {"Hangul choseong filler", QStringLiteral("\u115f")},
        {"Hangul jungseong filler", QStringLiteral("\u1160")},
        {"Hangul filler", QStringLiteral("\u3164")},
        {"halfwidth Hangul filler", QStringLiteral("\uffa0")},
        {"Mongolian vowel separator", QStringLiteral("\u180e")},
        // Blank or no character at all.
        {"blank braille pattern", QStringLiteral("\u2800")},
        {"private use", QStringLiteral("\ue000")},
        {"private use, past the BMP", QString::fromUcs4(U"\U000F0000")},
    };
    return characters;
}

// One row of the number boxes' rule: a text, and what an empty box shows after it
// comes in, or that it is refused.
struct RuleRow {
    std::string name;
    QString text;
    QString shown; // ignored where refused
    bool refused = false;
};

// Whether this Qt's character data is of Unicode 15 or later.
inline bool qtKnowsUnicode15()
{
    return QChar::currentUnicodeVersion() > QChar::Unicode_14_0;
}

// Classes of text, a few members each, characters past the BMP among them.
inline std::vector<RuleRow> numberRuleRows()
{
    const auto u
        = [](std::u32string_view text) { return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())); };
    std::vector<RuleRow> rows = {
        // ASCII, as typed.
        {"ascii digit", QStringLiteral("7"), QStringLiteral("7")},
        {"ascii number with a point", QStringLiteral("5."), QStringLiteral("5.")},
        {"third digit cut", QStringLiteral("123"), QStringLiteral("12")},
        // Decimal digits of other scripts.
        {"arabic-indic seven", QStringLiteral("\u0667"), QStringLiteral("7")},
        {"arabic-indic twelve, shown right to left", QStringLiteral("\u0661\u0662"), QStringLiteral("12")},
        {"devanagari seven", QStringLiteral("\u096d"), QStringLiteral("7")},
        {"thai seven", QStringLiteral("\u0e57"), QStringLiteral("7")},
        {"adlam seven, past the BMP", u(U"\U0001E957"), QStringLiteral("7")},
        {"three arabic-indic digits cut", QStringLiteral("\u0667\u0667\u0667"), QStringLiteral("77")},
        // Compatibility forms of digits and of the point.
        {"fullwidth seven", QStringLiteral("\uff17"), QStringLiteral("7")},
        {"fullwidth fifty", QStringLiteral("\uff15\uff10"), QStringLiteral("50")},
        {"fullwidth full stop", QStringLiteral("\uff17\uff0e"), QStringLiteral("7.")},
        {"mathematical bold seven", u(U"\U0001D7D5"), QStringLiteral("7")},
        {"mathematical monospace seven", u(U"\U0001D7FD"), QStringLiteral("7")},
        {"superscript seven", QStringLiteral("\u2077"), QStringLiteral("7")},
        {"superscript fifty", QStringLiteral("\u2075\u2070"), QStringLiteral("50")},
        {"subscript seven", QStringLiteral("\u2087"), QStringLiteral("7")},
        {"circled seven", QStringLiteral("\u2466"), QStringLiteral("7")},
        {"circled ten", QStringLiteral("\u2469"), QStringLiteral("10")},
        // What shows as nothing goes.
        {"line feed after", QStringLiteral("7\n"), QStringLiteral("7")},
        {"zero-width space between", QStringLiteral("4\u200b9"), QStringLiteral("49")},
        {"direction override before", QStringLiteral("\u202e3"), QStringLiteral("3")},
        {"variation selector after", QStringLiteral("2\ufe0f"), QStringLiteral("2")},
        {"tag character between, past the BMP",
         u(U"1\U000E0031"
           U"2"),
         QStringLiteral("12")},
        {"nothing but spaces", QStringLiteral(" \u00a0\u3000"), QString()},
        // Anything else that shows refuses the whole text.
        {"letter", QStringLiteral("x"), {}, true},
        {"letter before a digit", QStringLiteral("a1"), {}, true},
        {"letter after a digit", QStringLiteral("1a"), {}, true},
        {"combining acute accent", QStringLiteral("7\u0301"), {}, true},
        {"keycap seven", QStringLiteral("7\ufe0f\u20e3"), {}, true},
        {"object replacement character", QStringLiteral("\ufffc7"), {}, true},
        {"fraction one half", QStringLiteral("\u00bd"), {}, true},
        {"roman numeral seven", QStringLiteral("\u2166"), {}, true},
        {"minus sign", QStringLiteral("-7"), {}, true},
        {"emoji, past the BMP", u(U"7\U0001F600"), {}, true},
        {"mathematical bold letter, past the BMP", u(U"\U0001D400"), {}, true},
        // Characters with a digit's value that are no decimal digits.
        {"ethiopic digit one", QStringLiteral("\u1369"), {}, true},
        {"new tai lue tham digit one", QStringLiteral("\u19da"), {}, true},
        {"tibetan digit half zero", QStringLiteral("\u0f33"), {}, true},
        // Commas and separators, none of them a point.
        {"comma after a digit", QStringLiteral("7,"), {}, true},
        {"arabic decimal separator", QStringLiteral("7\u066b"), {}, true},
        {"arabic thousands separator", QStringLiteral("7\u066c"), {}, true},
        {"digit zero comma", u(U"\U0001F101"), {}, true},
        // The decimal digits of Unicode 15 (Kawi, Nag Mundari) follow the Qt that reads
        // them: one of Unicode 15 or later (6.8) knows them as digits and folds them;
        // to an older one (6.4, Unicode 14) they are unknown and refused, as is a code
        // point still unassigned. Kaktovik numerals are numbers, but no decimal digits.
        {"kawi digit one", u(U"\U00011F51"), QStringLiteral("1"), !qtKnowsUnicode15()},
        {"nag mundari digit one", u(U"\U0001E4F1"), QStringLiteral("1"), !qtKnowsUnicode15()},
        {"kaktovik numeral one", u(U"\U0001D2C1"), {}, true},
        {"unassigned", QStringLiteral("\u0378"), {}, true},
    };
    // Every kind of character that shows as nothing, around and between two digits.
    for (const auto& [name, character] : invisibleCharacters())
        rows.push_back({std::string("around 1 and 2: ") + name, character + "1" + character + "2" + character,
                        QStringLiteral("12")});
    return rows;
}
