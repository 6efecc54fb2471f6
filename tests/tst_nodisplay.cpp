// SPDX-License-Identifier: MIT
// Without a display each program says so in one line and ends with status 1.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest/QTest>

// Starts real programs as child processes in an environment stripped of display settings, then
// checks how they end and everything they print. The data slot builds four rows per program, and
// Qt Test runs the other slot once for each row. A row carries both the settings to apply and the
// exact line expected back.
class TestNoDisplay : public QObject {
    Q_OBJECT

private slots:
    void saysSoAndEnds_data();
    void saysSoAndEnds();
};

void TestNoDisplay::saysSoAndEnds_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("said");
    for (const QString& program : QString::fromLocal8Bit(KIVRA_PROGRAM_FILES).split(QLatin1Char(':'))) {
        // The expected line opens with the bare file name, so /a/b/prog must report "prog: ...".
        const QString name = QFileInfo(program).fileName();
        QTest::addRow("%s, no DISPLAY", qPrintable(name))
            << program << ""
            << "" << name + ": no display could be opened: DISPLAY is not set";
        QTest::addRow("%s, X11 asked for, no DISPLAY", qPrintable(name))
            << program << "xcb"
            << "" << name + ": no display could be opened: DISPLAY is not set";
        QTest::addRow("%s, DISPLAY unreachable", qPrintable(name))
            << program << "xcb"
            << ":4711" << name + ": no display could be opened: DISPLAY=:4711 cannot be reached";
        // DISPLAY is unset here too, yet the expected line blames the plugin, so a program must
        // report the bad platform name first.
        QTest::addRow("%s, no such platform", qPrintable(name))
            << program << "nosuchplatform"
            << ""
            << name
                   + ": no display could be opened: Qt has no platform plugin \"nosuchplatform\" here "
                     "(QT_QPA_PLATFORM)";
    }
}

void TestNoDisplay::saysSoAndEnds()
{
    QFETCH(QString, program);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, said);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited values would let the child find the tester's own desktop.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    // Qt's own complaint that this variable is missing is not about the display.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir::tempPath());
    // An empty column leaves the variable unset rather than set to nothing.
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    // Also false if the program cannot be started; one that opens a window and stays runs into the
    // 20 seconds.
    QVERIFY(process.waitForFinished(20000));
    // An abort inside Qt counts as a crash and stops here, before the exit code is read.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    // Compared whole, so one extra warning from Qt fails the row.
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), said + QLatin1Char('\n'));
    QVERIFY(process.readAllStandardOutput().isEmpty());
}

// Needs no display itself, as only a QCoreApplication is created.
QTEST_GUILESS_MAIN(TestNoDisplay)

#include "tst_nodisplay.moc"
