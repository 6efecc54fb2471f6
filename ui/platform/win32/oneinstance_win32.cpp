// SPDX-License-Identifier: MIT
// One instance on Windows: a mutex named after the desktop id, owned by the running
// start, and the handle of its window in shared memory of the same name. A later
// start posts the window a message of the program's own, and the first start brings
// its window to the front itself, as Activate does on Linux.
#include "platform/oneinstance.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <atomic>
#include <cstdint>

#include <windows.h>

namespace kivra {

namespace {

// How often a later start looks again while the first one has no window yet.
constexpr DWORD kLookAgainMs = 100;

struct SharedWindow {
    std::atomic<std::uint64_t> handle;  // the HWND, 0 until the window is shown
    std::atomic<std::uint32_t> process; // whose it is, to let it take the foreground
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

// Wine says so through an export of its ntdll that Windows' has not.
bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Names within this user's session: "Local\org.example.kivra.tools.window".
std::wstring localName(const QString& desktopId, const char* suffix)
{
    return (QStringLiteral("Local\\") + desktopId + QLatin1String(suffix)).toStdWString();
}

// The message a later start posts: "org.example.kivra.tools.activate".
UINT activateMessage(const QString& desktopId)
{
    return RegisterWindowMessageW((desktopId + QLatin1String(".activate")).toStdWString().c_str());
}

// Writes the window's handle once it is shown, when Qt has made it, and answers the
// later starts' message.
class ShownWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    ShownWatch(QWidget& window, SharedWindow* shared, UINT message, OneInstance& instance)
        : QObject(&window)
        , window_(window)
        , shared_(shared)
        , message_(message)
        , instance_(instance)
    {
        window.installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ShownWatch() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            shared_->process.store(GetCurrentProcessId());
            shared_->handle.store(static_cast<std::uint64_t>(window_.winId()));
            window_.removeEventFilter(this);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG" || static_cast<const MSG*>(message)->message != message_)
            return false;
        instance_.activate();
        return true;
    }

private:
    QWidget& window_;
    SharedWindow* shared_;
    UINT message_;
    OneInstance& instance_;
};

} // namespace

OneInstance::OneInstance(QString desktopId, QObject* parent)
    : QObject(parent)
    , desktopId_(std::move(desktopId))
{ }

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
        // Posted, not sent: a first start that hangs cannot hang this one. The user
        // started this one, so it may hand the foreground on to the first.
        if (window && IsWindow(window)) {
            AllowSetForegroundWindow(held->shared->process.load());
            if (PostMessageW(window, activateMessage(desktopId_), 0, 0))
                return true;
        }
    }
}

void OneInstance::serve(QWidget& window)
{
    window_ = &window;
    if (auto* held = static_cast<Held*>(held_.get()); held && held->shared)
        new ShownWatch(window, held->shared, activateMessage(desktopId_), *this);
}

void OneInstance::activate()
{
    if (!window_)
        return;
    const auto handle = reinterpret_cast<HWND>(window_->winId());
    if (IsIconic(handle)) {
        ShowWindow(handle, SW_RESTORE);
    } else if (underWine()) {
        // Wine lets its X window manager minimise a window that has no minimise
        // button without telling Windows, so Windows has it shown. A minimise that
        // Windows hears of, and then a restore, bring it back from the X side too.
        ShowWindow(handle, SW_SHOWMINNOACTIVE);
        ShowWindow(handle, SW_RESTORE);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace kivra
