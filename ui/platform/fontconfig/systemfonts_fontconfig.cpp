// SPDX-License-Identifier: MIT
// fontconfig's configuration, read on a thread of its own; the look-alikes come
// installed with the program.
#include "platform/systemfonts.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

#include <clocale>
#include <locale.h>

namespace kivra {

QString loadBundledFamily(const char*)
{
    return {};
}

std::thread startReadingFontConfiguration()
{
    try {
        return std::thread([] {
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
        return {};
    }
}

} // namespace kivra
