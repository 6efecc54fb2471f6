// SPDX-License-Identifier: MIT
// Both programs for Windows as a player meets them, under Wine on an X server of
// the suite's own with a window manager (tests/wine/on-wine-desktop.sh): installed
// by the setup program's silent install and started from the Start menu's entries,
// and from the zip; their start screens against reference pictures taken under Wine
// (tests/reference/<release>/wine/, written anew with KIVRA_WRITE_REFERENCES=1); real keys and
// clicks by xdotool; what a message box says read back through the clipboard (a
// Windows message box copies its text on Ctrl+C); the window that stays where it
// opened; the link handed to the system; one instance; the checks that must come
// out the same on both systems; the windows' frames, their focus at every Tab stop,
// message boxes under real Return presses, a minimised window brought back, the
// programs' manifests; the setup and the uninstaller with a Kivra running or a file
// held, with real keys; and an uninstall that leaves nothing of ours. What Windows
// itself says of a window or a file comes from tests/wine/probe.cpp.
//
// The programs' own controls are not windows of the system, so their places come
// from the same windows built here, and what a control shows from pixels.
#include "picturecompare.h"
#include "widgets/numberkeyfilter.h"
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"
#include "windowtesting.h"

#include <QClipboard>
#include <QDateTime>
#include <QDirIterator>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>
#include <utility>

using namespace kivra;

namespace {

// Wine's loader for 64-bit programs, as the script that starts this suite found it.
const QString kWine = qEnvironmentVariable("KIVRA_WINE", QStringLiteral("/usr/lib/wine/wine64"));
const QString kUninstallKey = QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kivra");
const QString kStartMenu = QStringLiteral("drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kivra");
const QString kInstalled = QStringLiteral("drive_c/Program Files/Kivra");

QString windowsFolder()
{
    return qEnvironmentVariable("KIVRA_WINDOWS_DIR");
}
QString prefix()
{
    return qEnvironmentVariable("WINEPREFIX");
}

// A command's standard output, once it has ended; empty if it could not run.
QString output(const QString& program, const QStringList& arguments, int* status = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60'000);
    if (status)
        *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString xdotool(const QStringList& arguments)
{
    return output(QStringLiteral("xdotool"), arguments).trimmed();
}

// The shown windows of exactly that title, as the X server has them.
QList<WId> windowsNamed(const QString& title)
{
    QList<WId> ids;
    for (const QString& id :
         xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}).split('\n', Qt::SkipEmptyParts))
        ids << id.toULongLong();
    return ids;
}

WId waitForWindow(const QString& title, const QList<WId>& besides = {})
{
    WId found = 0;
    (void)QTest::qWaitFor(
        [&] {
            for (WId id : windowsNamed(title))
                if (!besides.contains(id))
                    found = id;
            return found != 0;
        },
        30'000);
    return found;
}

// The window's client area on the screen.
QRect geometryOf(WId window)
{
    QRect rect;
    for (const QString& line : xdotool({"getwindowgeometry", "--shell", QString::number(window)}).split('\n')) {
        const QString value = line.section('=', 1);
        if (line.startsWith("X="))
            rect.moveLeft(value.toInt());
        else if (line.startsWith("Y="))
            rect.moveTop(value.toInt());
        else if (line.startsWith("WIDTH="))
            rect.setWidth(value.toInt());
        else if (line.startsWith("HEIGHT="))
            rect.setHeight(value.toInt());
    }
    return rect;
}

// What the window shows, once two readings a moment apart agree (it has painted).
QImage picture(WId window)
{
    QImage last;
    for (int i = 0; i < 50; ++i) {
        QTest::qWait(100);
        const QImage now
            = QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
        if (!now.isNull() && now == last)
            return now;
        last = now;
    }
    return last;
}

bool writingReferences()
{
    return qEnvironmentVariableIntValue("KIVRA_WRITE_REFERENCES") == 1;
}

void compareWithWineReference(const QImage& got, const QString& name)
{
    const QString file = QStringLiteral(KIVRA_REFERENCE_DIR "/wine/") + name + QStringLiteral(".png");
    if (writingReferences()) {
        QDir().mkpath(QFileInfo(file).path());
        QVERIFY2(got.save(file), qPrintable(file));
        return;
    }
    const QImage reference = QImage(file).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!reference.isNull(),
             qPrintable(QStringLiteral("no reference %1: ./kivra-dev pictures writes it").arg(file)));
    if (got != reference)
        QFAIL(
            qPrintable(pictureMismatch(got, reference, name + QStringLiteral(".png"), QStringLiteral("wine-") + name)));
}

// Two readings of one place that must agree, and where they do not.
#define KIVRA_COMPARE_PICTURES(got, expected, name)                                                                    \
    do {                                                                                                               \
        const QImage got_ = (got), expected_ = (expected);                                                             \
        if (got_ != expected_)                                                                                         \
            QFAIL(qPrintable(pictureMismatch(got_, expected_, QStringLiteral(name), QStringLiteral("wine-" name))));   \
    } while (false)

void click(WId window, QPoint at)
{
    xdotool({"mousemove", "--sync", "--window", QString::number(window), QString::number(at.x()),
             QString::number(at.y()), "click", "1"});
}

void keys(const QStringList& names)
{
    xdotool(QStringList{"key", "--delay", "40"} + names);
}

// Keys to a window, once it has the focus.
void keysTo(WId window, const QStringList& names)
{
    xdotool({"windowactivate", "--sync", QString::number(window)});
    (void)QTest::qWaitFor([&] { return xdotool({"getactivewindow"}).toULongLong() == window; }, 3000);
    keys(names);
}

// A message box of the program: its title, its lines and its buttons, as Windows
// copies a message box on Ctrl+C ("---", title, "---", text, "---", buttons, "---").
struct MessageBox {
    WId id = 0;
    QString title;
    QString text;
    QString buttons;
};

