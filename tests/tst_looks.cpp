// SPDX-License-Identifier: MIT
// What the windows paint, pixel for pixel: each window in named states, and each
// message box, compared with a reference picture kept in tests/reference/. Runs at
// the scale factor of QT_SCALE_FACTOR (1, 1.5 and 2 offscreen) and once on a real X
// server, where the picture is read back from the server itself.
//
// On a mismatch the picture got, the reference and a difference picture (changed
// pixels in red over a faded reference) go to looks-failures/ in the working folder.
// KIVRA_WRITE_REFERENCES=1 writes the pictures got as the new references instead
// (./kivra-dev pictures), with the names and checksums of the font files they were
// drawn with and the Debian package of each (which the set-up installs): on a machine
// whose fonts differ the suite skips rather than fail on anti-aliasing, and CTest
// shows it as skipped.
#include "platform/fonts.h"
#include "platform/qtservices.h"
#include "widgets/numberkeyfilter.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"
#include "picturecompare.h"
#include "windowtesting.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStyleFactory>
#include <QtTest/QTest>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <functional>
#include <memory>

using namespace kivra;

namespace {

const QString kReferences = QStringLiteral(KIVRA_REFERENCE_DIR);

bool writing()
{
    return qEnvironmentVariableIntValue("KIVRA_WRITE_REFERENCES") == 1;
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// "@1x", "@1.5x", "@2x": the scale factor the pictures were drawn at.
QString scaleSuffix()
{
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    return QStringLiteral("@%1x").arg(factor);
}

// The reference of a picture: the X server's own where it differs (its dialog
// buttons carry icons), else the one offscreen.
QString referencePath(const QString& file)
{
    const QString own = kReferences + QStringLiteral("/xcb/") + file;
    return onX11() && QFileInfo::exists(own) ? own : kReferences + QLatin1Char('/') + file;
}

// The file fontconfig gives Qt for the font.
QString fontFile(const QFont& font)
{
    const QFontInfo info(font);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(info.family().toUtf8().constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(info.weight()));
    FcPatternAddInteger(pattern, FC_SLANT, info.italic() ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = QString::fromUtf8(reinterpret_cast<const char*>(path));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// What the pictures depend on beyond this program's code: Qt's version, the host the
// link shows (a setting of the build), and each font the windows and boxes draw
// with, by file name and checksum.
// The Debian package that holds a file, or "(no package)".
QString packageOf(const QString& path)
{
    QProcess dpkg;
    dpkg.start(QStringLiteral("dpkg-query"), {QStringLiteral("--search"), QFileInfo(path).canonicalFilePath()});
    if (!dpkg.waitForFinished(10000) || dpkg.exitCode() != 0)
        return QStringLiteral("(no package)");
    // "fonts-lato: /usr/share/fonts/truetype/lato/Lato-Black.ttf"
    return QString::fromUtf8(dpkg.readAllStandardOutput()).section(QLatin1Char(':'), 0, 0).trimmed();
}

QString fontManifest()
{
    QString manifest
        = QStringLiteral("Qt %1\nlink: %2\n").arg(QString::fromLatin1(qVersion()), QStringLiteral(EXPECTED_HOST));
    const std::pair<const char*, QFont> fonts[] = {
        {"controls", standardFont()},
        {"title", titleFont()},
        {"message boxes", QApplication::font()},
    };
    for (const auto& [use, font] : fonts) {
        const QString path = fontFile(font);
        QFile file(path);
        QByteArray sum = "(unreadable)";
        if (file.open(QIODevice::ReadOnly))
            sum = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        manifest += QStringLiteral("%1: %2 %3 from %4\n")
                        .arg(QLatin1String(use), QFileInfo(path).fileName(), QString::fromLatin1(sum), packageOf(path));
    }
    return manifest;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// A palette such as dark themes have, in which the link's blue would not read.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::BrightText, Qt::white);
    dark.setColor(QPalette::Light, QColor(90, 90, 90));
    dark.setColor(QPalette::Midlight, QColor(70, 70, 70));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(90, 170, 255));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    return dark;
}

// While it stands, the application has the dark palette.
class DarkTheme {
public:
    DarkTheme()
        : original_(QApplication::palette())
    {
        QApplication::setPalette(darkPalette());
    }
    ~DarkTheme() { QApplication::setPalette(original_); }

private:
    QPalette original_;
};

// The window as it is painted, once it is on screen: on X11 read back from the
// server, elsewhere drawn into a picture as the window paints itself.
QImage capture(QWidget& window)
{
    if (!window.isVisible()) {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return {};
    }
    QCoreApplication::processEvents();
    if (onX11()) {
        // Nothing drawn as hovered: a box can open under wherever an earlier state left
        // the pointer, and a button under it draws its icon lighter.
        QCursor::setPos(0, 0);
        const auto hovered = [&window] {
            const auto children = window.findChildren<QWidget*>();
            return std::any_of(children.begin(), children.end(), [](const QWidget* w) { return w->underMouse(); });
        };
        (void)QTest::qWaitFor([&] { return !hovered(); }, 2000);
        window.repaint();
        QApplication::sync();
        QTest::qWait(20);
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QStringList numbered(int count, const std::function<QString(int)>& line)
{
    QStringList lines;
    for (int k = 1; k <= count; ++k)
        lines << line(k);
    return lines;
}

// A ticket line of six different numbers for the k-th line of a list, no two of
// the first 49 alike, so that a picture shows which lines are on show.
QString ticket(int k)
{
    QStringList numbers;
    for (int i = 0; i < 6; ++i)
        numbers << QString::number((k * 17 + i * 8) % 49 + 1);
    return numbers.join(QLatin1Char(' '));
}

QString result(int k)
{
    return ticket(k) + QStringLiteral("   %1 numbers right").arg(3 + k % 4);
}

QImage toolsStart()
{
    Harness<ToolsWindow> t;
    return capture(t.window);
}

// Add, then a Manual Check that finds three numbers right.
QImage toolsAddAndCheck()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    addButton(w)->click();
    const char* winning[] = {"2", "3", "4", "40", "41", "42"};
    for (std::size_t i = 0; i < winningBoxes(w).size(); ++i)
        winningBoxes(w)[i]->setText(QString::fromLatin1(winning[i]));
    manualCheckButton(w)->click();
    return capture(w);
}

void fillLongLists(ToolsWindow& w)
{
    setLines(*ticketList(w), numbered(40, ticket));
    setLines(*resultList(w), numbered(30, result));
}

QImage toolsLongListsAtTheEnd()
{
    Harness<ToolsWindow> t;
    fillLongLists(t.window);
    t.showActive();
    ticketList(t.window)->scrollToBottom();
    resultList(t.window)->scrollToBottom();
    return capture(t.window);
}

QImage toolsLinesSelected()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    setLines(*ticketList(w), numbered(5, ticket));
    setLines(*resultList(w), {result(2), result(4), result(5)});
    ticketList(w)->setListIndex(2);
    resultList(w)->setListIndex(1);
    return capture(w);
}

QImage toolsPick()
{
    Harness<ToolsWindow> t;
    t.random.push(0.0); // one run of the draw
    t.random.pushDrawing({31, 7, 44, 12, 23, 40});
    generateButton(t.window)->click();
    return capture(t.window);
}

QImage toolsDarkStart()
{
    DarkTheme dark;
    Harness<ToolsWindow> t;
    return capture(t.window);
}

QImage toolsDarkLinesSelected()
{
    DarkTheme dark;
    return toolsLinesSelected();
}

QImage checkerStart()
{
    Harness<CheckerWindow> t;
    return capture(t.window);
}

QImage checkerAutoCheck()
{
    Harness<CheckerWindow> t;
    autoCheckButton(t.window)->click();
    return capture(t.window);
}

// A box as the program shows it, over its window.
template <class W>
QImage box(std::unique_ptr<QMessageBox> (*make)(QWidget*, const QString&, const QString&), const QString& text)
{
    Harness<W> t;
    t.showActive();
    const std::unique_ptr<QMessageBox> shown = make(&t.window, t.window.programTitle(), text);
    return capture(*shown);
}

struct State {
    const char* name;
    QImage (*render)();
};

const State kStates[] = {
    {"tools-start", toolsStart},
    {"tools-add-and-check", toolsAddAndCheck},
    {"tools-long-lists-at-the-end", toolsLongListsAtTheEnd},
    {"tools-lines-selected", toolsLinesSelected},
    {"tools-pick", toolsPick},
    {"tools-dark-start", toolsDarkStart},
    {"tools-dark-lines-selected", toolsDarkLinesSelected},
    {"checker-start", checkerStart},
    {"checker-auto-check", checkerAutoCheck},
    {"box-clear-list-question",
     [] { return box<ToolsWindow>(&QtMessageService::question, ToolsWindow::kClearListPrompt); }},
    {"box-no-letters", [] { return box<ToolsWindow>(&QtMessageService::warning, NumberKeyFilter::kRefusal); }},
    {"box-checker-too-big", [] { return box<CheckerWindow>(&QtMessageService::warning, CheckerWindow::kTooBig); }},
};

void compareWithReference(const QImage& got, const QString& name)
{
    QVERIFY2(!got.isNull(), "the window could not be shown");
    const QString file = name + scaleSuffix() + QStringLiteral(".png");
    if (writing()) {
        // On X11 only what differs from the offscreen picture is kept.
        const QString shared = kReferences + QLatin1Char('/') + file;
        const QString own = kReferences + QStringLiteral("/xcb/") + file;
        if (onX11() && QImage(shared).convertToFormat(QImage::Format_RGB32) == got) {
            QFile::remove(own);
            return;
        }
        const QString path = onX11() ? own : shared;
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY2(got.save(path), qPrintable(path));
        return;
    }
    const QString path = referencePath(file);
    const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!reference.isNull(),
             qPrintable(QStringLiteral("no reference %1: ./kivra-dev pictures writes it").arg(path)));
    if (got == reference)
        return;

    const QString stem = name + scaleSuffix() + (onX11() ? QStringLiteral("-xcb") : QString());
    QFAIL(qPrintable(pictureMismatch(got, reference, file, stem)));
}

} // namespace

class TestLooks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void state_data();
    void state();
    void liveThemeChange();
    void styleAndFontSwitchedAndBack();
    void labelsReadInEveryScheme_data();
    void labelsReadInEveryScheme();
    void focusShowsAtEveryTabStop_data();
    void focusShowsAtEveryTabStop();
    void cleanup();
};

