// SPDX-License-Identifier: MIT
// The program's desktop id on the session bus, and Activate.
#include "platform/oneinstance.h"

#include "platform/pinnedwindow.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QThread>
#include <QWidget>

namespace kivra {

namespace {

// How long an earlier start has to answer before it is asked again.
constexpr int kAnswerMs = 1000;

// The part of org.freedesktop.Application a single window needs.
class ApplicationAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(OneInstance* instance)
        : QDBusAbstractAdaptor(instance)
        , instance_(instance)
    { }

public slots:
    void Activate(const QVariantMap&) { instance_->activate(); }

private:
    OneInstance* instance_;
};

// "org.example.kivra.tools" is served at /org/example/kivra/tools.
QString pathOf(const QString& desktopId)
{
    return QLatin1Char('/') + QString(desktopId).replace(QLatin1Char('.'), QLatin1Char('/'));
}

} // namespace

OneInstance::OneInstance(QString desktopId, QObject* parent)
    : QObject(parent)
    , desktopId_(std::move(desktopId))
    , path_(pathOf(desktopId_))
{ }

bool OneInstance::handedOver()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    new ApplicationAdaptor(this);
    bus.registerObject(path_, this);
    // In the queue behind an earlier start, if there is one: the bus hands the name on
    // to this start the moment that one ends, so there is never a second owner.
    QDBusConnectionInterface* names = bus.interface();
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> registered = names->registerService(
        desktopId_, QDBusConnectionInterface::QueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!registered.isValid() || registered.value() == QDBusConnectionInterface::ServiceRegistered)
        return false; // this start's name, or a bus that does not answer: as no bus
    // Held by an earlier start: it comes to the front, and this one ends. One that does
    // not answer (stopped, or busy) is asked again each second, until it answers or
    // ends and the name comes here: this start opens no window beside it meanwhile.
    QDBusMessage call = QDBusMessage::createMethodCall(desktopId_, path_, QStringLiteral("org.freedesktop.Application"),
                                                       QStringLiteral("Activate"));
    call << QVariantMap();
    for (;;) {
        const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerMs);
        const QDBusReply<QString> owner = names->serviceOwner(desktopId_);
        if (!owner.isValid() && owner.error().name() != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            return false; // the bus itself stopped answering
        const bool ours = owner.isValid() && owner.value() == bus.baseService();
        if (ours)
            return false;
        if (reply.type() == QDBusMessage::ReplyMessage) {
            names->unregisterService(desktopId_); // out of the queue
            bus.unregisterObject(path_);
            return true;
        }
        // An answer that came at once (the name between owners): not at once again.
        if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply"))
            QThread::msleep(kAnswerMs / 10);
    }
}

void OneInstance::serve(QWidget& window)
{
    window_ = &window;
}

void OneInstance::activate()
{
    if (!window_)
        return;
    // Un-minimised first, as desktop programs do: raising or activating a minimised
    // window leaves it minimised under openbox. Qt asks for the focus with the
    // _NET_ACTIVE_WINDOW request that window managers honour; where the window is on
    // another workspace, it comes to this one first (Qt asks for the focus once the
    // window manager has mapped it here).
    bringToCurrentDesktop(*window_);
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace kivra

#include "oneinstance_dbus.moc"
