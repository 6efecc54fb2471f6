// SPDX-License-Identifier: MIT
// The real message boxes and the desktop's opener.
#include "platform/qtservices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSet>
#include <QTimer>
#include <QUrl>

namespace kivra {

namespace {

// While a box is up, a key that was already held when it opened answers nothing
// until it has been let go: a key held on "Clear List" would otherwise answer the
// question with its first repeat, before anyone read it. Every other press answers.
//
// Where the system tells which keys are down (Windows), that decides: the toolkit's
// auto-repeat flag is wrong there whenever a release went astray (Wine loses the
// release of a key whose press closed a window, and calls the next press of it a
// repeat), while the system's own state had the key up. Elsewhere the flag is right:
// a repeat of a key not pressed since the box opened is the held one.
class HeldKeys final : public QObject {
public:
    HeldKeys(QMessageBox* box, KeysDownReader keysDown)
        : QObject(box)
        , keysDown_(keysDown)
    {
        QCoreApplication::instance()->installEventFilter(this);
        if (keysDown_)
            held_ = keysDown_();
        if (held_ && held_->any()) {
            // A release can go astray too: the system's state says when the key is up.
            connect(&lookAgain_, &QTimer::timeout, this, &HeldKeys::forgetReleased);
            lookAgain_.start(kLookAgainMs);
        }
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
        if (held_) {
            const quint32 native = key->nativeVirtualKey();
            if (native >= held_->size() || !held_->test(native))
                return false;
            // Qt gives each repeat a release of its own, flagged as a repeat.
            if (type == QEvent::KeyRelease && !key->isAutoRepeat()) {
                held_->reset(native);
                return false;
            }
        } else if (!key->isAutoRepeat()) {
            if (type == QEvent::KeyPress)
                pressed_.insert(key->key());
            return false;
        } else if (pressed_.contains(key->key())) {
            return false;
        }
        // Taken here: an accepted override keeps a shortcut from firing too.
        event->accept();
        return true;
    }

private:
    void forgetReleased()
    {
        if (const std::optional<KeysDown> now = keysDown_())
            *held_ &= *now;
        if (held_->none())
            lookAgain_.stop();
    }

    static constexpr int kLookAgainMs = 50;
    KeysDownReader keysDown_;
    std::optional<KeysDown> held_; // what the system said was down, until seen up
    QSet<int> pressed_;            // where it says nothing: keys pressed since the opening
    QTimer lookAgain_;
};

std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons, KeysDownReader keysDown)
{
    auto box = std::make_unique<QMessageBox>(icon, title, QtMessageService::displayText(text), buttons, parent);
    // A box sized to its text alone is narrower than its title: "error: no letters"
    // would show as "Kivra Too…" in the title bar. A row as wide as the title needs
    // keeps the box at least that wide; the box still grows for a longer text.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(
            new QSpacerItem(QtMessageService::widthForTitle(title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, grid->columnCount());
    new HeldKeys(box.get(), keysDown);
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

namespace {

std::unique_ptr<QMessageBox> warningBox(QWidget* parent, const QString& title, const QString& text,
                                        KeysDownReader keysDown)
{
    return makeBox(QMessageBox::NoIcon, parent, title, text, QMessageBox::Ok, keysDown);
}

std::unique_ptr<QMessageBox> questionBox(QWidget* parent, const QString& title, const QString& text,
                                         KeysDownReader keysDown)
{
    auto box = makeBox(QMessageBox::Question, parent, title, text, QMessageBox::Yes | QMessageBox::No, keysDown);
    box->setDefaultButton(QMessageBox::No);
    return box;
}

} // namespace

std::unique_ptr<QMessageBox> QtMessageService::warning(QWidget* parent, const QString& title, const QString& text)
{
    return warningBox(parent, title, text, systemKeysDown);
}

std::unique_ptr<QMessageBox> QtMessageService::question(QWidget* parent, const QString& title, const QString& text)
{
    return questionBox(parent, title, text, systemKeysDown);
}

void QtMessageService::warn(QWidget* parent, const QString& title, const QString& text)
{
    warningBox(parent, title, text, keysDown_)->exec();
}

bool QtMessageService::ask(QWidget* parent, const QString& title, const QString& text)
{
    return questionBox(parent, title, text, keysDown_)->exec() == QMessageBox::Yes;
}

void DesktopUrlOpener::open(const QUrl& url)
{
    // A failure to open is deliberately silent: the window stays as it was.
    (void)QDesktopServices::openUrl(url);
}

} // namespace kivra
