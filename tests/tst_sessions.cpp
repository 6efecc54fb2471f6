// SPDX-License-Identifier: MIT
// Long random sessions on both windows: thousands of user actions from a seeded
// generator, and after every one of them what must always hold.
// KIVRA_SESSION_SEED=N replays a session; the seed is printed with any failure.
#include "windows/checkerwindow.h"
#include "windows/toolswindow.h"
#include "windowtesting.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <random>
#include <set>

using namespace kivra;

namespace {

// Answers the question Yes or No at random, and notes every message.
class RandomAnswers final : public MessageService {
public:
    explicit RandomAnswers(std::mt19937& random)
        : random_(random)
    { }
    void warn(QWidget*, const QString& title, const QString& text) override { shown.push_back({title, text}); }
    bool ask(QWidget*, const QString& title, const QString& text) override
    {
        shown.push_back({title, text});
        lastAnswer = random_() % 2 == 0;
        return lastAnswer;
    }
    std::vector<std::pair<QString, QString>> shown;
    bool lastAnswer = false;

private:
    std::mt19937& random_;
};

// The standard source, but "seeded from the clock" from the session's generator, so
// that a session replays exactly.
class ReplayableRandom final : public RandomSource {
public:
    explicit ReplayableRandom(std::mt19937& random)
        : random_(random)
    { }
    double next() override { return source_.next(); }
    void seedFromClock() override { source_.seed(random_()); }

private:
    std::mt19937& random_;
    StdRandomSource source_;
};

const std::vector<int> kKeys
    = {Qt::Key_0,      Qt::Key_1,     Qt::Key_4,      Qt::Key_5,     Qt::Key_9,       Qt::Key_Period,    Qt::Key_Comma,
       Qt::Key_A,      Qt::Key_Z,     Qt::Key_Space,  Qt::Key_Minus, Qt::Key_Plus,    Qt::Key_Backspace, Qt::Key_Delete,
       Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Left,  Qt::Key_Right,   Qt::Key_Home,      Qt::Key_End,
       Qt::Key_Insert, Qt::Key_F1,    Qt::Key_F12,    Qt::Key_Shift, Qt::Key_Control, Qt::Key_C,         Qt::Key_V,
       Qt::Key_X,      Qt::Key_Y,     Qt::Key_Slash,  Qt::Key_Exclam};
const std::vector<Qt::KeyboardModifiers> kModifiers = {Qt::NoModifier,
                                                       Qt::NoModifier,
                                                       Qt::NoModifier,
                                                       Qt::ShiftModifier,
                                                       Qt::ControlModifier,
                                                       Qt::AltModifier,
                                                       Qt::ControlModifier | Qt::ShiftModifier};
// Pasted text: digits and letters, characters nobody sees (line breaks, direction
// marks), and any code point of any plane, alone or with combining marks, in either
// direction.
const QString kPasteCharacters
    = QStringLiteral("0123456789.. ab-\t\u00e9\u4e2d\n\r\u00a0\u200b\u202e\u2028\ufeff\uff17\u0667\u2077\u2466");

QString randomText(std::mt19937& random)
{
    QString text;
    const int length = static_cast<int>(random() % 5);
    for (int i = 0; i < length; ++i) {
        switch (random() % 4) {
        case 0: { // any code point of any plane but the surrogates' own
            char32_t c = static_cast<char32_t>(random() % 0x110000);
            if (c >= 0xd800 && c <= 0xdfff)
                c = 0x1d7ce + c % 50; // a mathematical digit instead
            text += QString::fromUcs4(&c, 1);
            break;
        }
        case 1: // a combining mark after what came before
            text += QChar(char16_t(0x0300 + random() % 0x70));
            break;
        default: text += kPasteCharacters[static_cast<int>(random() % kPasteCharacters.size())]; break;
        }
    }
    return text;
}

// The count of a ticket line against six winning texts, worked out here as the
// README says it: the six fields split at single spaces, each read as the whole
// number it names ("05", "5" and "5." are 5; "5.5", "." and blanks none), a number
// counted once however often it is written.
int independentCount(const QString& line, const QStringList& winning)
{
    static const QRegularExpression whole(QStringLiteral("^0*(\\d*)(\\.0*)?$"));
    const auto value = [](const QString& text) -> QString {
        static const QRegularExpression number(QStringLiteral("^(?=.*\\d)\\d*(\\.\\d*)?$"));
        if (!number.match(text).hasMatch())
            return {};
        const QRegularExpressionMatch m = whole.match(text);
        if (!m.hasMatch())
            return {};
        return m.captured(1).isEmpty() ? QStringLiteral("0") : m.captured(1);
    };
    QStringList fields = line.split(QLatin1Char(' '));
    while (fields.size() < 6)
        fields << QString();
    std::set<QString> ticket, wanted;
    for (int i = 0; i < 6; ++i)
        if (const QString v = value(fields[i]); !v.isEmpty())
            ticket.insert(v);
    for (const QString& text : winning)
        if (const QString v = value(text); !v.isEmpty())
            wanted.insert(v);
    int count = 0;
    for (const QString& v : ticket)
        count += wanted.count(v) ? 1 : 0;
    return count;
}

bool isPick(const std::array<QString, 6>& pick, QString& why)
{
    if (std::all_of(pick.begin(), pick.end(), [](const QString& t) { return t.isEmpty(); }))
        return true;
    int previous = 0;
    for (const QString& text : pick) {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok || text.startsWith(QLatin1Char('0')) || n <= previous || n > 49) {
            why = QStringLiteral("pick shows \"%1\" after %2").arg(text).arg(previous);
            return false;
        }
        previous = n;
    }
    return true;
}