MessageBox messageBox(const QString& title, const QList<WId>& besides)
{
    MessageBox box;
    box.id = waitForWindow(title, besides);
    if (!box.id)
        return box;
    QGuiApplication::clipboard()->setText(QStringLiteral("(nothing copied)"));
    QTest::qWait(300); // the box has the focus once the window manager has mapped it
    keysTo(box.id, {"ctrl+c"});
    QString copied;
    (void)QTest::qWaitFor(
        [&] {
            copied = QGuiApplication::clipboard()->text();
            return copied.startsWith(QLatin1String("---"));
        },
        5000);
    QStringList parts;
    for (const QString& part : copied.split(QRegularExpression(QStringLiteral("\\r?\\n?-{5,}\\r?\\n?"))))
        parts << part.trimmed();
    parts.removeAll(QString());
    if (parts.size() == 3) {
        box.title = parts[0];
        box.text = QString(parts[1]).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        box.buttons = parts[2].simplified();
    }
    return box;
}

// A program of the bundle started under Wine, ended with the test.
class Program {
public:
    Program(const QStringList& arguments, const QString& folder = {})
    {
        process_.setProgram(kWine);
        process_.setArguments(arguments);
        if (!folder.isEmpty())
            process_.setWorkingDirectory(folder);
        process_.start();
    }
    ~Program()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// Where each control stands in a window, as the same window built here has it.
template <class W>
QRect placeOf(const char* name)
{
    Harness<W> t;
    auto* widget = t.window.template findChild<QWidget*>(QString::fromLatin1(name));
    if (!widget)
        return {};
    return QRect(widget->mapTo(&t.window, QPoint(0, 0)), widget->size());
}

template <class W>
QSize sizeOf()
{
    Harness<W> t;
    return t.window.size();
}

QString toolsExe()
{
    return prefix() + QLatin1Char('/') + kInstalled + QStringLiteral("/Kivra Tools.exe");
}
QString checkerExe()
{
    return prefix() + QLatin1Char('/') + kInstalled + QStringLiteral("/Kivra Number Checker.exe");
}
QString setupExe()
{
    return QDir(windowsFolder()).filePath(QStringLiteral("Kivra-" KIVRA_VERSION "-windows-x64-setup.exe"));
}
// What the setup and the uninstaller say while a Kivra program runs, with Retry and Cancel.
// (Wine lists a box's buttons before its text.)
const QString kKivraRunning = QStringLiteral("Retry\nCancel\nKivra is running:\n    Kivra Tools\n"
                                             "Close it, then choose Retry. Cancel leaves Kivra as it is.");
// The wizards' titles; a wizard's title ends in its page's subtitle, here a space
// alone (as the window search's pattern has it).
const QString kSetupTitle = QStringLiteral("Kivra " KIVRA_VERSION " Setup");
const QString kUninstallTitle = QStringLiteral("Kivra " KIVRA_VERSION " Uninstall");
const QString kSetupWindow = kSetupTitle + QStringLiteral(" ?");
const QString kUninstallWindow = kUninstallTitle + QStringLiteral(" ?");
// The uninstaller as it runs in place (_?=, unquoted, last): its status is its own, not
// that of the copy of itself it otherwise hands over to.
const QString kUninstallInPlace
    = QStringLiteral("\"C:\\Program Files\\Kivra\\Uninstall Kivra.exe\" /S _?=C:\\Program Files\\Kivra");

// What Windows itself says (tests/wine/probe.cpp), its lines.
QStringList probe(const QStringList& arguments)
{
    QString said = output(kWine, QStringList{windowsFolder() + QStringLiteral("/build/kivra_probe.exe")} + arguments);
    said.remove(QLatin1Char('\r'));
    return said.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Whether the window manager shows the window: its WM_STATE is Normal.
bool shownNormal(WId window)
{
    return output(QStringLiteral("xprop"), {"-id", QString::number(window), "WM_STATE"})
        .contains(QLatin1String("Normal"));
}

// The texts of the window of that title ("window"), or of its message box ("box"),
// its title left out, one line a line of text (empty ones left out), and without the
// marks of the buttons' access keys.
QString textsOf(const QString& title, const char* which)
{
    QStringList texts;
    bool in = false;
    bool titleLine = false;
    for (const QString& line : probe({"texts", title})) {
        if (line == QLatin1String("window") || line == QLatin1String("box")) {
            in = line == QLatin1String(which);
            titleLine = true;
        } else if (in && !std::exchange(titleLine, false)) {
            texts << QString(line).remove(QLatin1Char('&'));
        }
    }
    return texts.join(QLatin1Char('\n'));
}

// A command line run as given, by Windows; its status.
int runAsGiven(const QString& commandLine)
{
    int status = -1;
    output(kWine, {windowsFolder() + QStringLiteral("/build/kivra_probe.exe"), QStringLiteral("run"), commandLine},
           &status);
    return status;
}

bool uninstallKeyThere()
{
    int status = -1;
    output(kWine, {"reg", "query", kUninstallKey}, &status);
    return status == 0;
}

// Types a ticket into six boxes, left to right.
template <class W>
void typeInto(WId window, const std::vector<const char*>& boxes, const QStringList& numbers)
{
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        click(window, placeOf<W>(boxes[i]).center());
        keys({"End", "BackSpace", "BackSpace"});
        xdotool({"type", "--delay", "40", numbers[qsizetype(i)]});
    }
}

} // namespace

