// SPDX-License-Identifier: MIT
// What a command did, told to a screen reader without moving the focus: a
// notification that nothing on screen shows (it has no size and paints nothing).
// Each new message is told as showing it again, which screen readers such as Orca speak;
// on Windows through a live region (platform/liveregion.h).
#pragma once

#include "platform/liveregion.h"

#include <QString>
#include <QWidget>

namespace kivra {

class Announcer final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString message READ message)

public:
    explicit Announcer(QWidget* window);

    void say(const QString& message);
    [[nodiscard]] const QString& message() const { return message_; }

private:
    QString message_;
    LiveRegion liveRegion_;
};

} // namespace kivra
