// SPDX-License-Identifier: MIT
// The program's desktop id on the session bus, and Activate.
#include "platform/oneinstance.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QWidget>

namespace kivra {

namespace {

// The part of org.freedesktop.Application a single window needs.
class ApplicationAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(OneInstance* instance) : QDBusAbstractAdaptor(instance), instance_(instance) {}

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
    : QObject(parent), desktopId_(std::move(desktopId)), path_(pathOf(desktopId_))
{
}

bool OneInstance::handedOver()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    new ApplicationAdaptor(this);
    bus.registerObject(path_, this);
    if (bus.registerService(desktopId_))
        return false;
    // Held by an earlier start: it comes to the front, and this one ends.
    QDBusMessage call = QDBusMessage::createMethodCall(desktopId_, path_, QStringLiteral("org.freedesktop.Application"),
                                                       QStringLiteral("Activate"));
    call << QVariantMap();
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    bus.unregisterObject(path_);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void OneInstance::serve(QWidget& window)
{
    window_ = &window;
}

void OneInstance::activate()
{
    if (!window_)
        return;
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace kivra

#include "oneinstance.moc"