void TestLooks::initTestCase()
{
    // A steady caret, so that a picture does not depend on when it was taken.
    QApplication::setCursorFlashTime(0);
    // The pointer away from every window, so that nothing is drawn as hovered.
    if (onX11())
        QCursor::setPos(0, 0);
    const QString manifestPath = kReferences + QStringLiteral("/fonts.txt");
    const QString manifest = fontManifest();
    if (writing()) {
        QDir().mkpath(kReferences);
        QFile file(manifestPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(manifest.toUtf8());
        return;
    }
    const QString expected = readText(manifestPath);
    if (manifest != expected)
        KIVRA_SKIP_SUITE(
            qPrintable(QStringLiteral("the references were drawn with other fonts, another Qt or another host; "
                                      "here:\n%1made with:\n%2")
                           .arg(manifest, expected)));
}

void TestLooks::state_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kStates)); ++i)
        QTest::newRow(kStates[i].name) << i;
}

void TestLooks::state()
{
    QFETCH(int, index);
    compareWithReference(kStates[index].render(), QString::fromLatin1(kStates[index].name));
}

// A theme changed while the window is open repaints it as if it had started in it.
void TestLooks::liveThemeChange()
{
    if (writing())
        QSKIP("compares with the dark references written by state()");
    Harness<ToolsWindow> t;
    t.showActive();
    QImage painted;
    {
        DarkTheme dark;
        painted = capture(t.window);
        compareWithReference(painted, QStringLiteral("tools-dark-start"));
    }
    compareWithReference(capture(t.window), QStringLiteral("tools-start"));
}