class TestWine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installsUnderProgramFiles();
    void startScreens_data();
    void startScreens();
    void toolsChecksTickets();
    void refusedLetterAndClearList();
    void checkerWarnsOfTheRange();
    void tabCycle_data();
    void tabCycle();
    void toolsWindowStaysWhereItOpened();
    void checkerMovesAndResizes();
    void linkHandsTheAddressToTheSystem();
    void secondStartBringsTheFirstBack();
    void windowFrames_data();
    void windowFrames();
    void freshReturnAnswers();
    void heldReturnAnswersNothing();
    void secondStartRestoresAMinimisedWindow();
    void programsCarryAManifest_data();
    void programsCarryAManifest();
    void everySystemChecks_data();
    void everySystemChecks();
    void silentSetupLeavesARunningKivra_data();
    void silentSetupLeavesARunningKivra();
    void setupUpdatesOnceKivraIsClosed();
    void uninstallLeavesARunningKivra();
    void uninstallThatCannotRemoveAFileSaysSo();
    void uninstallLeavesNothing();

private:
    QTemporaryDir unzipped_;
};

void TestWine::initTestCase()
{
    QVERIFY2(!windowsFolder().isEmpty() && !prefix().isEmpty(), "run by tests/wine/on-wine-desktop.sh, from CTest");
    // A run that stopped half-way may have left an install behind.
    if (QFile::exists(prefix() + QLatin1Char('/') + kInstalled + QStringLiteral("/Uninstall Kivra.exe")))
        uninstallLeavesNothing();
    QFile::remove(prefix() + QStringLiteral("/drive_c/kivra-opened.txt"));

    const QStringList setups = QDir(windowsFolder()).entryList({QStringLiteral("Kivra-*-setup.exe")});
    QCOMPARE(setups.size(), 1);
    int status = -1;
    output(kWine, {QDir(windowsFolder()).filePath(setups[0]), QStringLiteral("/S")}, &status);
    QCOMPARE(status, 0);

    const QStringList zips = QDir(windowsFolder()).entryList({QStringLiteral("Kivra-*.zip")});
    QCOMPARE(zips.size(), 1);
    QVERIFY(unzipped_.isValid());
    output(QStringLiteral("unzip"),
           {QStringLiteral("-q"), QDir(windowsFolder()).filePath(zips[0]), QStringLiteral("-d"), unzipped_.path()},
           &status);
    QCOMPARE(status, 0);
}

// Every file of the bundle, the uninstaller, the Start menu's two entries, and the
// entry in Apps & features with the version and the publisher.
void TestWine::installsUnderProgramFiles()
{
    const auto filesIn = [](const QString& folder) {
        QStringList files;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    };
    QStringList expected = filesIn(windowsFolder() + QStringLiteral("/Kivra"));
    expected << QStringLiteral("Uninstall Kivra.exe");
    expected.sort();
    QCOMPARE(filesIn(prefix() + QLatin1Char('/') + kInstalled), expected);
    QCOMPARE(filesIn(prefix() + QLatin1Char('/') + kStartMenu),
             (QStringList{"Kivra Number Checker.lnk", "Kivra Tools.lnk"}));

    const QString key = output(kWine, {"reg", "query", kUninstallKey});
    for (const char* value : {"DisplayName    REG_SZ    Kivra", "DisplayVersion    REG_SZ    " KIVRA_VERSION,
                              "Publisher    REG_SZ    The Kivra developers",
                              "QuietUninstallString    REG_SZ    \"C:\\Program Files\\Kivra\\Uninstall Kivra.exe\" /S"})
        QVERIFY2(key.contains(QLatin1String(value)), qPrintable(key));
}

void TestWine::startScreens_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("fromStartMenu");
    QTest::newRow("tools, from the Start menu") << "Kivra Tools" << true;
    QTest::newRow("checker, from the Start menu") << "Kivra Number Checker" << true;
    QTest::newRow("tools, from the zip") << "Kivra Tools" << false;
    QTest::newRow("checker, from the zip") << "Kivra Number Checker" << false;
}

