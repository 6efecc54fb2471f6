// SPDX-License-Identifier: MIT
// Building a window's controls from its table.
#include "windows/controltable.h"

#include "accessibility/accessibility.h"
#include "platform/fonts.h"
#include "platform/qtext.h"
#include "widgets/framebox.h"
#include "widgets/linklabel.h"
#include "widgets/listbox.h"
#include "widgets/lockedbox.h"
#include "widgets/picture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kivra {

namespace {

void setUpLabel(QLabel& label, unsigned flags)
{
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Roles rather than colours, so that the labels follow a change of theme.
    if (flags & Opaque) {
        label.setBackgroundRole(QPalette::Button);
        label.setAutoFillBackground(true);
    }
    if (flags & ButtonText)
        label.setForegroundRole(QPalette::ButtonText);
    if (flags & Grey) {
        // A fixed colour, whatever the theme. The role is named too: a label's text
        // otherwise takes the role that goes with its container's background, the
        // button face's, and the grey set here would never be painted.
        label.setForegroundRole(QPalette::WindowText);
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
        label.setPalette(palette);
    }
    if (flags & TitleFont)
        label.setFont(titleFont());
    if (flags & (WrapCut | WrapGrow))
        label.setWordWrap(true);
}

QWidget* createWidget(const Control& control, QWidget* container)
{
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case Kind::Label:
    case Kind::Link: {
        auto* label = control.kind == Kind::Link ? new LinkLabel(text, container) : new QLabel(container);
        // The title's shadow would have the title read twice. Marked before its text
        // is set: setting it tells screen readers, which fixes what they are given.
        if (control.flags & Beneath)
            keepFromScreenReaders(*label);
        label->setText(text);
        setUpLabel(*label, control.flags);
        return label;
    }
    case Kind::TextBox: {
        QLineEdit* box = control.flags & Locked ? new LockedBox(text, container) : new QLineEdit(text, container);
        if (control.flags & MaxTwo)
            box->setMaxLength(2);
        // Qt's line control tells of its caret the first time it is placed, which for
        // a box made empty is on its first focus, just before the focus: Orca then
        // skipped the focus ("Current Number" said nothing). Placed here, before anyone
        // listens.
        box->setCursorPosition(box->cursorPosition());
        tellFocusAlone(*box);
        return box;
    }
    case Kind::Button: {
        auto* button = new QPushButton(container);
        // A hidden button's press would still work through a screen reader.
        if (control.flags & Hidden)
            keepFromScreenReaders(*button);
        button->setText(text);
        // Return and Enter press the focused button, as Space does, as on the
        // desktop these windows come from.
        button->setAutoDefault(true);
        return button;
    }
    case Kind::ListBox: {
        auto* list = new ListBox(container);
        if (!text.isEmpty())
            for (const QString& line : text.split(QLatin1Char('\n')))
                list->lines().append(toCore(line));
        return list;
    }
    case Kind::Frame: {
        auto* frame = new FrameBox(text, container);
        // Named by its own caption: Qt would name a nested frame after the one around it.
        frame->setAccessibleName(text);
        return frame;
    }
    case Kind::Picture: return new Picture(text, container);
    case Kind::Timer: break;
    }
    return nullptr;
}

void place(QWidget& widget, const Control& control)
{
    widget.move(twipsToPixels(control.left), twipsToPixels(control.top));
    const QSize size(twipsToPixels(control.width), twipsToPixels(control.height));
    if (control.kind == Kind::Picture) {
        // Shown at its own size, never stretched.
        const auto* picture = static_cast<QLabel*>(&widget);
        widget.resize(picture->pixmap().deviceIndependentSize().toSize());
    } else if (control.flags & AutoSize) {
        widget.adjustSize();
    } else if (control.flags & WrapGrow) {
        widget.resize(size.width(), widget.heightForWidth(size.width()));
    } else {
        widget.resize(size);
    }
}

} // namespace

void ControlSet::throwNoSuchControl(const char* name, const char* kind, const QObject* found)
{
    const std::string what = found ? std::string(" is a ") + found->metaObject()->className() + ", not a " + kind
                                   : std::string(" is in no row of the window's table (asked for as a ") + kind + ")";
    throw std::out_of_range("ControlSet::get: the control \"" + std::string(name) + "\"" + what);
}

ControlSet buildControls(QWidget& window, std::span<const Control> table)
{
    ControlSet set;
    std::vector<std::pair<int, QWidget*>> tabbed;
    std::vector<QWidget*> beneath;

    for (const Control& control : table) {
        const QString name = QString::fromLatin1(control.name);
        QWidget* container = &window;
        if (*control.container)
            container = set.get<QGroupBox>(control.container);

        if (control.kind == Kind::Timer) {
            auto* timer = new QTimer(&window);
            timer->setObjectName(name);
            timer->setInterval(QString::fromLatin1(control.text).toInt());
            set.objects_.insert(name, timer);
            continue;
        }

        QWidget* widget = createWidget(control, container);
        widget->setObjectName(name);
        widget->setEnabled(!(control.flags & Disabled));
        if (control.flags & Hidden) {
            widget->setVisible(false);
            widget->setFocusPolicy(Qt::NoFocus); // nor offered to screen readers as a stop
        }
        if (control.kind == Kind::Label || control.kind == Kind::Link || control.kind == Kind::Frame
            || control.kind == Kind::Picture)
            widget->setFocusPolicy(Qt::NoFocus);
        place(*widget, control);
        if (control.flags & Beneath)
            beneath.push_back(widget);
        set.objects_.insert(name, widget);
        if (control.tab != kNoTab && (widget->focusPolicy() & Qt::TabFocus) && !(control.flags & (Hidden | Disabled)))
            tabbed.emplace_back(control.tab, widget);
    }

    for (QWidget* widget : beneath)
        widget->lower();

    std::stable_sort(tabbed.begin(), tabbed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [tab, widget] : tabbed)
        set.tabCycle_.push_back(widget);
    for (std::size_t i = 1; i < set.tabCycle_.size(); ++i)
        QWidget::setTabOrder(set.tabCycle_[i - 1], set.tabCycle_[i]);
    return set;
}

} // namespace kivra