namespace {

constexpr const char* kSchemes = "/usr/share/qt6ct/colors";

// A qt6ct colour scheme as qt6ct gives it to a program: each colour group's colours
// in the order of Qt's colour roles.
QPalette schemePalette(const QString& path)
{
    QPalette palette;
    const QString text = readText(path);
    const std::pair<const char*, QPalette::ColorGroup> groups[] = {{"active_colors=", QPalette::Active},
                                                                   {"inactive_colors=", QPalette::Inactive},
                                                                   {"disabled_colors=", QPalette::Disabled}};
    for (const QString& line : text.split(QLatin1Char('\n')))
        for (const auto& [key, group] : groups)
            if (line.startsWith(QLatin1String(key))) {
                const QStringList colours = line.mid(int(qstrlen(key))).split(QLatin1Char(','));
                for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role)
                    palette.setColor(group, QPalette::ColorRole(role), QColor(colours[role].trimmed()));
            }
    return palette;
}

double luminanceOf(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrastOf(QRgb a, QRgb b)
{
    const double la = luminanceOf(a), lb = luminanceOf(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a label's text reads where it is painted: its most common colour is what lies
// behind it, and the pixel furthest from that (a glyph's or the underline's core) is
// the text.
double paintedContrast(const QImage& picture, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y)];
    const QRgb behind = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first;
    double best = 1.0;
    for (const auto& [colour, count] : counts)
        best = std::max(best, contrastOf(colour, behind));
    return best;
}

} // namespace

