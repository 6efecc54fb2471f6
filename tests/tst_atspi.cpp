// SPDX-License-Identifier: MIT
// The tools window as a screen reader meets it: over the accessibility bus, through
// Qt's bridge, with no shortcut through Qt's own interfaces. Runs on a session bus
// of its own with the accessibility bus started (with-a11y-bus.sh), under Xvfb.
#include "windows/toolswindow.h"
#include "windowtesting.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QtTest/QTest>

#include <functional>
#include <optional>

using namespace kivra;

namespace {

// A node of the accessibility tree on the bus: a connection's name and an object path.
struct Node {
    // application() hands back a Node with both strings empty when it finds nothing, so an empty
    // service means "not found".
    QString service;
    QString path;
};

// Serves two ways: as the interface that GetChildren and GetRoleName are called on, and as the
// first argument of Properties.Get in property(). Properties of other interfaces, such as
// NActions, therefore go through call() with their own interface name.
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

} // namespace

// initTestCase() has to succeed first: it fills bus_, which call() and application() dereference
// without a check. After that a test finds its node by walking down from application(), acts on it
// through call(), and reads the outcome from the window itself or from events_.
class TestAtSpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void linkOpensThroughItsAction();
    void newResultsAndMovesAreSignalled();
    void textQueriesAnswerOverTheBus();
    void textSetOverTheBusMeetsTheBoxesRule();

public slots:
    // Connected by name through SLOT(), so it must stay a slot with this exact signature. It keeps
    // the whole message, because the tests look at the member, the path and the arguments.
    void onEvent(const QDBusMessage& message) { events_ << message; }

private:
    QDBusMessage call(const Node& node, const QString& interface, const QString& method,
                      const QVariantList& arguments = {});
    QVariant property(const Node& node, const QString& name);
    std::vector<Node> children(const Node& node);
    std::optional<Node> find(const Node& from, const std::function<bool(const Node&)>& wanted, int depth = 0);
    Node application();

    // Optional because QDBusConnection has no default constructor and the bus address is known
    // only once initTestCase() has asked for it.
    std::optional<QDBusConnection> bus_;
    // Shared by the tests and growing with whatever arrives, so a test clears it right before the
    // action whose signals it waits for.
    QList<QDBusMessage> events_;
};

QDBusMessage TestAtSpi::call(const Node& node, const QString& interface, const QString& method,
                             const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    // The C++ types in the list decide the D-Bus signature: an int goes out as "i" and a uint as
    // "u". A wrong type can make the other side reject the method.
    message.setArguments(arguments);
    // The bridge answers on this very thread, so the call must keep the events flowing.
    return bus_->call(message, QDBus::BlockWithGui, 10000);
}

// A failed call gives an invalid QVariant too: the error's text does not convert to QDBusVariant,
// so value() yields an empty one. Callers that take toString() of it then compare against an empty
// string.
QVariant TestAtSpi::property(const Node& node, const QString& name)
{
    const QDBusMessage reply
        = call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {kAccessible, name});
    return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
}

// A node that fails to answer looks the same as one without children, so find() passes over an
// object that vanished during the walk.
std::vector<Node> TestAtSpi::children(const Node& node)
{
    std::vector<Node> found;
    const QDBusMessage reply = call(node, kAccessible, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return found;
    // GetChildren answers with an array of (name, path) structures, which Qt leaves undecoded in a
    // QDBusArgument. The const matters: on a non-const one, beginStructure() and endStructure()
    // would pick the overloads meant for writing.
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Node child;
        QDBusObjectPath path;
        list.beginStructure();
        // The fields must be read in the order they were sent, the string before the object path,
        // and into a QDBusObjectPath, since the path is a D-Bus type of its own.
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        found.push_back(child);
    }
    list.endArray();
    return found;
}

// Depth first, a node before its children, so the first match in tree order wins. The start node
// is tested as well.
std::optional<Node> TestAtSpi::find(const Node& from, const std::function<bool(const Node&)>& wanted, int depth)
{
    if (wanted(from))
        return from;
    // Stops a walk down a very deep or circular tree. The test comes after wanted(), so a node at
    // depth 13 is still looked at, but its children are not asked for.
    if (depth > 12)
        return std::nullopt;
    for (const Node& child : children(from))
        if (auto hit = find(child, wanted, depth + 1))
            return hit;
    return std::nullopt;
}

// This process's own application on the desktop's tree.
Node TestAtSpi::application()
{
    const Node desktop{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const Node& app : children(desktop)) {
        // The bus daemon knows which process owns a connection, so the match needs no application
        // name and another program on the desktop cannot be mistaken for this one. An application
        // that has left since the list was read gives an invalid reply and is skipped.
        const QDBusReply<uint> pid = bus_->interface()->servicePid(app.service);
        if (pid.isValid() && pid.value() == QCoreApplication::applicationPid())
            return app;
    }
    return {};
}

