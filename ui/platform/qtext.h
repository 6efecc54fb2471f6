// SPDX-License-Identifier: MIT
// The one bridge between Qt's text and the core's, which is UTF-8 in std::string.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kivra {

[[nodiscard]] inline QString toQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

[[nodiscard]] inline std::string toCore(const QString& text)
{
    return text.toStdString();
}

} // namespace kivra