void TestLooks::labelsReadInEveryScheme_data()
{
    QTest::addColumn<QString>("scheme"); // a qt6ct scheme's file, or "" for Qt's dark Fusion palette
    QTest::newRow("dark Fusion palette") << QString();
    const QStringList schemes = QDir(QString::fromLatin1(kSchemes)).entryList({QStringLiteral("*.conf")}, QDir::Files);
    if (schemes.isEmpty())
        QTest::newRow("qt6ct's schemes") << QStringLiteral("missing");
    for (const QString& scheme : schemes)
        QTest::newRow(qPrintable(scheme)) << QString::fromLatin1(kSchemes) + QLatin1Char('/') + scheme;
}

// Every label a screen reader would read, the link included, at 4.5:1 or better against
// what lies behind it, measured in the painted window, in each of Debian's Qt colour
// schemes and in the dark palette Fusion is commonly given.
void TestLooks::labelsReadInEveryScheme()
{
    QFETCH(QString, scheme);
    if (scheme == QLatin1String("missing"))
        QSKIP("qt6ct's colour schemes are not installed (/usr/share/qt6ct/colors, package qt6ct)");
    const QPalette original = QApplication::palette();
    QApplication::setPalette(scheme.isEmpty() ? darkPalette() : schemePalette(scheme));
    QStringList faint;
    {
        Harness<ToolsWindow> tools;
        Harness<CheckerWindow> checker;
        for (QWidget* window : {static_cast<QWidget*>(&tools.window), static_cast<QWidget*>(&checker.window)}) {
            const QImage picture = capture(*window);
            QVERIFY(!picture.isNull());
            const qreal ratio = picture.width() / qreal(window->width());
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                // Text only, shown; the title's grey shadow is drawing, not text to read.
                if (label->text().isEmpty() || !label->isVisible() || label->objectName() == QLatin1String("Label4"))
                    continue;
                const QRect logical(label->mapTo(window, QPoint(0, 0)), label->size());
                const QRect area = QRect((logical.topLeft() * ratio), (logical.size() * ratio)) & picture.rect();
                const double contrast = paintedContrast(picture, area);
                if (contrast < 4.5)
                    faint << QStringLiteral("%1 %2 (\"%3\") %4:1")
                                 .arg(window->windowTitle(), label->objectName(), label->text())
                                 .arg(contrast, 0, 'f', 2);
            }
        }
    }
    QApplication::setPalette(original);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
}

