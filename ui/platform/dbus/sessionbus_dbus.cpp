// SPDX-License-Identifier: MIT
// The session bus, asked by a child process: one that never answers holds only the child.
#include "platform/sessionbus.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kivra {

void setAsideDeafSessionBus(const char* programName)
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address)
        return; // none named: Qt finds none, or the one the desktop would start
    int done[2];
    if (::pipe(done) != 0)
        return;
    // Nothing else runs in this process yet, so the child may use Qt.
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(done[0]);
        ::close(done[1]);
        return;
    }
    if (child == 0) {
        ::close(done[0]);
        int argc = 1;
        char name[] = "kivra-bus-check";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        const char answered = QDBusConnection::sessionBus().isConnected() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = ::write(done[1], &answered, 1);
        ::_exit(0);
    }
    ::close(done[1]);
    pollfd wait{done[0], POLLIN, 0};
    int ready;
    do
        ready = ::poll(&wait, 1, kSessionBusAnswerMs);
    while (ready < 0 && errno == EINTR);
    ::close(done[0]);
    if (ready == 0) {
        ::kill(child, SIGKILL);
        std::fprintf(stderr, "%s: the session bus %s did not answer within %d s: starting without it\n", programName,
                     address, kSessionBusAnswerMs / 1000);
        // Not unset: without an address the bus library would try to start a bus of its own.
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) { }
}

} // namespace kivra
