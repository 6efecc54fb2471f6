// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QStringList>

namespace kivra {

// Each function builds a new QFont with a family list in order of preference, Qt trying the second
// where the first is missing.
QFont standardFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(8.25);
    return font;
}

QFont titleFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("Lato Black")});
    font.setPointSizeF(24);
    font.setBold(true);
    return font;
}

} // namespace kivra
