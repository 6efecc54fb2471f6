// SPDX-License-Identifier: MIT
// The windows' fonts, and reading the font configuration on a second thread.
#include "platform/fonts.h"

#include "platform/systemfonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace kivra {

namespace {

// The first family of the list that this machine has. Naming only that one spares
// Qt a search through the system's fallbacks for a missing family, which costs more
// at start-up than all the rest of building the window. The last family is the
// look-alike the windows were laid out in: Linux installs it with the program; on
// Windows, where a system lacks them all, it comes from the fonts folder beside the
// program as a font of this program alone.
QString firstInstalled(const QStringList& families, const char* bundledFile)
{
    // A family that scales smoothly only: one drawn from bitmaps (Wine's own
    // "MS Sans Serif", which Qt 6.8 on Windows lists where 6.4 does not) has sizes
    // other than the windows' 8.25 points and their scaled sizes.
    for (const QString& family : families)
        if (QFontDatabase::hasFamily(family) && QFontDatabase::isSmoothlyScalable(family))
            return family;
    const QString bundled = loadBundledFamily(bundledFile);
    return bundled.isEmpty() ? families.constLast() : bundled;
}

} // namespace

QFont standardFont()
{
    static const QString family = firstInstalled({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
                                                 "LiberationSans-Regular.ttf");
    QFont font(family);
    font.setPointSizeF(8.25);
    return font;
}

QFont titleFont()
{
    static const QString family
        = firstInstalled({QStringLiteral("Arial Black"), QStringLiteral("Lato Black")}, "Lato-Black.ttf");
    QFont font(family);
    font.setPointSizeF(24);
    font.setBold(true);
    return font;
}

FontSetUp::FontSetUp()
    : reader_(startReadingFontConfiguration())
{ }

void FontSetUp::wait()
{
    if (reader_.joinable())
        reader_.join();
}

} // namespace kivra