void TestAtSpi::initTestCase()
{
    // This variable makes Qt switch its bridge on with no screen reader announced. Its presence is
    // what counts, whatever its value.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        KIVRA_SKIP_SUITE("needs the accessibility bus: run through with-a11y-bus.sh");
    // The bridge comes up asynchronously, so the event loop has to run for a while before
    // accessibility is active.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    // The accessibility bus is separate from the session bus, and its address is asked for on the
    // session bus. call() cannot be used yet, as it needs bus_.
    const QDBusMessage address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    QCOMPARE(address.type(), QDBusMessage::ReplyMessage);
    // A connection under its own name, apart from the bridge's, so the test meets the program as
    // an outside client does.
    bus_ = QDBusConnection::connectToBus(address.arguments().first().toString(), QStringLiteral("reader"));
    QVERIFY(bus_->isConnected());
    // A screen reader says which events it listens to; Qt's bridge sends only those.
    const Node registry{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry")};
    for (const char* event : {"object:children-changed", "object:state-changed", "focus:"}) {
        // The one-argument form is tried first. Where the registry refuses it, the same event is
        // registered again with an empty property list and an empty application name, and only a
        // failure of that second try fails the test.
        QDBusMessage reply = call(registry, QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
                                  {QString::fromLatin1(event)});
        if (reply.type() == QDBusMessage::ErrorMessage) // the newer registry's signature
            reply = call(registry, QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
                         {QString::fromLatin1(event), QStringList(), QString()});
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    }
    // The registered events arrive as signals with these names. The empty service and path match
    // any sender and any object, so the tests have to filter what lands in events_.
    for (const char* signal : {"ChildrenChanged", "StateChanged"})
        QVERIFY(bus_->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                              QString::fromLatin1(signal), this, SLOT(onEvent(QDBusMessage))));
}

void TestAtSpi::linkOpensThroughItsAction()
{
    Harness<ToolsWindow> t;
    t.showActive();
    const Node app = application();
    QVERIFY2(!app.service.isEmpty(), "this program is not on the accessibility bus");
    // value(0) of a reply without arguments is an invalid QVariant, which reads as an empty role,
    // so such a node is passed over and the walk goes on.
    const auto link = find(app, [this](const Node& node) {
        return call(node, kAccessible, QStringLiteral("GetRoleName")).arguments().value(0).toString()
               == QLatin1String("link");
    });
    QVERIFY2(link, "no link in the tree");
    QCOMPARE(property(*link, QStringLiteral("Name")).toString(), QStringLiteral(EXPECTED_HOST));

    const QString actions = QStringLiteral("org.a11y.atspi.Action");
    // property() reads from the Accessible interface, hence the call written out here. If it
    // fails, count is 0, the loop does not run, and press stays at -1 for the check below.
    const int count = call(*link, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                           {actions, QStringLiteral("NActions")})
                          .arguments()
                          .value(0)
                          .value<QDBusVariant>()
                          .variant()
                          .toInt();
    int press = -1;
    // DoAction takes an index, and the link may offer several actions, so the index is looked up
    // by the action's name.
    for (int i = 0; i < count; ++i)
        if (call(*link, actions, QStringLiteral("GetName"), {i}).arguments().value(0).toString()
            == QAccessibleActionInterface::pressAction())
            press = i;
    QVERIFY2(press >= 0, "the link has no press action");
    QVERIFY(call(*link, actions, QStringLiteral("DoAction"), {press}).arguments().value(0).toBool());
    // There is no waiting here: the opener must have been called by the time DoAction answered.
    // Comparing the whole vector also catches a link that opens twice.
    QCOMPARE(t.opener.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://" EXPECTED_HOST))});
}

void TestAtSpi::newResultsAndMovesAreSignalled()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    setLines(*ticketList(w), {QStringLiteral("1 2 3 4 5 6"), QStringLiteral("7 8 9 10 11 12")});
    t.showActive();
    const Node app = application();
    // Name and role must both fit, so a label with the same wording is not taken for the list. The
    // role is asked for only where the name matches, which saves a bus call on the other nodes.
    const auto results = find(app, [this](const Node& node) {
        return property(node, QStringLiteral("Name")).toString() == QLatin1String("Winning tickets")
               && call(node, kAccessible, QStringLiteral("GetRoleName")).arguments().value(0).toString()
                      == QLatin1String("list");
    });
    QVERIFY2(results, "no results list in the tree");

    // Filling and showing the window can send children-changed as well. Clearing before the click,
    // not after it, drops those without losing the signal the click brings.
    events_.clear();
    QTest::mouseClick(manualCheckButton(w), Qt::LeftButton); // Manual Check: "1 2 3 4 5 6" wins
    const auto added = [&] {
        for (const QDBusMessage& event : events_)
            if (event.member() == QLatin1String("ChildrenChanged") && event.path() == results->path
                && event.arguments().value(0).toString() == QLatin1String("add"))
                return true;
        return false;
    };
    QTRY_VERIFY2(added(), "no children-changed:add from the results list");

    // Down in the ticket list: its new line tells it is focused.
    ticketList(w)->setFocus();
    QTRY_VERIFY(ticketList(w)->hasFocus());
    // Giving the list the focus can bring a focused event of its own, so what has been collected
    // goes before the key is pressed.
    events_.clear();
    QTest::keyClick(ticketList(w), Qt::Key_Down);
    // The first argument names the state, the second is 1 when it is gained and 0 when it is lost,
    // so the line left behind does not count.
    const auto focused = [&] {
        for (const QDBusMessage& event : events_)
            if (event.member() == QLatin1String("StateChanged")
                && event.arguments().value(0).toString() == QLatin1String("focused")
                && event.arguments().value(1).toInt() == 1)
                return true;
        return false;
    };
    QTRY_VERIFY2(focused(), "no state-changed:focused for the line reached");
}