void TestLooks::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestLooks::focusShowsAtEveryTabStop_data()
{
    QTest::addColumn<bool>("tools");
    QTest::addColumn<QString>("style");
    for (const char* style : {"Fusion", "Windows"}) {
        QTest::newRow(qPrintable(QStringLiteral("tools, %1").arg(QLatin1String(style)))) << true << style;
        QTest::newRow(qPrintable(QStringLiteral("checker, %1").arg(QLatin1String(style)))) << false << style;
    }
}

template <class W>
void tabThroughShowingFocus()
{
    Harness<W> t;
    t.showActive();
    W& w = t.window;
    // The stops in the order Tab takes them, from the focus the window starts with.
    std::vector<QWidget*> stops;
    QWidget* first = w.focusWidget();
    QVERIFY(first);
    QWidget* at = first;
    do {
        if (at->focusPolicy() & Qt::TabFocus && at->isVisibleTo(&w) && at->isEnabled())
            stops.push_back(at);
        at = at->nextInFocusChain();
    } while (at != first);
    QVERIFY(stops.size() > 10);
    const auto placeOf = [&w](const QWidget* stop) {
        const qreal ratio = w.devicePixelRatioF();
        const QRect logical = QRect(stop->mapTo(&w, QPoint(0, 0)), stop->size()).adjusted(-3, -3, 3, 3);
        return QRect((QPointF(logical.topLeft()) * ratio).toPoint(), (QSizeF(logical.size()) * ratio).toSize());
    };
    // Each stop as it shows with the focus and as it shows once Tab has taken the
    // focus on: the two must differ, where the stop stands.
    QImage before = capture(w);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        QCOMPARE(QApplication::focusWidget(), stops[i]);
        QTest::keyClick(stops[i], Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QImage after = capture(w);
        const QRect place = placeOf(stops[i]);
        QVERIFY2(before.copy(place) != after.copy(place),
                 qPrintable(QStringLiteral("%1 shows nothing of its focus").arg(stops[i]->objectName())));
        before = after;
    }
}

// A sighted keyboard user sees where Tab stands: every control that takes the focus
// looks different with it, from the first focus on, in both styles the programs use
// (Fusion on Linux, the Windows style there).
void TestLooks::focusShowsAtEveryTabStop()
{
    QFETCH(bool, tools);
    QFETCH(QString, style);
    struct StyleFor {
        QString had = QApplication::style()->name();
        explicit StyleFor(const QString& style) { QApplication::setStyle(QStyleFactory::create(style)); }
        ~StyleFor() { QApplication::setStyle(QStyleFactory::create(had)); }
    } inStyle(style);
    if (tools)
        tabThroughShowingFocus<ToolsWindow>();
    else
        tabThroughShowingFocus<CheckerWindow>();
}

KIVRA_WIDGET_TEST_MAIN(TestLooks)
// Another style and another font while both windows are shown, then the ones they
// had: the lists lay themselves out again each time (under the sanitizers with no
// arithmetic overflow), and the windows look as they did.
template <class W>
void switchStyleAndFont(const QString& reference)
{
    Harness<W> t;
    t.showActive();
    W& w = t.window;
    const QString style = QApplication::style()->name();
    const QFont font = w.font();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QCoreApplication::processEvents();
    w.setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    QCoreApplication::processEvents();
    QVERIFY(!capture(w).isNull());
    QApplication::setStyle(QStyleFactory::create(style));
    w.setFont(font);
    QCoreApplication::processEvents();
    compareWithReference(capture(w), reference);
}

void TestLooks::styleAndFontSwitchedAndBack()
{
    if (writing())
        QSKIP("compares with the references written by state()");
    switchStyleAndFont<ToolsWindow>(QStringLiteral("tools-start"));
    switchStyleAndFont<CheckerWindow>(QStringLiteral("checker-start"));
}

#include "tst_looks.moc"
