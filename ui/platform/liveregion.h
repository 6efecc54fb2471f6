// SPDX-License-Identifier: MIT
// What a command did, told to a Windows screen reader: Qt's bridge to UI Automation
// (6.4) gives no element a live setting and raises no event for a changed name, so
// the window gets a live region of its own: a child window of no size, whose one
// UI Automation element is named by the latest message and is "polite", and which
// raises the live region changed event on each message. Elsewhere it does nothing.
// A live region and not a notification (UiaRaiseNotificationEvent): Wine's
// notification does nothing, so only a live region can be tested, and a screen
// reader told both would speak each message twice.
#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace kivra {

class LiveRegion {
public:
    explicit LiveRegion(QWidget& window);
    ~LiveRegion();
    LiveRegion(const LiveRegion&) = delete;
    LiveRegion& operator=(const LiveRegion&) = delete;

    void tell(const QString& message);

private:
    struct Native;
    QWidget& window_;
    std::unique_ptr<Native> native_;
};

} // namespace kivra
