// SPDX-License-Identifier: MIT
// One instance on Windows: a mutex named after the desktop id, owned by the running
// start, and the handle of its window in shared memory of the same name.
#include "platform/oneinstance.h"

#include <QEvent>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <cstdint>

#include <windows.h>

namespace kivra {

namespace {

// How often a later start looks again while the first one has no window yet.
constexpr DWORD kLookAgainMs = 100;

struct SharedWindow {
    std::atomic<std::uint64_t> handle; // the HWND, 0 until the window is shown
};

// The mutex and the mapping, closed when the program ends (Windows closes them at
// exit too, and hands an owned mutex on as abandoned).
struct Held {
    HANDLE mutex = nullptr;
    HANDLE mapping = nullptr;
    SharedWindow* shared = nullptr;
    ~Held()
    {
        if (shared)
            UnmapViewOfFile(shared);
        if (mapping)
            CloseHandle(mapping);
        if (mutex)
            CloseHandle(mutex);
    }
};

// Names within this user's session: "Local\org.example.kivra.tools.window".
std::wstring localName(const QString& desktopId, const char* suffix)
{
    return (QStringLiteral("Local\\") + desktopId + QLatin1String(suffix)).toStdWString();
}

// Writes the window's handle once it is shown, when Qt has made it.
class ShownWatch final : public QObject {
public:
    ShownWatch(QWidget& window, SharedWindow* shared) : QObject(&window), window_(window), shared_(shared)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            shared_->handle.store(static_cast<std::uint64_t>(window_.winId()));
            window_.removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget& window_;
    SharedWindow* shared_;
};

// Brings another program's window to the front, un-minimised, without waiting on it:
// a first start that hangs cannot hang this one.
void bringToFront(HWND window)
{
    if (IsIconic(window))
        ShowWindowAsync(window, SW_RESTORE);
    else
        ShowWindowAsync(window, SW_SHOW);
    // A program the user just started may hand the foreground on.
    SetForegroundWindow(window);
}

} // namespace

OneInstance::OneInstance(QString desktopId, QObject* parent)
    : QObject(parent), desktopId_(std::move(desktopId))
{
}

bool OneInstance::handedOver()
{
    auto held = std::make_shared<Held>();
    held->mutex = CreateMutexW(nullptr, FALSE, localName(desktopId_, ".instance").c_str());
    held->mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SharedWindow),
                                       localName(desktopId_, ".window").c_str());
    if (!held->mutex || !held->mapping)
        return false; // as without a session bus on Linux: this start opens its window
    // A new mapping is zeroed by the system, which is an atomic holding 0.
    held->shared = static_cast<SharedWindow*>(MapViewOfFile(held->mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!held->shared)
        return false;
    for (;;) {
        const DWORD waited = WaitForSingleObject(held->mutex, kLookAgainMs);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
            // This start is the one, now or since the earlier one ended.
            held->shared->handle.store(0);
            held_ = held;
            return false;
        }
        if (waited != WAIT_TIMEOUT)
            return false;
        const auto window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(held->shared->handle.load()));
        if (window && IsWindow(window)) {
            bringToFront(window);
            return true;
        }
    }
}

void OneInstance::serve(QWidget& window)
{
    window_ = &window;
    if (auto* held = static_cast<Held*>(held_.get()); held && held->shared)
        new ShownWatch(window, held->shared);
}

void OneInstance::activate()
{
    if (!window_)
        return;
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace kivra
