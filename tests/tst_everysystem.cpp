// SPDX-License-Identifier: MIT
// What must come out the same on Linux and on Windows, built for both and run on
// both (under Wine for Windows): the number boxes' rule, the font every control gets,
// and every text fitting its place.
#include "numberrules.h"
#include "platform/fontengine.h"
#include "platform/fonts.h"
#include "textfit.h"
#include "widgets/numberboxtext.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"
#include "windowtesting.h"

#include <QApplication>
#include <QFontInfo>
#include <QtTest/QTest>

#ifdef KIVRA_HAVE_ICU
#include "defaultignorable.h"

#include <unicode/uchar.h>
#endif

using namespace kivra;

namespace {

// The families a control may be drawn in: the one it names, or the look-alike the
// windows were laid out in.
QStringList allowedFamilies(const Control& control)
{
    if (control.flags & TitleFont)
        return {QStringLiteral("Arial Black"), QStringLiteral("Lato Black")};
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")};
}

template <class W>
void checkFontsAndFit(std::span<const Control> table)
{
    Harness<W> t;
    t.showActive();
    for (const Control& control : table) {
        auto* widget = t.window.template findChild<QWidget*>(QString::fromLatin1(control.name));
        if (!widget || widget->isHidden() || control.kind == Kind::Picture)
            continue;
        const QByteArray name = widget->objectName().toLatin1();
        const QString family = QFontInfo(widget->font()).family();
        qInfo("%s: %s", name.constData(), qPrintable(family));
        QVERIFY2(allowedFamilies(control).contains(family), name + " is drawn in " + family.toUtf8());
        const QString cut = cutOffText(*widget);
        QVERIFY2(cut.isEmpty(), name + ": " + cut.toUtf8());
    }
}

} // namespace

class TestEverySystem : public QObject {
    Q_OBJECT

private slots:
    // Folded as a box folds what comes without a key press, and cut to its two places.
    void numberRule_data()
    {
        QTest::addColumn<int>("row");
        const auto rows = numberRuleRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            QTest::addRow("%s", rows[i].name.c_str()) << int(i);
    }
    void numberRule()
    {
        QFETCH(int, row);
        const RuleRow rule = numberRuleRows()[static_cast<std::size_t>(row)];
        const std::optional<QString> folded = foldNumberText(rule.text);
        QCOMPARE(!folded.has_value(), rule.refused);
        if (folded)
            QCOMPARE(folded->left(2), rule.shown);
    }

#ifdef KIVRA_HAVE_ICU
    // Windows reads the property from a table the build makes of Unicode's data: it
    // must say of every code point what ICU says on Linux, whichever Unicode each is of
    // (the property changes seldom between versions).
    void drawnAsNothingAsIcuHasIt()
    {
        for (char32_t c = 0; c <= 0x10FFFF; ++c)
            if (inDefaultIgnorableTable(c) != bool(u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)))
                QFAIL(qPrintable(
                    QStringLiteral("U+%1 (the table is of Unicode %2, ICU's %3)")
                        .arg(uint(c), 4, 16, QLatin1Char('0'))
                        .arg(QLatin1String(kDefaultIgnorableUnicodeVersion), QLatin1String(U_UNICODE_VERSION))));
    }
#endif

    void toolsFontsAndFit()
    {
        checkFontsAndFit<ToolsWindow>(ToolsWindow::table());
    }
    void checkerFontsAndFit()
    {
        checkFontsAndFit<CheckerWindow>(CheckerWindow::table());
    }
};

// The application as the programs start theirs: with the font engine they choose.
int main(int argc, char* argv[])
{
    kivra::chooseFontEngine();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true); // as QTEST_MAIN has it
    TestEverySystem test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_everysystem.moc"