template <class W>
class Session {
public:
    Session(unsigned seed, QStringList allowedMessages)
        : random_(seed)
        , seed_(seed)
        , messages_(random_)
        , source_(random_)
        , window_(Services{messages_, source_, opener_})
        , allowed_(std::move(allowedMessages))
    {
        for (const QString& line : linesOf(*ticketList(window_)))
            everListed_.insert(line);
    }

    void run(int actions)
    {
        window_.show();
        window_.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window_));
        for (action_ = 0; action_ < actions; ++action_) {
            step();
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%d actions: %zu lines ever listed, %zu results now, %zu messages", actions, everListed_.size(),
              resultList(window_)->lines().size(), messages_.shown.size());
    }

private:
    QByteArray where() const
    {
        return QStringLiteral("seed %1, action %2: %3").arg(seed_).arg(action_).arg(did_).toUtf8();
    }

    template <class T>
    T& pickOne(std::vector<T>& from)
    {
        return from[random_() % from.size()];
    }

    void step()
    {
        const QStringList before = linesOf(*ticketList(window_));
        const QStringList resultsBefore = linesOf(*resultList(window_));
        const int selected = ticketList(window_)->listIndex();
        const std::size_t messagesBefore = messages_.shown.size();
        QPushButton* clicked = nullptr;

        switch (random_() % 6) {
        case 0:
        case 1: { // a click on any button the user can reach
            std::vector<QPushButton*> buttons;
            for (QPushButton* button : window_.template findChildren<QPushButton*>())
                if (button->isVisible() && button->isEnabled())
                    buttons.push_back(button);
            clicked = pickOne(buttons);
            did_ = QStringLiteral("click ") + clicked->objectName();
            QTest::mouseClick(clicked, Qt::LeftButton);
            break;
        }
        case 2: { // a line of the ticket list clicked, or the selection cleared
            const int rows = static_cast<int>(ticketList(window_)->lines().size());
            const int row = rows == 0 ? -1 : static_cast<int>(random_() % (rows + 1)) - 1;
            did_ = QStringLiteral("select %1").arg(row);
            const QRect item
                = row < 0 ? QRect() : ticketList(window_)->visualRect(ticketList(window_)->lines().index(row));
            if (row >= 0 && ticketList(window_)->viewport()->rect().contains(item.center()))
                QTest::mouseClick(ticketList(window_)->viewport(), Qt::LeftButton, {}, item.center());
            else
                ticketList(window_)->setListIndex(row);
            break;
        }
        case 3:
        case 4: { // a key of any kind in a number box, or in a locked one
            const auto guarded = numberBoxes(window_);
            std::vector<QLineEdit*> boxes(guarded.begin(), guarded.end());
            boxes.push_back(currentNumber(window_));
            QLineEdit* box = pickOne(boxes);
            const int key = kKeys[random_() % kKeys.size()];
            const Qt::KeyboardModifiers modifiers = kModifiers[random_() % kModifiers.size()];
            did_ = QStringLiteral("key %1+%2 in %3").arg(key, 0, 16).arg(int(modifiers), 0, 16).arg(box->objectName());
            box->setFocus();
            QTest::keyClick(box, Qt::Key(key), modifiers);
            break;
        }
        case 5: { // text that comes without a key press
            const auto guarded = numberBoxes(window_);
            std::vector<QLineEdit*> boxes(guarded.begin(), guarded.end());
            QLineEdit* box = pickOne(boxes);
            const QString text = randomText(random_);
            const auto entries = availableEntries();
            const Entry entry = entries[random_() % entries.size()];
            did_ = QStringLiteral("%1 \"%2\" into %3").arg(QLatin1String(entryName(entry)), text, box->objectName());
            if (random_() % 2)
                box->selectAll();
            QVERIFY2(enterText(box, text, entry), where());
            break;
        }
        }
        checkTicketList(before, selected, clicked, messagesBefore);
        checkResults(before, resultsBefore, selected, clicked);
        checkBoxes();
        checkMessages(messagesBefore);
    }

    // The list changes only by Add (+1 at the end), Remove (the selected line) and
    // Clear List answered Yes (to empty).
    void checkTicketList(const QStringList& before, int selected, QPushButton* clicked, std::size_t messagesBefore)
    {
        const QStringList after = linesOf(*ticketList(window_));
        const QString name = clicked ? clicked->objectName() : QString();
        QStringList expected = before;
        if (name == QLatin1String("Command2") || name == QLatin1String("Command8")) {
            QStringList texts;
            for (QLineEdit* box : entryBoxes(window_))
                texts << box->text();
            if constexpr (std::is_same_v<W, ToolsWindow>) {
                if (name == QLatin1String("Command8")) {
                    texts.clear();
                    for (int k = 1; k <= 6; ++k)
                        texts << pickBox(window_, k)->text();
                }
            }
            expected << texts.join(QLatin1Char(' '));
        } else if (name == QLatin1String("Command4") && selected >= 0) {
            expected.removeAt(selected);
        } else if (name == QLatin1String("Command5") && messages_.shown.size() > messagesBefore
                   && messages_.lastAnswer) {
            expected.clear();
        }
        QVERIFY2(after == expected, where());
        for (const QString& line : after)
            everListed_.insert(line);
    }

    // Manual Check adds the result of the ticket after the selection, Auto Check those of
    // every ticket after it, each counted here on its own; the results' "clear list" empties them.
    void checkResults(const QStringList& tickets, const QStringList& before, int selected, QPushButton* clicked)
    {
        const QString name = clicked ? clicked->objectName() : QString();
        QStringList expected = before;
        QStringList winning;
        for (QLineEdit* box : winningBoxes(window_))
            winning << box->text();
        const bool manual = name == QLatin1String("Command1"), automatic = name == QLatin1String("Command3");
        if (manual || automatic) {
            const int last = manual ? std::min<int>(selected + 1, int(tickets.size()) - 1) : int(tickets.size()) - 1;
            for (int row = selected + 1; row <= last; ++row) {
                const int count = independentCount(tickets[row], winning);
                if (count >= 3)
                    expected << tickets[row] + QStringLiteral("   %1 numbers right").arg(count);
            }
        } else if (name == QLatin1String("Command9")) { // the results' "clear list"
            expected.clear();
        }
        QVERIFY2(linesOf(*resultList(window_)) == expected,
                 where() + ": results " + linesOf(*resultList(window_)).join(QLatin1Char('|')).toUtf8() + " expected "
                     + expected.join(QLatin1Char('|')).toUtf8());
    }

    void checkBoxes()
    {
        // A number box holds "0" to "9" and "." only, however text came in.
        static const QRegularExpression holds(QStringLiteral("^[0-9.]{0,2}$"));
        for (QLineEdit* box : numberBoxes(window_))
            QVERIFY2(holds.match(box->text()).hasMatch(),
                     where() + ": " + box->objectName().toUtf8() + " holds \"" + box->text().toUtf8() + "\"");
        // The line "Add" would build splits back into the very texts on show.
        std::array<std::string, 6> texts;
        const auto entry = entryBoxes(window_);
        for (std::size_t i = 0; i < entry.size(); ++i)
            texts[i] = toCore(entry[i]->text());
        const auto split
            = ParseTicketLine(JoinTicketLine({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]}));
        for (std::size_t i = 0; i < entry.size(); ++i)
            QVERIFY2(split[i] == texts[i], where());
        if constexpr (std::is_same_v<W, ToolsWindow>) {
            std::array<QString, 6> pick;
            for (int k = 1; k <= 6; ++k)
                pick[static_cast<std::size_t>(k - 1)] = pickBox(window_, k)->text();
            QString why;
            QVERIFY2(isPick(pick, why), where() + ": " + why.toUtf8());
        }
    }

    void checkMessages(std::size_t from)
    {
        for (std::size_t i = from; i < messages_.shown.size(); ++i) {
            QVERIFY2(messages_.shown[i].first == window_.programTitle(), where());
            QVERIFY2(allowed_.contains(messages_.shown[i].second), where() + ": " + messages_.shown[i].second.toUtf8());
        }
    }

    std::mt19937 random_;
    unsigned seed_;
    RandomAnswers messages_;
    ReplayableRandom source_;
    RecordingOpener opener_;
    W window_;
    QStringList allowed_;
    std::set<QString> everListed_;
    int action_ = 0;
    QString did_;
};

unsigned sessionSeed()
{
    bool ok = false;
    const unsigned given = qEnvironmentVariable("KIVRA_SESSION_SEED").toUInt(&ok);
    return ok ? given : std::random_device{}();
}

} // namespace

class TestSessions : public QObject {
    Q_OBJECT

private slots:
    void tools()
    {
        const unsigned seed = sessionSeed();
        qInfo("tools session seed %u", seed);
        Session<ToolsWindow> session(seed, {QStringLiteral("error: no letters"), ToolsWindow::kClearListPrompt});
        session.run(4000);
    }

    void checker()
    {
        const unsigned seed = sessionSeed();
        qInfo("checker session seed %u", seed);
        Session<CheckerWindow> session(
            seed, {QStringLiteral("error: no letters"), CheckerWindow::kTooBig, CheckerWindow::kTooSmall});
        session.run(4000);
    }
};

KIVRA_WIDGET_TEST_MAIN(TestSessions)

#include "tst_sessions.moc"
