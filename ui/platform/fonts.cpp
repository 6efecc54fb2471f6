// SPDX-License-Identifier: MIT
// The windows' fonts, and reading the font configuration on a second thread.
#include "platform/fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>

#include <system_error>

#include <clocale>
#include <locale.h>

#ifdef KIVRA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace kivra {

namespace {

// The first family of the list that this machine has. Naming only that one spares
// Qt a search through the system's fallbacks for a missing family, which costs more
// at start-up than all the rest of building the window. The last family is the
// look-alike the windows were laid out in: Linux installs it with the program; on
// Windows, where a system lacks them all, it comes from the fonts folder beside the
// program as a font of this program alone.
QString firstInstalled(const QStringList& families, [[maybe_unused]] const char* bundledFile)
{
    // A family that scales smoothly only: one drawn from bitmaps (Wine's own
    // "MS Sans Serif", which Qt 6.8 on Windows lists where 6.4 does not) has sizes
    // other than the windows' 8.25 points and their scaled sizes.
    for (const QString& family : families)
        if (QFontDatabase::hasFamily(family) && QFontDatabase::isSmoothlyScalable(family))
            return family;
#ifdef Q_OS_WIN
    const int id = QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath()
                                                     + QLatin1String("/fonts/") + QLatin1String(bundledFile));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        return QFontDatabase::applicationFontFamilies(id).constFirst();
#endif
    return families.constLast();
}

} // namespace

QFont standardFont()
{
    static const QString family
        = firstInstalled({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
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
{
#ifdef KIVRA_HAVE_FONTCONFIG
    // Where the thread cannot start, Qt reads the configuration itself, as always.
    try {
        reader_ = std::thread([] {
            // Under a locale of the thread's own, C's, which is built into the C library:
            // fontconfig reads the decimal point while Qt, on the main thread, sets the
            // program's locale, and the two must not share it. fontconfig reads numbers
            // alike under every locale, so the configuration is the same.
            const locale_t own = newlocale(LC_ALL_MASK, "C", locale_t{});
            if (own)
                uselocale(own);
            FcInit();
            if (own) {
                uselocale(LC_GLOBAL_LOCALE);
                freelocale(own);
            }
        });
    } catch (const std::system_error&) {
    }
#endif
}

void FontSetUp::wait()
{
    if (reader_.joinable())
        reader_.join();
}

} // namespace kivra
