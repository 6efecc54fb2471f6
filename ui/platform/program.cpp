// SPDX-License-Identifier: MIT
// A program's start: a display that cannot be opened, said in one line.
#include "platform/program.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kivra {

namespace {

std::string startedAs;
std::vector<QByteArray> held;

// The variable that names the display Qt was to open.
QByteArray displayVariable()
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() && qgetenv("XDG_SESSION_TYPE") == "wayland" && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        platform = "wayland";
    return platform.startsWith("wayland") ? QByteArrayLiteral("WAYLAND_DISPLAY") : QByteArrayLiteral("DISPLAY");
}

void whileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        held.push_back(qFormatLogMessage(type, context, message).toLocal8Bit());
        return;
    }
    // Qt's own words here are a list of plugins and a hint to reinstall, and then an
    // abort: what went wrong is the display.
    const QByteArray variable = displayVariable();
    const QByteArray value = qgetenv(variable.constData());
    const bool noPlugin = std::any_of(held.begin(), held.end(), [](const QByteArray& line) {
        return line.contains("Could not find the Qt platform plugin");
    });
    if (noPlugin)
        std::fprintf(stderr,
                     "%s: no display could be opened: Qt has no platform plugin \"%s\" here (QT_QPA_PLATFORM)\n",
                     startedAs.c_str(), qgetenv("QT_QPA_PLATFORM").constData());
    else if (value.isEmpty())
        std::fprintf(stderr, "%s: no display could be opened: %s is not set\n", startedAs.c_str(),
                     variable.constData());
    else
        std::fprintf(stderr, "%s: no display could be opened: %s=%s cannot be reached\n", startedAs.c_str(),
                     variable.constData(), value.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

StartingGuard::StartingGuard(const char* argv0)
{
    const std::string path = argv0 ? argv0 : "";
    startedAs = path.substr(path.find_last_of('/') + 1);
    previous_ = qInstallMessageHandler(whileStarting);
}

const char* StartingGuard::programName() const
{
    return startedAs.c_str();
}

StartingGuard::~StartingGuard()
{
    qInstallMessageHandler(previous_);
    // What Qt said while starting, now that it started after all.
    for (const QByteArray& line : held)
        std::fprintf(stderr, "%s\n", line.constData());
    held.clear();
}

} // namespace kivra
