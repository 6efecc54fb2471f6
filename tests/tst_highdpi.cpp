// SPDX-License-Identifier: MIT
// Both windows at twice the pixel density: every control exactly twice its logical
// place and size, and no text cut off. Runs with QT_SCALE_FACTOR=2.
#include "checkerwindow.h"
#include "toolswindow.h"
#include "windowtesting.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QTest>

using namespace kivra;

namespace {

// Whether the control's text fits inside it, as its style lays the text out.
QString cutOffText(QWidget& widget)
{
    const QFontMetrics metrics = widget.fontMetrics();
    if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        if (metrics.horizontalAdvance(text) > contents.width() || metrics.height() > contents.height())
            return text;
    } else if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
        if (metrics.horizontalAdvance(frame->title()) > frame->width())
            return frame->title();
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (label->pixmap().isNull()) {
            const QSize needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                                   : label->sizeHint();
            if (needed.width() > label->width() || needed.height() > label->height())
                return label->text();
            // Nothing reaches past the window's edge either.
            if (label->mapTo(label->window(), QPoint(label->width(), 0)).x() > label->window()->width())
                return label->text();
        }
    } else if (auto* box = qobject_cast<QLineEdit*>(&widget)) {
        const QString widest = box->maxLength() == 2 ? QStringLiteral("49") : box->text();
        const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, nullptr, box);
        if (metrics.horizontalAdvance(widest) > box->width() - 8 || metrics.height() > box->height())
            return widest + QStringLiteral(" in ") + QString::number(contents.width());
    }
    return {};
}

template <class W>
void checkAtDoubleDensity(std::span<const Control> table)
{
    Harness<W> t;
    W& w = t.window;
    t.showActive();
    QCOMPARE(w.devicePixelRatio(), 2.0);
    compareWithTable(w, table); // the logical places and sizes are the table's
    if (QTest::currentTestFailed())
        return;
    const QImage whole = w.grab().toImage();
    QCOMPARE(whole.size(), w.size() * 2);
    for (const Control& control : table) {
        auto* widget = w.template findChild<QWidget*>(QString::fromLatin1(control.name));
        if (!widget || widget->isHidden())
            continue;
        const QByteArray name = widget->objectName().toLatin1();
        const QImage alone = widget->grab().toImage();
        QCOMPARE(alone.size(), widget->size() * 2);
        // Opaque controls show on the window at exactly twice their logical place; the
        // rounded corners, where the background shows through, are left out.
        if (control.kind == Kind::TextBox || control.kind == Kind::Button) {
            const QRect inner = QRect(QPoint(0, 0), alone.size()).adjusted(4, 4, -4, -4);
            const QPoint at = widget->mapTo(&w, QPoint(0, 0)) * 2;
            QVERIFY2(whole.copy(inner.translated(at)) == alone.copy(inner).convertToFormat(whole.format()), name);
        }
        const QString cut = cutOffText(*widget);
        QVERIFY2(cut.isEmpty(), name + ": " + cut.toUtf8());
    }
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void tools() { checkAtDoubleDensity<ToolsWindow>(ToolsWindow::table()); }
    void checker() { checkAtDoubleDensity<CheckerWindow>(CheckerWindow::table()); }
};

KIVRA_WIDGET_TEST_MAIN(TestHighDpi)

#include "tst_highdpi.moc"
