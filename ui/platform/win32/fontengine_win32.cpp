// SPDX-License-Identifier: MIT
// Windows draws the windows' text through GDI, as Qt 6.4 does: from 6.8 on Qt draws it
// through DirectWrite unless told otherwise, which measures the same fonts wider, so
// that labels sized for GDI cut their last letters ("This weeks numb"), and names the
// title's font by its family ("Lato") where GDI names the face ("Lato Black").
#include "platform/fontengine.h"

#include <QByteArray>
#include <QtGlobal>

namespace kivra {

void chooseFontEngine()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // A platform the user asks for is left as asked.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=gdi");
#endif
}

} // namespace kivra
