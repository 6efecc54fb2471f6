// SPDX-License-Identifier: MIT
#include "qtservices.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace kivra {

QString QtMessageService::displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void QtMessageService::warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, displayText(text), QMessageBox::Ok, parent);
    box.exec();
}

bool QtMessageService::ask(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, displayText(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void DesktopUrlOpener::open(const QUrl& url)
{
    // A failure to open is deliberately silent: the window stays as it was.
    (void)QDesktopServices::openUrl(url);
}

} // namespace kivra
