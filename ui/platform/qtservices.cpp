// SPDX-License-Identifier: MIT
// The real message boxes and the desktop's opener.
#include "platform/qtservices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSet>
#include <QUrl>

namespace kivra {

namespace {

// While a box is up, auto-repeats of a key that was already held when it opened
// answer nothing: a key held on "Clear List" would otherwise answer the question
// with its first repeat, before anyone read it. A fresh press of a key answers as
// always, and so does a "repeat" that comes long after the box opened or after the
// key's last repeat: a keyboard repeats within a second (the longest delay Windows
// and X11 offer), so that one is a press whose release the system lost (Wine loses
// the release of a key whose press closed a window, and calls every later press of
// it a repeat).
class HeldKeys final : public QObject {
public:
    explicit HeldKeys(QMessageBox* box) : QObject(box)
    {
        QCoreApplication::instance()->installEventFilter(this);
        sinceOpened_.start();
    }
    ~HeldKeys() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            if (type == QEvent::KeyPress)
                fresh_.insert(key->key());
            return false;
        }
        if (fresh_.contains(key->key()))
            return false;
        const qint64 now = sinceOpened_.elapsed();
        qint64& last = lastRepeat_[key->key()]; // 0, the box's opening, before the first
        if (now - last > kLongestRepeatGapMs) {
            fresh_.insert(key->key());
            return false;
        }
        last = now;
        // Taken here: an accepted override keeps a shortcut from firing too.
        event->accept();
        return true;
    }

private:
    static constexpr qint64 kLongestRepeatGapMs = 1500;
    QSet<int> fresh_;
    QHash<int, qint64> lastRepeat_;
    QElapsedTimer sinceOpened_;
};

std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                     const QString& text, QMessageBox::StandardButtons buttons)
{
    auto box = std::make_unique<QMessageBox>(icon, title, QtMessageService::displayText(text), buttons, parent);
    // A box sized to its text alone is narrower than its title: "error: no letters"
    // would show as "Kivra Too…" in the title bar. A row as wide as the title needs
    // keeps the box at least that wide; the box still grows for a longer text.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(QtMessageService::widthForTitle(title), 0, QSizePolicy::Fixed,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    new HeldKeys(box.get());
    return box;
}

} // namespace

QString QtMessageService::displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

int QtMessageService::widthForTitle(const QString& title)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Title bars are about the font's height and half as much again; their buttons
    // and the icon are square. Three buttons, the icon and a margin each side.
    const int bar = metrics.height() * 3 / 2;
    return metrics.horizontalAdvance(title) + 5 * bar + 2 * metrics.height();
}

std::unique_ptr<QMessageBox> QtMessageService::warning(QWidget* parent, const QString& title, const QString& text)
{
    return makeBox(QMessageBox::NoIcon, parent, title, text, QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> QtMessageService::question(QWidget* parent, const QString& title, const QString& text)
{
    auto box = makeBox(QMessageBox::Question, parent, title, text, QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    return box;
}

void QtMessageService::warn(QWidget* parent, const QString& title, const QString& text)
{
    warning(parent, title, text)->exec();
}

bool QtMessageService::ask(QWidget* parent, const QString& title, const QString& text)
{
    return question(parent, title, text)->exec() == QMessageBox::Yes;
}

void DesktopUrlOpener::open(const QUrl& url)
{
    // A failure to open is deliberately silent: the window stays as it was.
    (void)QDesktopServices::openUrl(url);
}

} // namespace kivra
