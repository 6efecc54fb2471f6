// SPDX-License-Identifier: MIT
// A window declared as a table of its controls, and the one builder of such tables.
#pragma once

#include <QHash>
#include <QString>

#include <span>
#include <vector>

class QObject;
class QWidget;

namespace kivra {

enum class Kind { Label, Link, TextBox, Button, ListBox, Frame, Picture, Timer };

// Settings of a control, or-ed together in the table's last column.
enum Flag : unsigned {
    NoFlags = 0,
    Hidden = 1u << 0,
    Locked = 1u << 1,    // read-only, but focusable and selectable
    Disabled = 1u << 2,  // for the window's whole life
    MaxTwo = 1u << 3,    // characters
    AutoSize = 1u << 4,  // a label sized to its text
    Opaque = 1u << 5,    // a label filled with the button-face colour
    WrapCut = 1u << 6,   // fixed size, wraps at word boundaries, cuts off the rest
    WrapGrow = 1u << 7,  // keeps its width, wraps, and grows in height to fit
    TitleFont = 1u << 8, // "Arial Black" 24 points bold
    ButtonText = 1u << 9,
    Grey = 1u << 10,    // (128, 128, 128)
    Beneath = 1u << 11, // its siblings: the title's shadow
};

inline constexpr int kNoTab = -1;

// One row of a window's table. Places and sizes are in twips (1/1440 inch) from the
// container's top-left corner, caption strip included. A list box's text holds its
// initial lines, one per line; a picture's its resource; a timer's its interval in ms.
struct Control {
    const char* name;
    Kind kind;
    const char* container; // "" for the window itself
    const char* text;
    int left, top, width, height;
    int tab; // tab position, kNoTab for none
    unsigned flags;
};

// Twips to Qt's device-independent pixels: 15 to the pixel at 96 dots per inch.
[[nodiscard]] constexpr int twipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

// The controls of one window, found by name.
class ControlSet {
public:
    // The control of that name, or null.
    [[nodiscard]] QObject* find(const QString& name) const { return objects_.value(name); }

    // The control of that name, of that kind: a name the table lacks, or a control of
    // another kind, is a fault of the program, and throws std::out_of_range saying so
    // in every build, rather than leave a null pointer to be met later.
    template <class T>
    [[nodiscard]] T* get(const char* name) const
    {
        QObject* found = find(QString::fromLatin1(name));
        T* control = qobject_cast<T*>(found);
        if (!control)
            throwNoSuchControl(name, T::staticMetaObject.className(), found);
        return control;
    }

    // The controls that Tab visits, in order.
    [[nodiscard]] const std::vector<QWidget*>& tabCycle() const { return tabCycle_; }

private:
    [[noreturn]] static void throwNoSuchControl(const char* name, const char* kind, const QObject* found);

    friend ControlSet buildControls(QWidget& window, std::span<const Control> table);
    QHash<QString, QObject*> objects_;
    std::vector<QWidget*> tabCycle_;
};

// Creates every control of the table on the window, in table order (a frame before
// what it holds), and chains the tab order by tab position.
ControlSet buildControls(QWidget& window, std::span<const Control> table);

} // namespace kivra