// Each window at its client size, with its title, and painted as its reference.
void TestWine::startScreens()
{
    QFETCH(QString, program);
    QFETCH(bool, fromStartMenu);
    const bool tools = program == QLatin1String("Kivra Tools");
    const std::unique_ptr<Program> started
        = fromStartMenu ? std::make_unique<Program>(
              QStringList{"start", "/unix", prefix() + '/' + kStartMenu + '/' + program + ".lnk"})
                        : std::make_unique<Program>(QStringList{unzipped_.path() + "/Kivra/" + program + ".exe"});
    const QString title = tools ? ToolsWindow::kTitle : CheckerWindow::kCaption;
    const WId window = waitForWindow(title);
    QVERIFY2(window, qPrintable(title));
    QCOMPARE(geometryOf(window).size(), tools ? ToolsWindow::kSize : sizeOf<CheckerWindow>());
    compareWithWineReference(picture(window), tools ? QStringLiteral("tools-start") : QStringLiteral("checker-start"));
    // Closed as its close button does (xdotool's windowclose would destroy the X window
    // under the program, which then lives on without one).
    output(QStringLiteral("wmctrl"), {"-i", "-c", QString::number(window)});
    QVERIFY(QTest::qWaitFor([&] { return windowsNamed(title).isEmpty(); }, 10'000));
}

// A ticket typed and added, checked by hand and all at once: the results list shows
// the winning line, as its reference picture has it.
void TestWine::toolsChecksTickets()
{
    Program tools({toolsExe()});
    const WId window = waitForWindow(ToolsWindow::kTitle);
    QVERIFY(window);
    typeInto<ToolsWindow>(window, {"Text13", "Text12", "Text11", "Text10", "Text9", "Text8"},
                          {"7", "12", "23", "34", "45", "49"});
    click(window, placeOf<ToolsWindow>("Command2").center()); // Add
    typeInto<ToolsWindow>(window, {"Text14", "Text15", "Text16", "Text17", "Text18", "Text19"},
                          {"7", "12", "23", "1", "2", "3"});
    click(window, placeOf<ToolsWindow>("Command1").center()); // Manual Check
    click(window, placeOf<ToolsWindow>("Command3").center()); // Auto Check, from the top again
    compareWithWineReference(picture(window), QStringLiteral("tools-checked"));
}

// A letter typed is refused and the box keeps its text; then Clear List asks, with
// No the default: Return keeps the list, Yes empties it. Both boxes are answered
// with Return: Wine loses the release of a key whose press closed a window, and
// calls the next press of it a repeat, which the second box takes as the press it is.
void TestWine::refusedLetterAndClearList()
{
    Program tools({toolsExe()});
    const WId window = waitForWindow(ToolsWindow::kTitle);
    QVERIFY(window);
    const QRect box = placeOf<ToolsWindow>("Text14");
    click(window, box.center());
    const QImage before = picture(window).copy(box);
    xdotool({"type", "x"});
    const MessageBox refusal = messageBox(ToolsWindow::kTitle, {window});
    QCOMPARE(refusal.title, ToolsWindow::kTitle);
    QCOMPARE(refusal.text, NumberKeyFilter::kRefusal);
    QCOMPARE(refusal.buttons, QStringLiteral("OK"));
    keysTo(refusal.id, {"Return"});
    QVERIFY(QTest::qWaitFor([&] { return windowsNamed(ToolsWindow::kTitle).size() == 1; }, 5000));
    // The box kept its text (its frame shows where the pointer is, which differs).
    const QRect text = box.adjusted(3, 3, -3, -3);
    KIVRA_COMPARE_PICTURES(picture(window).copy(text), before.copy(text.translated(-box.topLeft())),
                           "box-after-refusal");

    const QRect list = placeOf<ToolsWindow>("List1");
    const QImage empty = picture(window).copy(list);
    click(window, placeOf<ToolsWindow>("Command2").center()); // Add the ticket on show
    const QImage added = picture(window).copy(list);
    QVERIFY(added != empty);
    click(window, placeOf<ToolsWindow>("Command5").center());
    const MessageBox question = messageBox(ToolsWindow::kTitle, {window});
    QCOMPARE(question.title, ToolsWindow::kTitle);
    QCOMPARE(question.text, QString(ToolsWindow::kClearListPrompt).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QCOMPARE(question.buttons, QStringLiteral("&Yes &No"));
    QTest::qWait(2000); // read
    keysTo(question.id, {"Return"});
    QVERIFY(QTest::qWaitFor([&] { return windowsNamed(ToolsWindow::kTitle).size() == 1; }, 5000));
    KIVRA_COMPARE_PICTURES(picture(window).copy(list), added, "list-after-no");
    click(window, placeOf<ToolsWindow>("Command5").center());
    const WId again = waitForWindow(ToolsWindow::kTitle, {window});
    QVERIFY(again);
    keysTo(again, {"y"}); // a box takes its buttons' letters without Alt
    QVERIFY(QTest::qWaitFor([&] { return windowsNamed(ToolsWindow::kTitle).size() == 1; }, 5000));
    KIVRA_COMPARE_PICTURES(picture(window).copy(list), empty, "list-after-yes");
}

void TestWine::checkerWarnsOfTheRange()
{
    Program checker({prefix() + '/' + kInstalled + "/Kivra Number Checker.exe"});
    const WId window = waitForWindow(CheckerWindow::kCaption);
    QVERIFY(window);
    click(window, placeOf<CheckerWindow>("Text14").center());
    keys({"End", "BackSpace", "BackSpace"});
    xdotool({"type", "--delay", "40", "50"});
    const MessageBox warning = messageBox(CheckerWindow::kTitle, {window});
    QCOMPARE(warning.title, CheckerWindow::kTitle);
    QCOMPARE(warning.text, CheckerWindow::kTooBig);
    keysTo(warning.id, {"Return"});
}

void TestWine::tabCycle_data()
{
    QTest::addColumn<bool>("tools");
    QTest::newRow("tools") << true;
    QTest::newRow("checker") << false;
}

// Tab goes through the window's controls in the order of their tab positions, and
// each shows its focus, from the first one the window opens with: after each press
// the control left and the one next in that order have changed, where their focus
// shows, and nothing else has.
void TestWine::tabCycle()
{
    QFETCH(bool, tools);
    Program program({tools ? toolsExe() : checkerExe()});
    const WId window = waitForWindow(tools ? ToolsWindow::kTitle : CheckerWindow::kCaption);
    QVERIFY(window);
    // The order, from the same window built here: Qt's chain of focus, which the
    // windows build from the tab positions, from the control the window starts on.
    struct Stop {
        QString name;
        QRect place;
    };
    std::vector<Stop> stops;
    const auto collect = [&stops](QWidget& w) {
        QWidget* first = w.focusWidget();
        QWidget* at = first;
        do {
            if (at->focusPolicy() & Qt::TabFocus && at->isVisibleTo(&w) && at->isEnabled())
                stops.push_back({at->objectName(), QRect(at->mapTo(&w, QPoint(0, 0)), at->size())});
            at = at->nextInFocusChain();
        } while (at != first);
    };
    if (tools) {
        Harness<ToolsWindow> t;
        collect(t.window);
    } else {
        Harness<CheckerWindow> t;
        collect(t.window);
    }
    QVERIFY(stops.size() > 10);
    xdotool({"mousemove", "--sync", "0", "0"}); // nothing drawn as hovered
    xdotool({"windowactivate", "--sync", QString::number(window)});
    QImage before = picture(window);
    for (std::size_t i = 1; i <= stops.size(); ++i) {
        keys({"Tab"});
        const QImage after = picture(window);
        const Stop& left = stops[i - 1];
        const Stop& next = stops[i % stops.size()];
        const QRect a = left.place.adjusted(-3, -3, 3, 3), b = next.place.adjusted(-3, -3, 3, 3);
        QRect outside;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y) && !a.contains(x, y) && !b.contains(x, y))
                    outside |= QRect(x, y, 1, 1);
        const QByteArray step = QStringLiteral("Tab %1, from %2 to %3").arg(i).arg(left.name, next.name).toUtf8();
        QVERIFY2(after.copy(a) != before.copy(a), step + ": the one left showed nothing of its focus");
        QVERIFY2(after.copy(b) != before.copy(b), step + ": the next one shows nothing of its focus");
        QVERIFY2(outside.isNull(), step + ": a change outside the two, at "
                                       + QStringLiteral("%1,%2 %3x%4")
                                             .arg(outside.x())
                                             .arg(outside.y())
                                             .arg(outside.width())
                                             .arg(outside.height())
                                             .toUtf8());
        before = after;
    }
}

// A drag of the title bar, with a pause in it, and the system menu's Move: the
// window is where it opened once the button is up, and Move never moves it.
void TestWine::toolsWindowStaysWhereItOpened()
{
    Program tools({toolsExe()});
    const WId window = waitForWindow(ToolsWindow::kTitle);
    QVERIFY(window);
    QTest::qWait(1000); // placed by the window manager
    const QRect home = geometryOf(window);
    const QString x = QString::number(home.center().x()), y = QString::number(home.top() - 8);
    xdotool({"mousemove", "--sync", x, y, "mousedown", "1"});
    for (int step = 0; step < 6; ++step) {
        xdotool({"mousemove_relative", "--sync", "25", "20"});
        QTest::qWait(step == 3 ? 600 : 60); // a pause mid-drag
    }
    xdotool({"mouseup", "1"});
    QVERIFY(QTest::qWaitFor([&] { return geometryOf(window) == home; }, 3000));

    xdotool({"windowactivate", "--sync", QString::number(window)});
    keys({"alt+space"});
    QTest::qWait(500);
    keys({"m", "Right", "Right", "Right"});
    QTest::qWait(500);
    QCOMPARE(geometryOf(window), home);
    keys({"Return"});
    QTest::qWait(300);
    keys({"Escape"}); // a menu still open
    QTest::qWait(500);
    QCOMPARE(geometryOf(window), home);
    QCOMPARE(windowsNamed(ToolsWindow::kTitle), QList<WId>{window});
}

void TestWine::checkerMovesAndResizes()
{
    Program checker({prefix() + '/' + kInstalled + "/Kivra Number Checker.exe"});
    const WId window = waitForWindow(CheckerWindow::kCaption);
    QVERIFY(window);
    QTest::qWait(1000);
    const QRect start = geometryOf(window);
    xdotool({"windowmove", "--sync", QString::number(window), "40", "60"});
    xdotool({"windowsize", "--sync", QString::number(window), QString::number(start.width() + 60),
             QString::number(start.height() + 40)});
    QTest::qWait(1000);
    const QRect now = geometryOf(window);
    QVERIFY2(now.topLeft() != start.topLeft(), "the checker did not move");
    QCOMPARE(now.size(), start.size() + QSize(60, 40));
}

void TestWine::linkHandsTheAddressToTheSystem()
{
    Program tools({toolsExe()});
    const WId window = waitForWindow(ToolsWindow::kTitle);
    QVERIFY(window);
    click(window, placeOf<ToolsWindow>("Label6").center());
    QFile opened(prefix() + QStringLiteral("/drive_c/kivra-opened.txt"));
    QVERIFY(QTest::qWaitFor([&] { return opened.exists() && opened.size() > 0; }, 10'000));
    QVERIFY(opened.open(QIODevice::ReadOnly));
    QString line = QString::fromUtf8(opened.readAll()).trimmed();
    line.remove(QChar(0xfeff));
    QCOMPARE(line, QStringLiteral("\"https://" EXPECTED_HOST "\""));
}

// A second start ends, and the first window, behind another program's, comes to the
// top. (The tools window has no minimise button on Windows; under Wine the window
// manager's own would hide it from X alone, which Windows never hears of.)
void TestWine::secondStartBringsTheFirstBack()
{
    Program first({toolsExe()});
    const WId window = waitForWindow(ToolsWindow::kTitle);
    QVERIFY(window);
    Program other({prefix() + '/' + kInstalled + "/Kivra Number Checker.exe"});
    const WId covering = waitForWindow(CheckerWindow::kCaption);
    QVERIFY(covering);
    xdotool({"windowmove", "--sync", QString::number(covering), QString::number(geometryOf(window).x()),
             QString::number(geometryOf(window).y())});
    xdotool({"windowactivate", "--sync", QString::number(covering)});
    QVERIFY(QTest::qWaitFor([&] { return xdotool({"getactivewindow"}).toULongLong() == covering; }, 5000));
    Program second({toolsExe()});
    QVERIFY(second.process().waitForFinished(20'000));
    QCOMPARE(second.process().exitCode(), 0);
    // No second window; the first one shown again once the hand-over has restored it
    // (under Wine it is minimised and restored as Windows sees it, which takes a moment).
    QVERIFY2(QTest::qWaitFor([&] { return windowsNamed(ToolsWindow::kTitle) == QList<WId>{window}; }, 5000),
             qPrintable(QStringLiteral("windows named %1: %2")
                            .arg(ToolsWindow::kTitle)
                            .arg(windowsNamed(ToolsWindow::kTitle).size())));
    // On top of the window manager's stack. Wine 8 does not pass a program's request
    // for the focus on to the window manager, so the focus stays where it was.
    const auto topmost = [] {
        const QString stack = output(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"});
        return stack.section(QLatin1Char(' '), -1).trimmed().toULongLong(nullptr, 16);
    };
    QVERIFY(QTest::qWaitFor([&] { return topmost() == window; }, 5000));
    QCOMPARE(first.process().state(), QProcess::Running);
}

void TestWine::windowFrames_data()
{
    QTest::addColumn<bool>("tools");
    QTest::addColumn<QString>("style");
    QTest::newRow("tools: fixed single, close box only") << true << "border dlgframe sysmenu";
    QTest::newRow("checker: sizable, minimise and maximise")
        << false << "border dlgframe thickframe sysmenu minimizebox maximizebox";
}

// The border as Windows has it, and what the system menu's Size and Move do with the
// keys (Alt+Space, then S or M and the arrows): the tools window has no resize border,
// and neither Size nor Move changes it; the checker is sized and moved by them.
void TestWine::windowFrames()
{
    QFETCH(bool, tools);
    QFETCH(QString, style);
    const QString title = tools ? ToolsWindow::kTitle : CheckerWindow::kCaption;
    Program program({tools ? toolsExe() : checkerExe()});
    const WId window = waitForWindow(title);
    QVERIFY(window);
    QTest::qWait(1000); // placed by the window manager
    QCOMPARE(probe({"style", title}), QStringList{style});
    const QRect home = geometryOf(window);
    for (const char* command : {"s", "m"}) {
        const QRect before = geometryOf(window);
        xdotool({"windowactivate", "--sync", QString::number(window)});
        keys({"alt+space"});
        QTest::qWait(500);
        // Where the menu offers the command, the first arrow picks the edge or the
        // window and the next ones move it; where it does not, they stay in the menu,
        // and Return chooses its first line, Restore, which is greyed.
        keys({command, "Right", "Right", "Right"});
        QTest::qWait(300);
        keys({"Return"});
        QTest::qWait(300);
        keys({"Escape"}); // a menu still open
        QTest::qWait(500);
        const QRect now = geometryOf(window);
        if (tools)
            QCOMPARE(now, home);
        else if (QLatin1String(command) == QLatin1String("s"))
            QVERIFY2(now.width() > before.width(), "the checker's Size did not size it");
        else
            QVERIFY2(now.x() > before.x(), "the checker's Move did not move it");
    }
    QCOMPARE(windowsNamed(title), QList<WId>{window});
}

// A box closed with Return, and the next one answered with a Return pressed soon
// after it opened: Wine loses the first Return's release, and calls the next press a
// repeat, which must answer all the same.
void TestWine::freshReturnAnswers()
{
    Program tools({toolsExe()});
    const WId window = waitForWindow(ToolsWindow::kTitle);
    QVERIFY(window);
    click(window, placeOf<ToolsWindow>("Text14").center());
    for (int attempt = 1; attempt <= 4; ++attempt) {
        xdotool({"type", "x"});
        const WId box = waitForWindow(ToolsWindow::kTitle, {window});
        QVERIFY(box);
        QTest::qWait(attempt == 1 ? 1000 : 600);
        keys({"Return"});
        QVERIFY2(QTest::qWaitFor([&] { return windowsNamed(ToolsWindow::kTitle).size() == 1; }, 1000),
                 qPrintable(QStringLiteral("attempt %1: the Return answered nothing").arg(attempt)));
    }
}

// Return held down in a number box brings the refusal, and its repeats answer
// nothing, up to and after its release; the next press answers.
void TestWine::heldReturnAnswersNothing()
{
    Program tools({toolsExe()});
    const WId window = waitForWindow(ToolsWindow::kTitle);
    QVERIFY(window);
    click(window, placeOf<ToolsWindow>("Text14").center());
    xdotool({"keydown", "Return"});
    const WId box = waitForWindow(ToolsWindow::kTitle, {window});
    QTest::qWait(1500); // the X server repeats it meanwhile
    xdotool({"keyup", "Return"});
    QVERIFY(box);
    QTest::qWait(500);
    // The same box: none answered, and no repeat reached the number box again.
    QCOMPARE(windowsNamed(ToolsWindow::kTitle).size(), 2);
    QVERIFY(windowsNamed(ToolsWindow::kTitle).contains(box));
    keys({"Return"});
    QVERIFY(QTest::qWaitFor([&] { return windowsNamed(ToolsWindow::kTitle).size() == 1; }, 1000));
}

// Minimised by the window manager's own command (what openbox's button does), which
// Windows does not hear of for a window without a minimise button: a second start
// shows it again, where it was.
void TestWine::secondStartRestoresAMinimisedWindow()
{
    Program first({toolsExe()});
    const WId window = waitForWindow(ToolsWindow::kTitle);
    QVERIFY(window);
    QTest::qWait(1000);
    const QRect home = geometryOf(window);
    xdotool({"windowminimize", "--sync", QString::number(window)});
    QVERIFY(QTest::qWaitFor([&] { return !shownNormal(window); }, 5000));
    Program second({toolsExe()});
    QVERIFY(second.process().waitForFinished(20'000));
    QCOMPARE(second.process().exitCode(), 0);
    QVERIFY2(QTest::qWaitFor([&] { return shownNormal(window); }, 5000), "still minimised");
    QVERIFY(QTest::qWaitFor([&] { return geometryOf(window) == home; }, 3000));
    QCOMPARE(windowsNamed(ToolsWindow::kTitle), QList<WId>{window});
}

void TestWine::programsCarryAManifest_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("tools") << "Kivra Tools.exe";
    QTest::newRow("checker") << "Kivra Number Checker.exe";
}

// The manifest as Windows reads it from the installed program.
void TestWine::programsCarryAManifest()
{
    QFETCH(QString, program);
    const QString manifest = probe({"manifest", "C:\\Program Files\\Kivra\\" + program}).join(QLatin1Char('\n'));
    for (const char* part :
         {"<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>", ">PerMonitorV2, PerMonitor</dpiAwareness>",
          ">true/pm</dpiAware>", "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
          "<requestedExecutionLevel level=\"asInvoker\""})
        QVERIFY2(manifest.contains(QLatin1String(part)), qPrintable(part + (": not in\n" + manifest)));
}

void TestWine::everySystemChecks_data()
{
    QTest::addColumn<bool>("hostFonts");
    QTest::newRow("with the fonts of the machine") << true;
    QTest::newRow("with Wine's fonts alone, as a Windows without the windows' fonts") << false;
}

// tst_everysystem built for Windows: the rule table, the fonts and the fit. Without
// the machine's fonts Wine has none of the windows' fonts, and the bundle's serve.
void TestWine::everySystemChecks()
{
    QFETCH(bool, hostFonts);
    QProcess checks;
    checks.setProgram(kWine);
    // What Qt Test says is kept in a file: Wine gives a program started without a
    // console no standard output to write to.
    const QString said = QDir(windowsFolder()).filePath(QStringLiteral("checks/tst_everysystem.txt"));
    QFile::remove(said);
    checks.setArguments(
        {QStringLiteral("tst_everysystem.exe"), QStringLiteral("-o"), QStringLiteral("tst_everysystem.txt,txt")});
    checks.setWorkingDirectory(windowsFolder() + QStringLiteral("/checks"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!hostFonts) {
        // Made by on-wine-desktop.sh with the same setting: Wine keeps the fonts it
        // found in its prefix.
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), qEnvironmentVariable("KIVRA_FONTLESS_CONFIG"));
        environment.insert(QStringLiteral("WINEPREFIX"), qEnvironmentVariable("KIVRA_FONTLESS_PREFIX"));
    }
    checks.setProcessEnvironment(environment);
    checks.start();
    QVERIFY(checks.waitForFinished(180'000));
    QFile results(said);
    QVERIFY2(results.open(QIODevice::ReadOnly), qPrintable(said));
    const QByteArray text = results.readAll();
    QVERIFY2(checks.exitCode() == 0 && text.contains(", 0 failed,"), text.constData());
    if (!hostFonts) // the fonts came from the bundle, as the checks name them
        QVERIFY2(text.contains("Label3: Lato Black") && text.contains("Label2: Liberation Sans"), text.constData());
}

void TestWine::silentSetupLeavesARunningKivra_data()
{
    QTest::addColumn<QString>("program"); // in the install folder, or the zip's
    QTest::addColumn<QString>("title");
    QTest::newRow("Kivra Tools, installed") << toolsExe() << ToolsWindow::kTitle;
    QTest::newRow("Kivra Tools, from the zip") << "zip" << ToolsWindow::kTitle;
    QTest::newRow("Kivra Number Checker, installed") << checkerExe() << CheckerWindow::kCaption;
}

// A silent setup cannot ask to close a running Kivra: it ends with status 2 before
// touching a file, and the program runs on.
void TestWine::silentSetupLeavesARunningKivra()
{
    QFETCH(QString, program);
    QFETCH(QString, title);
    Program running({program == QLatin1String("zip") ? unzipped_.path() + "/Kivra/Kivra Tools.exe" : program});
    QVERIFY(waitForWindow(title));
    const QDateTime written = QFileInfo(toolsExe()).lastModified();
    QTest::qWait(1100); // a file written now would show another time
    int status = -1;
    output(kWine, {setupExe(), "/S"}, &status);
    QCOMPARE(status, 2);
    QCOMPARE(QFileInfo(toolsExe()).lastModified(), written);
    QCOMPARE(running.process().state(), QProcess::Running);
}

// The setup as a player runs it, with real keys, over the same version while Kivra
// Tools runs: its welcome page says it updates the install, and before it touches a
// file it asks to close Kivra Tools, then goes on with Retry once it is closed. Its
// finish page runs Kivra Tools, which starts in the install folder as the shortcuts do.
void TestWine::setupUpdatesOnceKivraIsClosed()
{
    auto running
        = std::make_unique<Program>(QStringList{"start", "/unix", prefix() + '/' + kStartMenu + "/Kivra Tools.lnk"});
    const WId tools = waitForWindow(ToolsWindow::kTitle);
    QVERIFY(tools);
    for (const char* link : {"Kivra Tools.lnk", "Kivra Number Checker.lnk"})
        QCOMPARE(probe({"workdir",
                        "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Kivra\\" + QLatin1String(link)}),
                 QStringList{"C:\\Program Files\\Kivra"});

    Program setup({setupExe()});
    const WId wizard = waitForWindow(kSetupWindow);
    QVERIFY(wizard);
    QTest::qWait(1000);
    const QString welcome = textsOf(kSetupTitle, "window");
    QVERIFY2(welcome.contains(QLatin1String("Kivra " KIVRA_VERSION " is installed in C:\\Program Files\\Kivra."))
                 && welcome.contains(QLatin1String("Setup updates it to Kivra " KIVRA_VERSION)),
             qPrintable(welcome));
    keysTo(wizard, {"Return"}); // Next
    QTest::qWait(700);
    keysTo(wizard, {"Return"}); // I Agree
    QTest::qWait(700);
    keysTo(wizard, {"Return"}); // Install
    const WId asked = waitForWindow(kSetupWindow, {wizard});
    QVERIFY(asked);
    QCOMPARE(textsOf(kSetupTitle, "box"), kKivraRunning);
    output(QStringLiteral("wmctrl"), {"-i", "-c", QString::number(tools)});
    QVERIFY(QTest::qWaitFor([&] { return windowsNamed(ToolsWindow::kTitle).isEmpty(); }, 10'000));
    running.reset();
    QTest::qWait(500);
    keysTo(asked, {"Return"}); // Retry
    QStringList finish;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     finish = textsOf(kSetupTitle, "window").split(QLatin1Char('\n'));
                     return finish.contains(QStringLiteral("Run Kivra Tools"));
                 },
                 30'000),
             qPrintable(finish.join(QLatin1Char('\n'))));
    keysTo(wizard, {"Return"}); // Finish, with Run Kivra Tools ticked
    QVERIFY(setup.process().waitForFinished(20'000));
    QCOMPARE(setup.process().exitCode(), 0);
    const WId started = waitForWindow(ToolsWindow::kTitle);
    QVERIFY(started);
    output(QStringLiteral("wmctrl"), {"-i", "-c", QString::number(started)});
    QVERIFY(QTest::qWaitFor([&] { return windowsNamed(ToolsWindow::kTitle).isEmpty(); }, 10'000));
}

// The uninstaller, silent and with real keys, while Kivra Tools runs: it asks, and
// Cancel, or a silent run, leaves Kivra installed, every file, the entry and itself.
void TestWine::uninstallLeavesARunningKivra()
{
    Program running({toolsExe()});
    QVERIFY(waitForWindow(ToolsWindow::kTitle));
    QCOMPARE(runAsGiven(kUninstallInPlace), 2);
    QVERIFY(QFileInfo::exists(toolsExe()));
    QVERIFY(uninstallKeyThere());

    Program uninstall({prefix() + '/' + kInstalled + "/Uninstall Kivra.exe"});
    const WId wizard = waitForWindow(kUninstallWindow);
    QVERIFY(wizard);
    QTest::qWait(1000);
    keysTo(wizard, {"Return"}); // Uninstall
    const WId asked = waitForWindow(kUninstallWindow, {wizard});
    QVERIFY(asked);
    QCOMPARE(textsOf(kUninstallTitle, "box"), kKivraRunning);
    keysTo(asked, {"Escape"}); // Cancel
    QVERIFY(QTest::qWaitFor([&] { return windowsNamed(kUninstallWindow).isEmpty(); }, 10'000));
    QTest::qWait(1000);
    QVERIFY(QFileInfo::exists(toolsExe()));
    QVERIFY(QFileInfo::exists(prefix() + '/' + kInstalled + "/Uninstall Kivra.exe"));
    QVERIFY(QFileInfo::exists(prefix() + '/' + kStartMenu + "/Kivra Tools.lnk"));
    QVERIFY(uninstallKeyThere());
    QCOMPARE(running.process().state(), QProcess::Running);
}

// A file that another program holds open cannot be removed: the uninstaller says
// which, says it did not complete, and keeps its entry and itself, so that a later
// uninstall removes the rest.
void TestWine::uninstallThatCannotRemoveAFileSaysSo()
{
    const QString held = QStringLiteral("licences\\Qt.txt");
    QProcess holder;
    holder.start(kWine,
                 {windowsFolder() + "/build/kivra_probe.exe", "hold", "C:\\Program Files\\Kivra\\" + held, "60000"});
    QVERIFY(QTest::qWaitFor([&] { return holder.readAllStandardOutput().contains("held"); }, 20'000));
    QCOMPARE(runAsGiven(kUninstallInPlace), 2);
    QVERIFY(uninstallKeyThere());
    QVERIFY(QFileInfo::exists(prefix() + '/' + kInstalled + "/Uninstall Kivra.exe"));
    QVERIFY(QFileInfo::exists(prefix() + '/' + kStartMenu + "/Kivra Tools.lnk"));

    Program uninstall({prefix() + '/' + kInstalled + "/Uninstall Kivra.exe"});
    const WId wizard = waitForWindow(kUninstallWindow);
    QVERIFY(wizard);
    QTest::qWait(1000);
    keysTo(wizard, {"Return"}); // Uninstall
    const WId said = waitForWindow(kUninstallWindow, {wizard});
    QVERIFY(said);
    const QString text = textsOf(kUninstallTitle, "box");
    QVERIFY2(text.contains("    " + held) && text.contains(QLatin1String("Kivra stays installed")), qPrintable(text));
    keysTo(said, {"Return"});
    QStringList page;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     page = textsOf(kUninstallTitle, "window").split(QLatin1Char('\n'));
                     return page.contains(QStringLiteral("Uninstall was not completed successfully."));
                 },
                 10'000),
             qPrintable(page.join(QLatin1Char('\n'))));
    QVERIFY(!page.contains(QStringLiteral("Uninstall was completed successfully.")));
    keysTo(wizard, {"Return"});
    QVERIFY(QTest::qWaitFor([&] { return windowsNamed(kUninstallWindow).isEmpty(); }, 10'000));
    QVERIFY(uninstallKeyThere());
    QVERIFY(QFileInfo::exists(prefix() + '/' + kInstalled + "/Uninstall Kivra.exe"));
    holder.kill();
    holder.waitForFinished(5000);
}

void TestWine::uninstallLeavesNothing()
{
    int status = -1;
    output(kWine, {prefix() + '/' + kInstalled + "/Uninstall Kivra.exe", "/S"}, &status);
    QCOMPARE(status, 0);
    // The uninstaller runs from a copy of itself, so that it can remove its own file.
    QVERIFY(QTest::qWaitFor([&] { return !QFileInfo::exists(prefix() + '/' + kInstalled); }, 20'000));
    QVERIFY(!QFileInfo::exists(prefix() + '/' + kStartMenu));
    output(kWine, {"reg", "query", kUninstallKey}, &status);
    QCOMPARE(status, 1); // no such key
}

QTEST_MAIN(TestWine)
#include "tst_wine.moc"