// A screen reader's text queries over the bus, each boundary at every offset, in a
// number box and in Current Number: every one answers, and soon.
void TestAtSpi::textQueriesAnswerOverTheBus()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    // The two fields differ in length, 15 characters here and 2 in the number box, which is also
    // fully selected. With 7 boundaries and 3 methods that makes 336 queries for the first and 63
    // for the second.
    currentNumber(w)->setText(QStringLiteral("15 20 3 4 41 49"));
    entryBoxes(w)[5]->setText(QStringLiteral("15"));
    entryBoxes(w)[5]->selectAll();
    t.showActive();
    const Node app = application();
    const QString text = QStringLiteral("org.a11y.atspi.Text");
    for (const QString& name : {QStringLiteral("Your numbers, 6 of 6"), QStringLiteral("Current Number")}) {
        const auto box
            = find(app, [&](const Node& node) { return property(node, QStringLiteral("Name")).toString() == name; });
        QVERIFY2(box, qPrintable(name));
        const int count = call(*box, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                               {text, QStringLiteral("CharacterCount")})
                              .arguments()
                              .value(0)
                              .value<QDBusVariant>()
                              .variant()
                              .toInt();
        // A failed read also gives 0, which would leave offset 0 as the only one tried.
        QVERIFY(count > 0);
        // AT-SPI's boundaries: a character, the start and end of words, sentences and lines.
        for (uint boundary = 0; boundary <= 6; ++boundary)
            for (int offset = 0; offset <= count; ++offset)
                for (const char* method : {"GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"}) {
                    // A fresh clock for each query, since call() alone would put up with nearly 10
                    // seconds.
                    QElapsedTimer clock;
                    clock.start();
                    const QDBusMessage reply = call(*box, text, QString::fromLatin1(method), {offset, boundary});
                    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage,
                             qPrintable(QStringLiteral("%1 %2(%3, %4): %5")
                                            .arg(name, QLatin1String(method))
                                            .arg(offset)
                                            .arg(boundary)
                                            .arg(reply.errorMessage())));
                    QVERIFY2(
                        clock.elapsed() < 2000,
                        qPrintable(QStringLiteral("%1 took %2 ms").arg(QLatin1String(method)).arg(clock.elapsed())));
                }
        // The whole value, once, line by line.
        const QDBusMessage line = call(*box, text, QStringLiteral("GetTextAtOffset"), {0, uint(5)});
        QCOMPARE(line.arguments().value(0).toString(),
                 name == QLatin1String("Current Number") ? QStringLiteral("15 20 3 4 41 49") : QStringLiteral("15"));
    }
}

// A screen reader's edit of a number box, over the bus, takes what a paste takes: a
// fullwidth 7 becomes 7, and a text with a letter in it leaves the box as it was.
void TestAtSpi::textSetOverTheBusMeetsTheBoxesRule()
{
    Harness<ToolsWindow> t;
    ToolsWindow& w = t.window;
    t.showActive();
    const Node app = application();
    const auto box = find(app, [&](const Node& node) {
        return property(node, QStringLiteral("Name")).toString() == QStringLiteral("This weeks numbers, 1 of 6");
    });
    QVERIFY(box);
    const QString editable = QStringLiteral("org.a11y.atspi.EditableText");
    // The rows run in order on one box, each starting from what the last one left: "7", then an
    // Arabic-Indic 2 inserted at position 1 gives "72". The letter and the line break leave "72"
    // alone, and the zero-width space drops out of "49". InsertText takes position, text and
    // length.
    const struct {
        const char* method;
        QVariantList arguments;
        QString after;
    } edits[] = {
        {"SetTextContents", {QStringLiteral("\uff17")}, QStringLiteral("7")},
        {"InsertText", {1, QStringLiteral("\u0662"), 1}, QStringLiteral("72")},
        {"SetTextContents", {QStringLiteral("a1")}, QStringLiteral("72")},
        {"InsertText", {0, QStringLiteral("\n"), 1}, QStringLiteral("72")},
        {"SetTextContents", {QStringLiteral("4\u200b9")}, QStringLiteral("49")},
    };
    for (const auto& edit : edits) {
        const QDBusMessage reply = call(*box, editable, QString::fromLatin1(edit.method), edit.arguments);
        // Refused text has to get a normal reply as well; the refusal shows only in the box's
        // text.
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        QTRY_COMPARE(winningBoxes(w)[0]->text(), edit.after);
    }
    // The refused rows must not bring up a message either.
    QVERIFY(t.messages.shown.empty());
}

KIVRA_WIDGET_TEST_MAIN(TestAtSpi)

#include "tst_atspi.moc"
