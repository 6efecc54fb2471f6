// SPDX-License-Identifier: MIT
// Windows lacks the look-alikes: they come in the fonts folder beside the program.
// Qt reads the system's fonts itself.
#include "platform/systemfonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLatin1String>

namespace kivra {

QString loadBundledFamily(const char* file)
{
    const int id = QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() + QLatin1String("/fonts/")
                                                     + QLatin1String(file));
    if (id < 0 || QFontDatabase::applicationFontFamilies(id).isEmpty())
        return {};
    return QFontDatabase::applicationFontFamilies(id).constFirst();
}

std::thread startReadingFontConfiguration()
{
    return {};
}

} // namespace kivra
