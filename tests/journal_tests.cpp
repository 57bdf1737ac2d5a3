// The journal: its enabling rules as a table, the journal window and its date dialog driven as a
// rider would, the formatting toolbar, the spell dialog on the real Hunspell, find and replace.
#include "AppTestKit.h"
#include "StoreFixture.h"

#include "app/HaltrinApplication.h"
#include "base/Dates.h"
#include "journal/FormatDialogs.h"
#include "journal/Journal.h"
#include "journal/JournalEdit.h"
#include "journal/JournalRules.h"
#include "journal/RtfReader.h"
#include "journal/SpellCheck.h"
#include "ui/DecoratedLabel.h"
#include "ui/Hooks.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

using State = Table::State;

namespace {

// Four consecutive days, the first of them before the other three. Rows can then stand on the
// first, in between or on the last entry, and can add an entry before all of them.
const QDate May1(2024, 5, 1), May2(2024, 5, 2), May3(2024, 5, 3), April30(2024, 4, 30);

// Reads an RTF memo into a scratch document and returns only its text. Saved memos are then
// compared by what they say, not by the exact RTF the journal writes, which carries font and
// colour tables around the words.
QString plainTextOf(const QString &memo) {
    QTextDocument document;
    RtfReader::read(memo, document);
    return document.toPlainText();
}

// A user (Anna unless named) with journal entries on the given dates, each reading "Entry of
// <date>", and the journal window over them. Messages are recorded and answered from a list (Yes
// when it runs out).
class JournalFixture {
public:
    // Adds the user first, because every entry row is stored with that user's number. Each seeded
    // memo is RTF whose text is "Entry of " followed by the ISO form of its date. Tests compare
    // the editor against that text.
    explicit JournalFixture(const QList<QDate> &dates,
                            const QString &userName = QStringLiteral("Anna")) {
        user = store.addUser(userName);
        // One row per date, added in the order given. opensOnTheEarliestEntry passes the dates out
        // of order to show that the window sorts them itself.
        for (const QDate &date : dates)
            addEntry(
                date,
                QStringLiteral("{\\rtf1\\ansi Entry of %1\\par}").arg(date.toString(Qt::ISODate)));
        // Records every message text in order; the second parameter is ignored. Answers are taken
        // from the front of the list, so answers = {No, Yes} gives No to the first message and Yes
        // to the second and to every later one.
        setMsgResponder([this](const QString &text, quint16) {
            messages << text;
            return answers.isEmpty() ? MsgResult::Yes : answers.takeFirst();
        });
    }
    // The window goes first, so any message it raises while closing still reaches this fixture's
    // recorder. Clearing the responder afterwards matters because the lambda captures this, and a
    // later test must not call into a destroyed fixture.
    ~JournalFixture() {
        window.reset();
        setMsgResponder({});
    }

    // Writes a row straight to the store, not through the window, so it must come before open() to
    // be seen. The memo may be RTF or plain text.
    void addEntry(const QDate &date, const QString &memo) {
        store.add(journal(), {{"UserNum", user}, {"Date", date}, {"Memo", memo}});
    }

    // Each call builds a new window, and the assignment destroys the previous one.
    // toolbarPicturesAreMadeOnce relies on this to compare two windows.
    TJournalForm &open() {
        // The hooks are copied into the window here, so a hook such as PrintJournal has to be set
        // before open().
        window = std::make_unique<TJournalForm>(store.data(), hooks);
        // Tests expect the earliest entry to be current right after this call.
        window->openOnFirstEntry();
        window->show();
        window->activateWindow();
        // Keystrokes, access keys and shortcuts go to the active window. A window that never
        // becomes active only gives a warning here, and the key-driven checks later are the ones
        // that fail.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the journal window did not become active");
        return *window;
    }

    // The table behind the window. Its current row follows the entry the window shows, so asString
    // and asDate read the shown entry.
    Table *journal() { return store.data().JournalTable; }
    // Finds a child of the current window by object name. It must not be called before open(),
    // because window is still null then.
    template <typename T = QWidget> T *get(const char *name) { return part<T>(window.get(), name); }
    bool enabled(const char *name) { return get(name)->isEnabled(); }
    QTextEdit *editor() { return get<QTextEdit>("RichEdit"); }
    // The date list's current text, compared against dateText() of the expected date.
    QString shownDate() { return get<QComboBox>("DateSelector")->currentText(); }

    // Answers the date dialog with a date; with refused set, the date is expected to be taken
    // and the dialog is then cancelled.
    void chooseDate(const QDate &date, bool *stayedOpen = nullptr) {
        // The handler has to be registered before the click that opens the dialog, because the
        // dialog runs modally and the click does not return until it closes. The pointer parameter
        // is stayedOpen, not refused.
        whenModal("GetJournalDateForm", [date, stayedOpen](QWidget *dialog) {
            part<QDateEdit>(dialog, "DateEdit")->setDate(date);
            // After Ok a visible dialog means the date was refused. The flag is read before
            // Cancel, which is needed to end the dialog's modal loop.
            click(dialog, "OkBtn");
            if (stayedOpen) {
                *stayedOpen = dialog->isVisible();
                // Without this click the refused dialog would stay open, and the click on New
                // would never return.
                click(dialog, "CancelBtn");
            }
        });
    }
    // Cancelling the dialog that New opens should leave the journal in Browse with no row added.
    void cancelDate() {
        whenModal("GetJournalDateForm", [](QWidget *dialog) { click(dialog, "CancelBtn"); });
    }

    // Opens a new entry on the date and types the text into it.
    void newEntry(const QDate &date, const QString &text) {
        // The answer is queued first because New opens the date dialog modally. The text is typed
        // into the editor once the new entry is open.
        chooseDate(date);
        click(window.get(), "NewBtn");
        QTest::keyClicks(editor(), text);
    }

    // A store per fixture, so rows and users never leak between tests.
    StoreFixture store;
    // Empty hooks unless a test fills them. printCallsThePrintDialog shows that Print stays
    // disabled without PrintJournal.
    Hooks hooks;
    // The number addUser gave, which saved rows must carry in UserNum.
    int user = 0;
    QStringList messages;
    // Message answers kept as ints so that closeRule can pass its int column straight in.
    QList<int> answers;
    std::unique_ptr<TJournalForm> window;
};

// Selects characters from..to of the editor's text.
void select(QTextEdit *editor, int from, int to) {
    // The anchor goes to from and the position to to. A from larger than to gives a backwards
    // selection; from equal to to just places the cursor.
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// A cursor reports the format of the character before it. Setting it to position + 1 therefore
// reads the character at position: boldAt(editor, 0) checks the first character.
bool boldAt(QTextEdit *editor, int position) {
    QTextCursor cursor(editor->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() >= QFont::Bold;
}

} // namespace

// Needed so that State can be a QTest data column.
Q_DECLARE_METATYPE(Table::State)

class JournalTests : public QObject {
    Q_OBJECT

private slots:
    // Rule tables that call JournalRules directly, with no window.
    void stateRule_data();
    void stateRule();
    void entryBounds_data();
    void entryBounds();
    void fontSizes_data();
    void fontSizes();
    void clipboardButtons_data();
    void clipboardButtons();

    // The journal window driven through JournalFixture.
    void controls_data();
    void controls();
    void emptyJournal();
    void opensOnTheEarliestEntry();
    void dateListGoesToAnEntry();
    void newEntryBeforeAllBecomesTheFirst();
    void dateDialogRefusesATakenDate();
    void takenDateOfAnotherUserIsAccepted();
    void deleteKeepsTheEnds_data();
    void deleteKeepsTheEnds();
    void deleteTheOnlyEntry();
    void typingOpensTheEntry();
    void accessKeysDriveTheJournal();
    void cancelDropsTheChanges();
    void plainTextMemoOpens();
    void savingAsksBeforeLosingObjects();
    void closeRule_data();
    void closeRule();
    void closingTheUsersWindowsRunsTheCloseRule();

    // The formatting toolbar, the heading, dialog placement and the context menu.
    void ctrlBToggles_data();
    void ctrlBToggles();
    void toolbarReportsTheSelection();
    void sizeNotInTheList();
    void colourComboOnlyWhileChoosing();
    void toolbarShownOnlyWhileEditing();
    void toolbarShowsWhatTypingGives_data();
    void toolbarShowsWhatTypingGives();
    void toolbarPicturesAreMadeOnce();
    void titleShowsTheWholeName_data();
    void titleShowsTheWholeName();
    void dialogsOpenBesideTheEditor_data();
    void dialogsOpenBesideTheEditor();
    void fontChosenFromTheList();
    void contextMenuCommandsAreKeptAsRtf();
    void contextMenuOffersTheCommands_data();
    void contextMenuOffersTheCommands();
    void printCallsThePrintDialog();

    // Spelling, find and replace.
    void spellDialogDrivenThroughItsButtons();
    void spellAddAsksFirst();
    void spellWithoutDictionary();
    void findAndReplace_data();
    void findAndReplace();
    void findWrapsAround();
};

// Each row sets the table state, whether the journal has entries and which entry is current. The
// string column says which controls the rules enable.
void JournalTests::stateRule_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("entries");
    QTest::addColumn<QDate>("current");
    // editor shown, New, Change/Delete/Print, Save/Cancel/Spell/toolbar, Exit/dates, Prev, Next
    QTest::addColumn<QString>("enabled");
    // With no entries only New and Exit are allowed. The editor is hidden and there is nowhere to
    // move.
    QTest::newRow("browsing, no entries") << State::Browse << false << QDate() << "-N--X--";
    // On the first entry Previous is off, and it is the only difference from the row in between.
    QTest::newRow("browsing, on the first") << State::Browse << true << May1 << "ENC-X-n";
    QTest::newRow("browsing, in between") << State::Browse << true << May2 << "ENC-XPn";
    QTest::newRow("browsing, on the last") << State::Browse << true << May3 << "ENC-XP-";
    // While inserting, entries or none, only Save, Cancel, Spell and the toolbar are usable.
    // Navigation, New and Exit wait for the entry to be saved or cancelled.
    QTest::newRow("inserting into an empty journal")
        << State::Insert << false << QDate() << "E--S---";
    QTest::newRow("inserting") << State::Insert << true << QDate() << "E--S---";
    QTest::newRow("editing in between") << State::Edit << true << May2 << "E--S---";
}

// Letters mark what is enabled in the order of the column's comment, "-" what is not.
void JournalTests::stateRule() {
    // The facts take the first and last dates as the fixed first and last days when entries exist,
    // and invalid dates when there are none. Previous and Next depend on how current compares with
    // them.
    QFETCH(State, state);
    QFETCH(bool, entries);
    QFETCH(QDate, current);
    QFETCH(QString, enabled);
    const JournalFacts facts{state, entries, current, entries ? May1 : QDate(),
                             entries ? May3 : QDate()};
    // Builds one letter per rule in column order. A wrong rule shows as a single changed letter in
    // the failure message.
    const QString got = QString(JournalRules::showsEditor(facts) ? "E" : "-") +
                        (JournalRules::canInsert(facts) ? "N" : "-") +
                        (JournalRules::canChange(facts) ? "C" : "-") +
                        (JournalRules::canSaveOrCancel(facts) ? "S" : "-") +
                        (JournalRules::canExit(facts) ? "X" : "-") +
                        (JournalRules::canGoPrevious(facts) ? "P" : "-") +
                        (JournalRules::canGoNext(facts) ? "n" : "-");
    QCOMPARE(got, enabled);
}

// Each row gives the bounds before a save or delete and where the journal stands afterwards. The
// rules must return the new first and last dates.
void JournalTests::entryBounds_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QDate>("changed"); // the entry saved or deleted
    QTest::addColumn<QDate>("current"); // where the journal stands afterwards
    QTest::addColumn<QDate>("newFirst");
    QTest::addColumn<QDate>("newLast");
    // Saving into an empty journal makes the one entry both the first and the last.
    QTest::newRow("first entry of an empty journal")
        << false << QDate() << QDate() << May2 << May2 << May2 << May2;
    // An entry saved before all others becomes the first; the last stays.
    QTest::newRow("saved before all")
        << false << May1 << May3 << April30 << April30 << April30 << May3;
    QTest::newRow("saved after all") << false << May1 << May2 << May3 << May3 << May1 << May3;
    QTest::newRow("saved in between") << false << May1 << May3 << May2 << May2 << May1 << May3;
    // For deletes the current date is where the journal moved to. Deleting the first moves to the
    // next entry, which becomes the new first.
    QTest::newRow("deleting the first") << true << May1 << May3 << May1 << May2 << May2 << May3;
    QTest::newRow("deleting the last") << true << May1 << May3 << May3 << May2 << May1 << May2;
    QTest::newRow("deleting in between") << true << May1 << May3 << May2 << May3 << May1 << May3;
    // Deleting the only entry leaves no current entry and invalid bounds.
    QTest::newRow("deleting the only entry")
        << true << May1 << May1 << May1 << QDate() << QDate() << QDate();
}

void JournalTests::entryBounds() {
    QFETCH(bool, deleting);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QDate, changed);
    QFETCH(QDate, current);
    QFETCH(QDate, newFirst);
    QFETCH(QDate, newLast);
    // A save passes only the current date, because after a save the changed entry is the current
    // one. A delete passes both, because the deleted date is no longer current.
    const EntryBounds after = deleting
                                  ? JournalRules::boundsAfterDelete({first, last}, changed, current)
                                  : JournalRules::boundsAfterSave({first, last}, current);
    QCOMPARE(after.first, newFirst);
    QCOMPARE(after.last, newLast);
}

// The list has sixteen sizes, 8 at index 0, 12 at index 4 and 72 at index 15. Sizes outside the
// list, or between its entries, give -1.
void JournalTests::fontSizes_data() {
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("index");
    QTest::newRow("smallest") << 8.0 << 0;
    QTest::newRow("the editor's 12") << 12.0 << 4;
    QTest::newRow("largest") << 72.0 << 15;
    QTest::newRow("13 is not in the list") << 13.0 << -1;
    QTest::newRow("7 is below it") << 7.0 << -1;
    QTest::newRow("100 is above it") << 100.0 << -1;
    // 11.8 is rounded to 12 and so finds index 4. A fractional size read from RTF still selects
    // its whole-number entry.
    QTest::newRow("a fraction written as a whole number") << 11.8 << 4;
}

void JournalTests::fontSizes() {
    QFETCH(qreal, points);
    QFETCH(int, index);
    // The list length is fixed because the toolbar's combo is filled from it.
    QCOMPARE(JournalRules::fontSizes().size(), 16);
    QCOMPARE(JournalRules::fontSizeIndex(points), index);
}

// Each row sets editor facts and the five letters Cut, Copy, Paste, Undo and Redo that should be
// enabled.
void JournalTests::clipboardButtons_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("clipboard");
    QTest::addColumn<bool>("history");    // the editor could undo and redo
    QTest::addColumn<QString>("enabled"); // cut, copy, paste, undo, redo
    // A read-only editor only allows Copy, even with a clipboard and undo history.
    QTest::newRow("browsing with a selection") << true << true << true << true << "-C---";
    QTest::newRow("editing with a selection") << false << true << true << true << "XCVUR";
    // Paste needs only a writable editor and a non-empty clipboard. Cut and Copy need a selection.
    QTest::newRow("editing, nothing selected") << false << false << true << false << "--V--";
    QTest::newRow("editing, empty clipboard") << false << true << false << false << "XC---";
}

void JournalTests::clipboardButtons() {
    QFETCH(bool, readOnly);
    QFETCH(bool, selection);
    QFETCH(bool, clipboard);
    QFETCH(bool, history);
    QFETCH(QString, enabled);
    // One history flag feeds both undo and redo, so a row cannot make them differ.
    const EditorFacts facts{readOnly, selection, clipboard, history, history};
    const QString got =
        QString(JournalRules::canCut(facts) ? "X" : "-") +
        (JournalRules::canCopy(facts) ? "C" : "-") + (JournalRules::canPaste(facts) ? "V" : "-") +
        (JournalRules::canUndo(facts) ? "U" : "-") + (JournalRules::canRedo(facts) ? "R" : "-");
    QCOMPARE(got, enabled);
}

// Texts are compared exactly, with the leading spaces and the "&" that marks each access key. The
// heading keeps its trailing space.
void JournalTests::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text"); // caption, or hint for the controls without one
    QTest::newRow("title") << "JournalTitleLabel"
                           << "Journal";
    QTest::newRow("heading") << "fcLabel1"
                             << "Journal ";
    QTest::newRow("previous") << "PrevBtn"
                              << "Previous Entry";
    QTest::newRow("next") << "NextBtn"
                          << "Next Entry";
    QTest::newRow("dates") << "DateSelector"
                           << "Go to another of your Entries";
    QTest::newRow("new") << "NewBtn"
                         << "      &New";
    QTest::newRow("change") << "EditBtn"
                            << "      &Change";
    QTest::newRow("spell") << "SpellBtn"
                           << "      S&pell";
    QTest::newRow("delete") << "DelBtn"
                            << "      &Delete";
    QTest::newRow("save") << "OkBtn"
                          << "      &Save";
    QTest::newRow("cancel") << "CancelBtn"
                            << "      C&ancel";
    QTest::newRow("print") << "PrintBtn"
                           << "      &Print";
    QTest::newRow("exit") << "ExitBtn"
                          << "      &Exit";
}

// Each row opens a window with one entry and checks one control's text, plus the window's fixed
// size and object name.
void JournalTests::controls() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    JournalFixture journal({May1});
    journal.open();
    QWidget *control = journal.get(qPrintable(name));
    // The tooltip is read first. A button falls back to its caption only when it has no tooltip,
    // while labels always report their text.
    QString shown = control->toolTip();
    if (auto *button = qobject_cast<QAbstractButton *>(control); button && shown.isEmpty())
        shown = button->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        shown = label->text();
    if (auto *decorated = qobject_cast<DecoratedLabel *>(control))
        shown = decorated->text();
    QCOMPARE(shown, text);
    QCOMPARE(journal.window->size(), QSize(600, 450));
    // The object name matters elsewhere: closingTheUsersWindowsRunsTheCloseRule waits for a modal
    // widget named JournalForm.
    QCOMPARE(journal.window->objectName(), QStringLiteral("JournalForm"));
}

// An empty journal shows the no-data label instead of the editor, and leaves New as the only way
// forward.
void JournalTests::emptyJournal() {
    JournalFixture journal({});
    journal.open();
    QVERIFY(journal.get("NoDataLabel")->isVisible());
    QVERIFY(!journal.editor()->isVisible());
    QVERIFY(!journal.enabled("PrevBtn"));
    QVERIFY(!journal.enabled("NextBtn"));
    QVERIFY(!journal.enabled("EditBtn"));
    QVERIFY(!journal.enabled("DelBtn"));
    QVERIFY(journal.enabled("NewBtn"));
    // The dialog is cancelled, so New must leave the table in Browse with no row and no message.
    journal.cancelDate();
    click(journal.window.get(), "NewBtn");
    QCOMPARE(journal.journal()->state(), State::Browse);
    QCOMPARE(journal.journal()->recordCount(), 0);
    QVERIFY(journal.get("NoDataLabel")->isVisible());
    QVERIFY(journal.messages.isEmpty());
}

// The dates are added out of order; the window must still open on the earliest one and know the
// latest.
void JournalTests::opensOnTheEarliestEntry() {
    JournalFixture journal({May3, May1, May2});
    journal.open();
    QCOMPARE(journal.window->CurrentEntry, May1);
    QCOMPARE(journal.window->FirstEntry, May1);
    QCOMPARE(journal.window->LastEntry, May3);
    QCOMPARE(journal.editor()->toPlainText(), QStringLiteral("Entry of 2024-05-01"));
    // The owner label shows the user's name with "'s " after it, the trailing space included.
    QCOMPARE(journal.get<QLabel>("JournalLabel")->text(), QStringLiteral("Anna's "));
    QVERIFY(!journal.enabled("PrevBtn"));
    QVERIFY(journal.enabled("NextBtn"));
    // Two Next clicks go from the first of three entries to the last, which turns Next off and
    // Previous on.
    click(journal.window.get(), "NextBtn");
    click(journal.window.get(), "NextBtn");
    QCOMPARE(journal.editor()->toPlainText(), QStringLiteral("Entry of 2024-05-03"));
    QVERIFY(journal.enabled("PrevBtn"));
    QVERIFY(!journal.enabled("NextBtn"));
    QCOMPARE(journal.shownDate(), dateText(May3));
    // While browsing, the editor is read-only, so keystrokes do not change the entry by accident.
    QVERIFY(journal.editor()->isReadOnly());
}

// The date list cannot be edited. Moving its selection must move the journal to that entry.
void JournalTests::dateListGoesToAnEntry() {
    JournalFixture journal({May1, May2, May3});
    journal.open();
    auto *dates = journal.get<QComboBox>("DateSelector");
    QCOMPARE(dates->count(), 3);
    QVERIFY(!dates->isEditable());
    dates->setFocus();
    // End on a focused, non-editable combo picks its last item and goes through the same path a
    // rider uses.
    QTest::keyClick(dates, Qt::Key_End);
    QCOMPARE(journal.window->CurrentEntry, May3);
    QCOMPARE(journal.editor()->toPlainText(), QStringLiteral("Entry of 2024-05-03"));
    QVERIFY(!journal.enabled("NextBtn"));
}

// An entry dated before all others must take over as the first once it is saved.
void JournalTests::newEntryBeforeAllBecomesTheFirst() {
    JournalFixture journal({May1, May2});
    journal.open();
    journal.newEntry(April30, QStringLiteral("Rode Blaze"));
    // Until Save, the new entry is an insert, and navigation, New and Exit are blocked.
    QCOMPARE(journal.journal()->state(), State::Insert);
    QVERIFY(!journal.enabled("ExitBtn"));
    QVERIFY(!journal.enabled("PrevBtn"));
    QVERIFY(!journal.enabled("NewBtn"));
    // The date list has no item for the unsaved date yet, so it shows that date as placeholder
    // text.
    QCOMPARE(journal.get<QComboBox>("DateSelector")->placeholderText(), dateText(April30));
    click(journal.window.get(), "OkBtn");
    QCOMPARE(journal.journal()->state(), State::Browse);
    QCOMPARE(journal.window->FirstEntry, April30);
    QCOMPARE(journal.window->CurrentEntry, April30);
    QVERIFY(!journal.enabled("PrevBtn"));
    QVERIFY(journal.enabled("NextBtn"));
    QCOMPARE(journal.shownDate(), dateText(April30));
    // The saved memo must be RTF, whatever is typed, and must belong to the fixture's user.
    const QString memo = journal.journal()->asString("Memo");
    QVERIFY(RtfReader::isRtf(memo));
    QCOMPARE(plainTextOf(memo), QStringLiteral("Rode Blaze"));
    QCOMPARE(journal.journal()->asInt("UserNum"), journal.user);
    // Saving adds the new date to the list: two seeded entries plus the new one.
    QCOMPARE(journal.get<QComboBox>("DateSelector")->count(), 3);
}

// The journal moves off the first entry before New. This shows that the date check, which looks up
// the taken date, leaves the table on the entry it started from.
void JournalTests::dateDialogRefusesATakenDate() {
    JournalFixture journal({May1, May2});
    journal.open();
    click(journal.window.get(), "NextBtn");
    bool stayedOpen = false;
    // The handler chooses the first entry's date, notes that the dialog stayed open and then
    // cancels it, so no insert starts.
    journal.chooseDate(May1, &stayedOpen);
    click(journal.window.get(), "NewBtn");
    QVERIFY(stayedOpen);
    QCOMPARE(journal.messages, QStringList{"you already have this date in your Journal"});
    QCOMPARE(journal.journal()->state(), State::Browse);
    QCOMPARE(journal.window->CurrentEntry, May2); // the look-up went back where it was
    QCOMPARE(journal.journal()->asDate("Date"), May2);
}

// A second user's entry on the same date must not count as taken, because dates are only unique
// within one user's journal.
void JournalTests::takenDateOfAnotherUserIsAccepted() {
    JournalFixture journal({});
    StoreFixture &store = journal.store;
    const int bob = store.addUser(QStringLiteral("Bob"));
    store.add(store.data().JournalTable, {{"UserNum", bob}, {"Date", May1}});
    // Makes the fixture's user current again before the window opens, so the new entry belongs to
    // it.
    QVERIFY(store.chooseUser(QStringLiteral("Anna")));
    journal.open();
    journal.newEntry(May1, QStringLiteral("Mine too"));
    QVERIFY(journal.messages.isEmpty());
    click(journal.window.get(), "OkBtn");
    // Two rows exist in the store, but the table reports one. It only holds the current user's
    // entries.
    QCOMPARE(journal.journal()->recordCount(), 1);
    QCOMPARE(journal.journal()->asInt("UserNum"), journal.user);
}

// moves counts Next clicks before Delete. After deleting, the journal shows the following entry,
// or the one before when the deleted entry was the last.
void JournalTests::deleteKeepsTheEnds_data() {
    QTest::addColumn<int>("moves"); // Next clicks before Delete
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::newRow("the earliest") << 0 << May2 << May2 << May3;
    QTest::newRow("in between") << 1 << May3 << May1 << May3;
    // Deleting the latest of three leaves the middle one shown, and it becomes the last.
    QTest::newRow("the latest") << 2 << May2 << May1 << May2;
}

void JournalTests::deleteKeepsTheEnds() {
    QFETCH(int, moves);
    QFETCH(QDate, shown);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    JournalFixture journal({May1, May2, May3});
    journal.open();
    for (int i = 0; i < moves; ++i)
        click(journal.window.get(), "NextBtn");
    // The first Delete is answered No and must keep all three rows. The second gets Yes because
    // the answer list has run out.
    journal.answers = {MsgResult::No};
    click(journal.window.get(), "DelBtn");
    QCOMPARE(journal.journal()->recordCount(), 3);
    click(journal.window.get(), "DelBtn");
    // Both presses ask the same question, so the question comes before any deletion.
    QCOMPARE(journal.messages, QStringList(2, "Do you want to Delete?"));
    QCOMPARE(journal.journal()->recordCount(), 2);
    QCOMPARE(journal.window->CurrentEntry, shown);
    QCOMPARE(journal.window->FirstEntry, first);
    QCOMPARE(journal.window->LastEntry, last);
    QCOMPARE(journal.editor()->toPlainText(),
             QStringLiteral("Entry of %1").arg(shown.toString(Qt::ISODate)));
    // Previous and Next follow from where the shown entry sits between the new ends.
    QCOMPARE(journal.enabled("PrevBtn"), shown > first);
    QCOMPARE(journal.enabled("NextBtn"), shown < last);
    QCOMPARE(journal.shownDate(), dateText(shown));
}

// No answers are set, so the question gets Yes. Deleting the last row must bring the journal back
// to its empty look.
void JournalTests::deleteTheOnlyEntry() {
    JournalFixture journal({May1});
    journal.open();
    click(journal.window.get(), "DelBtn");
    QVERIFY(journal.journal()->isEmpty());
    QVERIFY(journal.get("NoDataLabel")->isVisible());
    QVERIFY(!journal.editor()->isVisible());
    QVERIFY(!journal.enabled("PrevBtn"));
    QVERIFY(!journal.enabled("NextBtn"));
    QVERIFY(!journal.enabled("DelBtn"));
    QVERIFY(!journal.window->FirstEntry.isValid());
    QVERIFY(!journal.window->LastEntry.isValid());
    QCOMPARE(journal.get<QComboBox>("DateSelector")->count(), 0);
}

// Typing into a browsed entry opens it for editing by itself, with no click on Change.
void JournalTests::typingOpensTheEntry() {
    JournalFixture journal({May1, May2});
    journal.open();
    QTextEdit *editor = journal.editor();
    editor->setFocus();
    // The cursor is put at the end so the typed character lands after the seeded text.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "!");
    QCOMPARE(journal.journal()->state(), State::Edit);
    QCOMPARE(editor->toPlainText(), QStringLiteral("Entry of 2024-05-01!"));
    QVERIFY(!journal.enabled("ExitBtn"));
    // Once typing has opened the entry, moving away is blocked as it is after Change.
    QVERIFY(!journal.enabled("NextBtn"));
    QVERIFY(!journal.enabled("DateSelector"));
    QVERIFY(journal.enabled("SpellBtn"));
    QTest::keyClicks(editor, "?");
    QCOMPARE(editor->toPlainText(), QStringLiteral("Entry of 2024-05-01!?"));
    click(journal.window.get(), "OkBtn");
    QCOMPARE(plainTextOf(journal.journal()->asString("Memo")),
             QStringLiteral("Entry of 2024-05-01!?"));
    QVERIFY(journal.enabled("NextBtn"));
    // Typing into an existing entry edits that row; it must not add one.
    QCOMPARE(journal.journal()->recordCount(), 2);
    // Undo waits for the entry to be opened again: it would change a saved entry unseen.
    QVERIFY(journal.editor()->document()->isUndoAvailable());
    // The document still has undo history, but the Undo action stays off after the save.
    QVERIFY(!part<QAction>(journal.window.get(), "EditUndo1")->isEnabled());
}

// Alt and the underlined letter press the buttons; Enter in the date dialog is its Ok.
void JournalTests::accessKeysDriveTheJournal() {
    // The date dialog handler makes the dialog active first, so that Return reaches its date field
    // and not the journal.
    JournalFixture journal({May1});
    TJournalForm &window = journal.open();
    bool enterClosed = false;
    whenModal("GetJournalDateForm", [&enterClosed](QWidget *dialog) {
        QApplication::setActiveWindow(dialog);
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("the date dialog is not active");
        part<QDateEdit>(dialog, "DateEdit")->setDate(May3);
        // Return in the date field must act as Ok and close the dialog. When it does not, Cancel
        // ends the modal loop and the flag fails the test.
        QTest::keyClick(part(dialog, "DateEdit"), Qt::Key_Return);
        enterClosed = !dialog->isVisible();
        if (!enterClosed)
            click(dialog, "CancelBtn");
    });
    // Alt+N presses New, which opens the date dialog handled above.
    pressAccessKey(&window, Qt::Key_N);
    QVERIFY(enterClosed);
    QCOMPARE(journal.journal()->state(), State::Insert);
    // After New the focus lands in the editor, so the rider can start writing at once.
    QCOMPARE(window.focusWidget(), journal.editor());
    QTest::keyClicks(journal.editor(), "Rode in the rain");
    pressAccessKey(&window, Qt::Key_E); // Exit is disabled while writing
    QVERIFY(window.isVisible());
    // Alt+S saves. The new date comes after the seeded one, so it becomes the last entry.
    pressAccessKey(&window, Qt::Key_S);
    QCOMPARE(journal.journal()->state(), State::Browse);
    QCOMPARE(window.LastEntry, May3);
    QCOMPARE(plainTextOf(journal.journal()->asString("Memo")), QStringLiteral("Rode in the rain"));
    // Exit is enabled again after the save, so the same key now closes the window.
    pressAccessKey(&window, Qt::Key_E);
    QVERIFY(!window.isVisible());
    QVERIFY(journal.messages.isEmpty());
}

// Cancel after Change must throw away what was typed and bring back the saved text, read-only.
void JournalTests::cancelDropsTheChanges() {
    JournalFixture journal({May1});
    journal.open();
    click(journal.window.get(), "EditBtn");
    QCOMPARE(journal.journal()->state(), State::Edit);
    QTest::keyClicks(journal.editor(), "Lost ");
    click(journal.window.get(), "CancelBtn");
    QCOMPARE(journal.journal()->state(), State::Browse);
    QCOMPARE(journal.editor()->toPlainText(), QStringLiteral("Entry of 2024-05-01"));
    QVERIFY(journal.editor()->isReadOnly());
    // Focus moves to New after Cancel, because the editor it was in is read-only again.
    QCOMPARE(QApplication::focusWidget(), journal.get("NewBtn"));
}

// An older row, or one imported, may hold plain text: it opens as it is and is saved as RTF.
void JournalTests::plainTextMemoOpens() {
    // The braces and backslash are RTF syntax. After a save they must be escaped so the memo reads
    // back with the same text.
    JournalFixture journal({});
    journal.addEntry(May1, QStringLiteral("Plain {text} \\ with braces"));
    journal.open();
    QCOMPARE(journal.editor()->toPlainText(), QStringLiteral("Plain {text} \\ with braces"));
    // Change then Save with no typing still rewrites the memo, turning the plain text into RTF.
    click(journal.window.get(), "EditBtn");
    click(journal.window.get(), "OkBtn");
    QVERIFY(RtfReader::isRtf(journal.journal()->asString("Memo")));
    QCOMPARE(plainTextOf(journal.journal()->asString("Memo")),
             QStringLiteral("Plain {text} \\ with braces"));
}

// An entry holding what the journal cannot keep (here a Windows metafile picture) is saved as it
// was while unchanged; changed, it is saved only when the rider agrees to lose it, and No keeps
// the entry open, from Save and from closing the window alike.
void JournalTests::savingAsksBeforeLosingObjects() {
    JournalFixture journal({});
    // The picture group is something the journal cannot keep, which triggers the warning below.
    const QString memo =
        QStringLiteral("{\\rtf1\\ansi Rode {\\pict\\wmetafile8\\picw9\\pich9 0100}Blaze\\par}");
    journal.addEntry(May1, memo);
    TJournalForm &window = journal.open();
    click(&window, "EditBtn");
    // An unchanged entry is saved byte for byte as it was, and without a question.
    click(&window, "OkBtn");
    QCOMPARE(journal.journal()->asString("Memo"), memo);
    QVERIFY(journal.messages.isEmpty());

    click(&window, "EditBtn");
    journal.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(journal.editor(), "!");
    // The change makes the save warn about the picture. No keeps the entry in Edit and the stored
    // memo as it was.
    journal.answers = {MsgResult::No};
    click(&window, "OkBtn");
    QCOMPARE(journal.messages.size(), 1);
    QVERIFY2(journal.messages[0].startsWith(
                 QStringLiteral("This entry holds objects the journal cannot keep")),
             qPrintable(journal.messages[0]));
    // The warning names the kind of object that would be lost.
    QVERIFY(journal.messages[0].contains(QStringLiteral("Windows metafile")));
    QCOMPARE(journal.journal()->state(), State::Edit);
    QCOMPARE(journal.journal()->asString("Memo"), memo);

    journal.answers = {MsgResult::Yes, MsgResult::No}; // save the changes, but not losing them
    // Closing asks first whether to save (Yes), then whether to lose the picture (No). The window
    // must then stay open and in Edit.
    window.close();
    QVERIFY(window.isVisible());
    QCOMPARE(journal.journal()->state(), State::Edit);

    // With Yes the save goes through. The picture is dropped, and the text and the typed "!"
    // remain.
    journal.answers = {MsgResult::Yes};
    click(&window, "OkBtn");
    QCOMPARE(journal.journal()->state(), State::Browse);
    QCOMPARE(plainTextOf(journal.journal()->asString("Memo")), QStringLiteral("Rode Blaze!"));
}

// The answer is kept as an int because the fixture's answer list holds ints.
void JournalTests::closeRule_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("memoText");
    QTest::newRow("Yes saves a change")
        << int(MsgResult::Yes) << false << 1 << "Entry of 2024-05-01 changed";
    // No on an edit puts the entry back to its saved text. The table keeps one row.
    QTest::newRow("No drops a change") << int(MsgResult::No) << false << 1 << "Entry of 2024-05-01";
    QTest::newRow("Yes saves a new entry") << int(MsgResult::Yes) << true << 2 << "New one";
    // No on an insert drops the new row. The table returns to the seeded entry, whose memo is then
    // read.
    QTest::newRow("No drops a new entry")
        << int(MsgResult::No) << true << 1 << "Entry of 2024-05-01";
}

// Closing by the system (Alt+F4) while an entry is open asks, and the window closes either way.
void JournalTests::closeRule() {
    // Each row either changes the seeded entry or starts a new one, then closes the window the way
    // the system would.
    QFETCH(int, answer);
    QFETCH(bool, inserting);
    QFETCH(int, rows);
    QFETCH(QString, memoText);
    JournalFixture journal({May1});
    journal.open();
    if (inserting) {
        journal.newEntry(May2, QStringLiteral("New one"));
    } else {
        click(journal.window.get(), "EditBtn");
        journal.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(journal.editor(), " changed");
    }
    // Exit is disabled while writing, so close() goes through the window's close handling instead.
    QVERIFY(!journal.enabled("ExitBtn"));
    journal.answers = {answer};
    // close() returns true only when the close was accepted: the window closes whatever the
    // answer.
    QVERIFY(journal.window->close());
    QVERIFY(!journal.window->isVisible());
    QCOMPARE(journal.messages, QStringList{"Do you want to save your changes?"});
    QCOMPARE(journal.journal()->state(), State::Browse);
    QCOMPARE(journal.journal()->recordCount(), rows);
    // Reads the row the table stands on after closing: the saved or restored entry, or the seeded
    // one when a new entry was dropped.
    QCOMPARE(plainTextOf(journal.journal()->asString("Memo")), memoText);
}

// The main window closes the journal when the user changes; the journal's closing rule runs
// first.
void JournalTests::closingTheUsersWindowsRunsTheCloseRule() {
    // A full install with one user, started without its start-up prompts. The main window opens
    // the journal as a modal window.
    Installation installation({"Anna"});
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    QVERIFY(form);
    // The current user is set after start-up, so the test waits for it before opening the journal.
    QTRY_COMPARE(form->currentUserName(), QStringLiteral("Anna"));
    TDataModule1 &data = *form->dataModule();
    MessageRecorder messages;
    // Yes answers the save question the close raises.
    messages.answer(MsgResult::Yes);
    bool wasOpen = false;
    // The journal runs modally inside JournalBtnClick, so the test acts from this handler. It
    // checks the main window knows the journal, starts an edit, then closes the user's windows
    // from inside.
    whenModal("JournalForm", [&](QWidget *window) {
        wasOpen = form->userWindow(TMainForm::UserWindow::Journal) == window;
        click(window, "EditBtn");
        auto *editor = part<QTextEdit>(window, "RichEdit");
        // The cursor is at the start of the entry after Change, so the typed words go in front of
        // the existing text.
        QTest::keyClicks(editor, "Before ");
        form->CloseUserWindows(false);
    });
    // Returns only after the journal has closed; the handler above is what closes it.
    form->JournalBtnClick();
    messages.stop();
    QVERIFY(wasOpen);
    // Once closed, the main window no longer holds a pointer to the journal.
    QCOMPARE(form->userWindow(TMainForm::UserWindow::Journal), nullptr);
    QCOMPARE(messages.messages, QStringList{"Do you want to save your changes?"});
    QCOMPARE(data.JournalTable->state(), State::Browse);
    // Yes saved the edit, so the stored memo begins with the typed words.
    QVERIFY(plainTextOf(data.JournalTable->asString("Memo")).startsWith("Before "));
}

// Each memo starts with a five-letter word, styled fully, not at all or in part. reported is the
// Bold button before Ctrl+B, and after is every character's weight once it is pressed.
void JournalTests::ctrlBToggles_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<bool>("reported"); // what the toolbar shows before
    QTest::addColumn<bool>("after");    // every character once Ctrl+B is pressed
    QTest::newRow("bold") << "{\\rtf1\\ansi \\b Blaze\\b0\\par}" << true << false;
    QTest::newRow("plain") << "{\\rtf1\\ansi Blaze\\par}" << false << true;
    // A partly bold selection reports not bold, so Ctrl+B makes it all bold. A second press then
    // makes it all plain, not the mix it started with.
    QTest::newRow("partly bold") << "{\\rtf1\\ansi \\b Bla\\b0 ze\\par}" << false << true;
    QTest::newRow("partly bold at the end") << "{\\rtf1\\ansi Bla\\b ze\\b0\\par}" << false << true;
}

// Ctrl+B acts on the whole selection, the opposite of what the toolbar reports for it, and a
// second press restores the selection's first state when that was all one style.
void JournalTests::ctrlBToggles() {
    QFETCH(QString, memo);
    QFETCH(bool, reported);
    QFETCH(bool, after);
    JournalFixture journal({});
    journal.addEntry(May1, memo);
    journal.open();
    QTextEdit *editor = journal.editor();
    // Selects the five letters of the word, the same span in every row.
    select(editor, 0, 5);
    const QString before = editor->toHtml();
    // While browsing the editor is read-only, and the shortcut must leave the document unchanged.
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier); // browsing: nothing changes
    QCOMPARE(editor->toHtml(), before);
    QCOMPARE(journal.journal()->state(), State::Browse);
    click(journal.window.get(), "EditBtn");
    // The selection is set again after Change, before the toolbar is read.
    select(editor, 0, 5);
    auto *bold = journal.get<QToolButton>("BoldButton");
    QCOMPARE(bold->isChecked(), reported);
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    // Checks each of the five characters on its own. A toggle that only set the format at the
    // cursor would fail here.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(boldAt(editor, i), after);
    QCOMPARE(bold->isChecked(), after);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("Blaze"));
    // The second press reverses the first across the whole selection.
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(boldAt(editor, i), !after);
    QCOMPARE(bold->isChecked(), !after);
}

// \fs counts half-points: \fs24 is 12 points and \fs40 is 20. The first word and its space take
// characters 0 to 5, so 6..11 selects the italic, underlined, 20-point word.
void JournalTests::toolbarReportsTheSelection() {
    JournalFixture journal({});
    journal.addEntry(May1, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                                          "\\f0\\fs24 Plain \\f1\\fs40\\i\\ul Fancy\\par}"));
    journal.open();
    click(journal.window.get(), "EditBtn");
    QTextEdit *editor = journal.editor();
    select(editor, 6, 11);
    QVERIFY(journal.get<QToolButton>("ItalicButton")->isChecked());
    QVERIFY(journal.get<QToolButton>("UnderlineButton")->isChecked());
    QVERIFY(!journal.get<QToolButton>("BoldButton")->isChecked());
    QCOMPARE(journal.get<QComboBox>("FontSizeCombo")->currentText(), QStringLiteral("20"));
    QCOMPARE(journal.get<QFontComboBox>("FontNameCombo1")->currentText(),
             QStringLiteral("Courier New"));
    // Cut and Copy follow the selection: on while it is not empty, off once it is.
    QVERIFY(journal.enabled("CutButton"));
    QVERIFY(journal.enabled("CopyButton"));
    // An empty selection at 0 reports the format there: plain 12 points.
    select(editor, 0, 0);
    QVERIFY(!journal.get<QToolButton>("ItalicButton")->isChecked());
    QCOMPARE(journal.get<QComboBox>("FontSizeCombo")->currentText(), QStringLiteral("12"));
    QVERIFY(!journal.enabled("CutButton"));
    QVERIFY(!journal.enabled("CopyButton"));

    // Choosing a size from the list applies it; the selection keeps its other styles.
    select(editor, 0, 5);
    auto *sizes = journal.get<QComboBox>("FontSizeCombo");
    sizes->setFocus();
    // Down on the focused combo moves from 12 to the next entry, 14. It is applied to the
    // selection as if chosen from the list.
    QTest::keyClick(sizes, Qt::Key_Down); // chooses the next size in the list
    QCOMPARE(sizes->currentText(), QStringLiteral("14"));
    QCOMPARE(editor->textCursor().charFormat().fontPointSize(), 14.0);
    QVERIFY(journal.enabled("UndoButton"));
    // A single Undo takes the size back. Reselecting makes the toolbar read the text again and
    // show 12.
    click(journal.window.get(), "UndoButton");
    select(editor, 0, 5);
    QCOMPARE(sizes->currentText(), QStringLiteral("12"));
    QVERIFY(journal.enabled("RedoButton"));
}

// \fs26 is 13 points, which is not in the list, so the combo must show no entry rather than a
// wrong one.
void JournalTests::sizeNotInTheList() {
    JournalFixture journal({});
    journal.addEntry(May1, QStringLiteral("{\\rtf1\\ansi \\fs26 Thirteen\\fs24  twelve\\par}"));
    journal.open();
    QTextEdit *editor = journal.editor();
    select(editor, 0, 8);
    auto *sizes = journal.get<QComboBox>("FontSizeCombo");
    QCOMPARE(sizes->currentIndex(), -1);
    // The control word eats one space, so the text reads "Thirteen twelve". 10..15 selects part of
    // the 12-point word.
    select(editor, 10, 15);
    QCOMPARE(sizes->currentText(), QStringLiteral("12"));
    // Typed without choosing from the list, a size is not applied.
    click(journal.window.get(), "EditBtn");
    select(editor, 10, 15);
    sizes->setFocus();
    // A size typed into the combo and left with Tab, without choosing it from the list, is not
    // applied.
    sizes->lineEdit()->selectAll();
    QTest::keyClicks(sizes->lineEdit(), "30");
    QTest::keyClick(sizes->lineEdit(), Qt::Key_Tab);
    QCOMPARE(editor->textCursor().charFormat().fontPointSize(), 12.0);
}

// The colour list is only on screen while a colour is being chosen.
void JournalTests::colourComboOnlyWhileChoosing() {
    JournalFixture journal({});
    journal.addEntry(May1, QStringLiteral("{\\rtf1\\ansi Blaze\\par}"));
    journal.open();
    click(journal.window.get(), "EditBtn");
    auto *colours = journal.get<QComboBox>("fcColorCombo1");
    QVERIFY(!colours->isVisible());
    select(journal.editor(), 0, 5);
    // The colour button shows the list, which starts on the selection's current colour.
    click(journal.window.get(), "ColorButton");
    QVERIFY(colours->isVisible());
    QCOMPARE(colours->currentText(), QStringLiteral("Black"));
    const int red = colours->findText(QStringLiteral("Red"));
    colours->setCurrentIndex(red);
    // setCurrentIndex alone does not emit activated. The signal is raised by hand, as a choice
    // made with the mouse would raise it.
    colours->activated(red);
    colours->hidePopup();
    // Hiding goes through the event loop, so the test waits for it.
    QTRY_VERIFY(!colours->isVisible());
    QCOMPARE(journal.editor()->textCursor().charFormat().foreground().color(), QColor(Qt::red));
    // After choosing, focus goes back to the editor so typing can carry on.
    QCOMPARE(journal.window->focusWidget(), journal.editor());
    click(journal.window.get(), "OkBtn");
    // Saving writes red into the RTF colour table.
    QVERIFY(journal.journal()->asString("Memo").contains("\\red255\\green0\\blue0"));
}

// The toolbar panel is only shown while editing. Its size combo is editable and holds the sixteen
// sizes.
void JournalTests::toolbarShownOnlyWhileEditing() {
    JournalFixture journal({May1});
    journal.open();
    QVERIFY(!journal.get("EditPanel")->isVisible());
    click(journal.window.get(), "EditBtn");
    QVERIFY(journal.get("EditPanel")->isVisible());
    QCOMPARE(journal.get<QComboBox>("FontSizeCombo")->count(), 16);
    QVERIFY(journal.get<QComboBox>("FontSizeCombo")->isEditable());
    QVERIFY(journal.get<QFontComboBox>("FontNameCombo1")->count() > 0);
    click(journal.window.get(), "CancelBtn");
    QVERIFY(!journal.get("EditPanel")->isVisible());
}

// Each previous entry has a format unlike the default. The test then checks that none of it
// carries into a new entry.
void JournalTests::toolbarShowsWhatTypingGives_data() {
    QTest::addColumn<QString>("previous"); // the entry shown before New
    QTest::newRow("bold Courier New 20")
        << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f1\\fs40\\b Fancy\\par}";
    QTest::newRow("italic underlined 16") << "{\\rtf1\\ansi \\fs32\\i\\ul Fancy\\par}";
    QTest::newRow("plain") << "{\\rtf1\\ansi Plain\\par}";
}

// A new entry's toolbar shows Arial 12 plain whatever the entry shown before was, which is what
// typing then gives; Ctrl+B then turns Bold on, in the text and on the toolbar.
void JournalTests::toolbarShowsWhatTypingGives() {
    // Change then Cancel shows the toolbar once with the previous entry's format in it.
    QFETCH(QString, previous);
    JournalFixture journal({});
    journal.addEntry(May1, previous);
    journal.open();
    click(journal.window.get(), "EditBtn");
    click(journal.window.get(), "CancelBtn");
    // Describes the toolbar as family, size and the names of the checked style buttons, in a form
    // typed() also produces.
    auto toolbar = [&journal] {
        QStringList shown{journal.get<QFontComboBox>("FontNameCombo1")->currentText(),
                          journal.get<QComboBox>("FontSizeCombo")->currentText()};
        for (const char *style : {"BoldButton", "ItalicButton", "UnderlineButton"})
            if (journal.get<QToolButton>(style)->isChecked())
                shown << QLatin1String(style);
        return shown.join(' ');
    };
    // A fresh cursor at the caret, with no selection, reports the format of the last typed
    // character. Resolving against the document's default font fills in what the format leaves
    // unset.
    auto typed = [&journal] { // the format of the character before the cursor
        QTextCursor cursor(journal.editor()->document());
        cursor.setPosition(journal.editor()->textCursor().position());
        const QFont font =
            cursor.charFormat().font().resolve(journal.editor()->document()->defaultFont());
        QStringList shown{font.family(), QString::number(font.pointSize())};
        if (font.bold())
            shown << QStringLiteral("BoldButton");
        if (font.italic())
            shown << QStringLiteral("ItalicButton");
        if (font.underline())
            shown << QStringLiteral("UnderlineButton");
        return shown.join(' ');
    };
    journal.chooseDate(May2);
    click(journal.window.get(), "NewBtn");
    // A new entry starts from the default family at 12 points, with no style buttons checked.
    QCOMPARE(toolbar(), QStringLiteral("Arial 12"));
    QTest::keyClicks(journal.editor(), "Go");
    QCOMPARE(typed(), QStringLiteral("Arial 12"));
    // The toolbar must agree with what typing actually produced.
    QCOMPARE(toolbar(), typed());
    QApplication::setActiveWindow(journal.window.get()); // the date dialog may have kept it
    QVERIFY(QTest::qWaitForWindowActive(journal.window.get()));
    // Ctrl+B with nothing selected sets the format for the next character, and the toolbar shows
    // it at once.
    QTest::keyClick(journal.editor(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(toolbar(), QStringLiteral("Arial 12 BoldButton"));
    QTest::keyClicks(journal.editor(), "!");
    QCOMPARE(typed(), QStringLiteral("Arial 12 BoldButton"));
}

// Every journal window shows the same toolbar pictures, made once: pictures made afresh by each
// window are filed anew in Qt's shared picture cache each time.
void JournalTests::toolbarPicturesAreMadeOnce() {
    // The icon cache keys of the toolbar buttons and the colour items show whether two windows
    // share the same pictures.
    JournalFixture journal({May1});
    auto pictures = [&journal] {
        QList<qint64> keys;
        for (QToolButton *button : journal.get("EditPanel")->findChildren<QToolButton *>())
            keys << button->icon().cacheKey();
        auto *colours = journal.get<QComboBox>("fcColorCombo1");
        for (int i = 0; i < colours->count(); ++i)
            keys << colours->itemIcon(i).cacheKey();
        return keys;
    };
    journal.open();
    const QList<qint64> first = pictures();
    // Nine toolbar buttons and sixteen colours.
    QCOMPARE(first.size(), 9 + 16);
    // open() replaces the window. The new window's keys must equal the first's, so its pictures
    // were not made again.
    journal.open();
    QCOMPARE(pictures(), first);
}

// A short name, a long one and one of the widest letters, to test how the heading fits.
void JournalTests::titleShowsTheWholeName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fullSize");
    QTest::newRow("short") << "Anna" << true;
    QTest::newRow("30 characters") << "Anna-Marguerite Fitzgerald-Lee" << false;
    QTest::newRow("30 wide letters") << QString(30, QLatin1Char('W')) << false;
}

// The heading "<name>'s | Journal" shows a name of any length whole on the left page, both
// halves in one size: the full size where the name fits.
void JournalTests::titleShowsTheWholeName() {
    // crowding must return an empty list for both halves of the heading, and both halves use the
    // same font.
    QFETCH(QString, name);
    QFETCH(bool, fullSize);
    JournalFixture journal({May1}, name);
    journal.open();
    auto *owner = journal.get<QLabel>("JournalLabel");
    auto *caption = journal.get<QLabel>("fcLabel1");
    QCOMPARE(owner->text(), name + QStringLiteral("'s "));
    QCOMPARE(crowding(owner), QStringList());
    QCOMPARE(crowding(caption), QStringList());
    QCOMPARE(owner->font(), caption->font());
    // 19 pixels is the full size. Names that do not fit get a smaller one, for both halves alike.
    QCOMPARE(owner->font().pixelSize() == 19, fullSize);
}

void JournalTests::dialogsOpenBesideTheEditor_data() {
    QTest::addColumn<QString>("dialogName");
    QTest::newRow("spelling") << "SpellForm";
    QTest::newRow("find and replace") << "FindReplaceDialog";
}

// The spell dialog and Find and Replace stand beside the editor, where the screen has room, so
// that the word they select in it stays in sight.
void JournalTests::dialogsOpenBesideTheEditor() {
    // The dictionary is installed so that Spell is usable. The entry holds one misspelled word
    // that both dialogs select.
    QFETCH(QString, dialogName);
    JournalFixture journal({});
    QVERIFY(SpellDictionary::install(journal.store.folder()));
    journal.addEntry(May1, QStringLiteral("{\\rtf1\\ansi The jugde was fair.\\par}"));
    TJournalForm &window = journal.open();
    const QRect screen = window.screen()->availableGeometry();
    // The editor's offset inside the window, used to place the editor near the screen's left edge.
    const int editorLeft = journal.editor()->mapTo(&window, QPoint()).x();
    // First the window stands against the right edge, leaving room left of the editor. Then it is
    // placed so the editor starts 10 pixels from the left edge, and the dialog must go to the
    // right.
    for (const bool roomOnTheLeft : {true, false}) {
        // Against the screen's right edge, or with the editor near its left edge.
        window.move(roomOnTheLeft ? screen.right() + 1 - window.width()
                                  : screen.left() + 10 - editorLeft,
                    screen.top());
        QTextEdit *editor = journal.editor();
        const QRect editorPlace(editor->mapToGlobal(QPoint()), editor->size());
        QRect dialogPlace;
        QString selected;
        whenModal(dialogName, [&](QWidget *dialog) {
            // Only Find and Replace has a find field. It searches for the word, while the spell
            // dialog selects it by itself.
            if (auto *find = dialog->findChild<QLineEdit *>(QStringLiteral("FindEdit"))) {
                find->setText(QStringLiteral("jugde"));
                click(dialog, "FindNextBtn");
            }
            dialogPlace = dialog->frameGeometry();
            selected = editor->textCursor().selectedText();
            dialog->close();
        });
        // Spell needs the entry in Edit. Cancel afterwards puts it back in Browse for the second
        // round.
        if (dialogName == QLatin1String("SpellForm")) {
            click(&window, "EditBtn");
            click(&window, "SpellBtn");
            click(&window, "CancelBtn");
        } else {
            // The editor is a JournalEdit, so the find dialog can be opened without its menu.
            static_cast<JournalEdit *>(editor)->findAndReplace();
        }
        QCOMPARE(selected, QStringLiteral("jugde"));
        QVERIFY(!dialogPlace.intersects(editorPlace));
        QVERIFY(screen.contains(dialogPlace));
        // The dialog is left of the editor only when the window stood at the right edge.
        QCOMPARE(dialogPlace.right() < editorPlace.left(), roomOnTheLeft);
    }
}

// A text with known misspellings, checked through the dialog's buttons with the real Hunspell.
void JournalTests::spellDialogDrivenThroughItsButtons() {
    JournalFixture journal({});
    QVERIFY(SpellDictionary::install(journal.store.folder()));
    // One known misspelling, one bold misspelling, "teh" twice and an invented word twice: each
    // button meets a case it handles.
    journal.addEntry(May1,
                     QStringLiteral("{\\rtf1\\ansi The jugde \\b recieved\\b0  us. Blaze "
                                    "was teh best, teh very best. Zorbly rode Zorbly.\\par}"));
    journal.open();
    click(journal.window.get(), "EditBtn");
    QStringList shown, selected, contexts;
    int suggestionsShown = 0;
    whenModal("SpellForm", [&](QWidget *dialog) {
        // Records, at each stop, the proposed word, the editor's selection and the dialog's
        // context line.
        auto remember = [&] {
            shown << part<QLineEdit>(dialog, "ChangeToEdit")->text();
            selected << journal.editor()->textCursor().selectedText();
            contexts << part<QLabel>(dialog, "ContextView")->text();
        };
        remember();
        // Suggestions are read once, at the first stop.
        suggestionsShown = part<QListWidget>(dialog, "SuggestionList")->count();
        click(dialog, "ChangeBtn"); // jugde -> judge
        remember();
        click(dialog, "ChangeBtn"); // recieved -> received
        remember();
        // Change All uses whatever the change field holds, so the word is typed into it here.
        part<QLineEdit>(dialog, "ChangeToEdit")->setText(QStringLiteral("the"));
        click(dialog, "ChangeAllBtn"); // teh -> the, twice
        remember();
        // Ignore All skips both stops on the invented word, which ends the check.
        click(dialog, "IgnoreAllBtn"); // Zorbly, twice
    });
    click(journal.window.get(), "SpellBtn");
    // One selection per stop. Change All fixed both "teh" at once, so the next stop is the
    // invented word.
    QCOMPARE(selected, (QStringList{"jugde", "recieved", "teh", "Zorbly"}));
    QCOMPARE(shown.mid(0, 2), (QStringList{"judge", "received"}));
    QVERIFY(contexts.first().contains("jugde"));
    QVERIFY(contexts.first().contains("The "));
    QVERIFY(suggestionsShown >= 1 && suggestionsShown <= 10);
    QVERIFY(journal.messages.isEmpty()); // the check ends without a message
    QCOMPARE(journal.editor()->toPlainText(),
             QStringLiteral("The judge received us. Blaze was the best, the very best. Zorbly rode "
                            "Zorbly."));
    // "The judge " is ten characters, so position 10 is the first letter of the word that was bold
    // before it was corrected.
    QVERIFY(boldAt(journal.editor(), 10)); // "received" kept its bold
    // The check leaves the entry open in Edit. Only Save stores the corrections.
    QCOMPARE(journal.journal()->state(), State::Edit);
    click(journal.window.get(), "OkBtn");
    QVERIFY(plainTextOf(journal.journal()->asString("Memo")).startsWith("The judge received"));
}

// Add asks before the word goes into the user's dictionary; the next check knows it.
void JournalTests::spellAddAsksFirst() {
    JournalFixture journal({});
    QVERIFY(SpellDictionary::install(journal.store.folder()));
    journal.addEntry(May1, QStringLiteral("Zorbly and Quaxle."));
    journal.open();
    click(journal.window.get(), "EditBtn");
    // The first Add gets No and the second Yes.
    journal.answers = {MsgResult::No, MsgResult::Yes};
    QStringList words;
    whenModal("SpellForm", [&](QWidget *dialog) {
        words << journal.editor()->textCursor().selectedText();
        click(dialog, "AddBtn"); // No: stays on Zorbly
        words << journal.editor()->textCursor().selectedText();
        click(dialog, "AddBtn"); // Yes
        words << journal.editor()->textCursor().selectedText();
        click(dialog, "CancelBtn");
    });
    click(journal.window.get(), "SpellBtn");
    // After No the dialog stays on the same word. After Yes it goes on to the next unknown word.
    QCOMPARE(words, (QStringList{"Zorbly", "Zorbly", "Quaxle"}));
    QCOMPARE(journal.messages, QStringList(2, "Add \"Zorbly\" to your dictionary?"));
    // The user's dictionary is a text file in the data folder, one word per line.
    const QString userWords = readFile(QDir(journal.store.folder()).filePath("USERDCT.TXT"));
    QCOMPARE(userWords, QStringLiteral("Zorbly\n"));
    QStringList second;
    whenModal("SpellForm", [&](QWidget *dialog) {
        second << journal.editor()->textCursor().selectedText();
        click(dialog, "CancelBtn");
    });
    click(journal.window.get(), "SpellBtn");
    // A second check stops only at the word that was not added.
    QCOMPARE(second, QStringList{"Quaxle"});
}

// No dictionary is installed. Spell stays off while browsing, is enabled while editing, and then
// reports the missing dictionary.
void JournalTests::spellWithoutDictionary() {
    JournalFixture journal({May1});
    journal.open();
    QVERIFY(!journal.enabled("SpellBtn"));
    click(journal.window.get(), "EditBtn");
    QVERIFY(journal.enabled("SpellBtn"));
    click(journal.window.get(), "SpellBtn");
    QCOMPARE(journal.messages, QStringList{"Dictionary not found"});
    QCOMPARE(journal.journal()->state(), State::Edit);
}

// Each row sets case matching and the button to press on the fixed text, where the word appears in
// three casings.
void JournalTests::findAndReplace_data() {
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("result");
    const QString text = QStringLiteral("Blaze jumped. blaze refused. BLAZE won.");
    // Without case matching every casing is replaced.
    QTest::newRow("replace all, any case") << false << "ReplaceAllBtn"
                                           << "Pony jumped. Pony refused. Pony won.";
    QTest::newRow("replace all, matching case") << true << "ReplaceAllBtn"
                                                << "Blaze jumped. Pony refused. BLAZE won.";
    // Replace works on the match selected by Find Next, so only the first word changes.
    QTest::newRow("replace one, any case: finds, then replaces")
        << false << "ReplaceBtn"
        << "Pony jumped. blaze refused. BLAZE won.";
}

void JournalTests::findAndReplace() {
    QFETCH(bool, matchCase);
    QFETCH(QString, button);
    QFETCH(QString, result);
    // A bare editor with no journal: the dialog works on any QTextEdit.
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("Blaze jumped. blaze refused. BLAZE won."));
    FindReplaceDialog dialog(editor);
    part<QLineEdit>(&dialog, "FindEdit")->setText(QStringLiteral("blaze"));
    part<QLineEdit>(&dialog, "ReplaceEdit")->setText(QStringLiteral("Pony"));
    part<QCheckBox>(&dialog, "MatchCaseBox")->setChecked(matchCase);
    // Find Next first gives Replace a selection to act on.
    if (button == QLatin1String("ReplaceBtn"))
        click(&dialog, "FindNextBtn");
    click(&dialog, qPrintable(button));
    QCOMPARE(editor.toPlainText(), result);
    // One undo takes back every replacement, so they were made as a single edit.
    editor.undo();
    QCOMPARE(editor.toPlainText(), QStringLiteral("Blaze jumped. blaze refused. BLAZE won."));
}

// The cursor starts at the end, so the first search has to wrap to the beginning.
void JournalTests::findWrapsAround() {
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("trot, canter, trot"));
    editor.moveCursor(QTextCursor::End);
    FindReplaceDialog dialog(editor);
    part<QLineEdit>(&dialog, "FindEdit")->setText(QStringLiteral("trot"));
    QVERIFY(dialog.findNext());
    QCOMPARE(editor.textCursor().selectionStart(), 0);
    QVERIFY(dialog.findNext());
    // "trot, canter, " is 14 characters, so the second match starts at 14.
    QCOMPARE(editor.textCursor().selectionStart(), 14);
    part<QLineEdit>(&dialog, "FindEdit")->setText(QStringLiteral("gallop"));
    // A failed search returns false and names the word in the status line.
    QVERIFY(!dialog.findNext());
    QCOMPARE(part<QLabel>(&dialog, "StatusLabel")->text(),
             QStringLiteral("\"gallop\" was not found."));
    // A dialog built for a read-only editor disables Replace All.
    editor.setReadOnly(true);
    FindReplaceDialog browsing(editor);
    QVERIFY(!part<QPushButton>(&browsing, "ReplaceAllBtn")->isEnabled());
}

void JournalTests::fontChosenFromTheList() {
    JournalFixture journal({});
    journal.addEntry(May1, QStringLiteral("{\\rtf1\\ansi Blaze\\par}"));
    journal.open();
    click(journal.window.get(), "EditBtn");
    select(journal.editor(), 0, 5);
    auto *fonts = journal.get<QFontComboBox>("FontNameCombo1");
    // This font must be installed where the tests run, or the test fails here.
    const int courier = fonts->findText(QStringLiteral("Liberation Mono"));
    QVERIFY(courier >= 0);
    fonts->setCurrentIndex(courier);
    // activated is raised by hand because setCurrentIndex does not emit it.
    fonts->activated(courier);
    QCOMPARE(journal.editor()->textCursor().charFormat().fontFamilies().toStringList().value(0),
             QStringLiteral("Liberation Mono"));
    QCOMPARE(journal.window->focusWidget(), journal.editor());
    click(journal.window.get(), "OkBtn");
    // The saved RTF names the font in its font table.
    QVERIFY(journal.journal()->asString("Memo").contains("Liberation Mono"));
}

// Bullet, Paragraph and Tabs of the editor's context menu, saved and read back from the RTF.
void JournalTests::contextMenuCommandsAreKeptAsRtf() {
    JournalFixture journal({});
    // "Warm up" and its separator take positions 0 to 7, so position 9 lies inside the second
    // paragraph.
    journal.addEntry(May1, QStringLiteral("{\\rtf1\\ansi Warm up\\par Trot poles\\par}"));
    journal.open();
    click(journal.window.get(), "EditBtn");
    auto *editor = journal.get<JournalEdit>("RichEdit");
    // Places the cursor in the first paragraph for the paragraph and tab changes.
    select(editor, 0, 0);
    whenModal("ParagraphDialog", [](QWidget *dialog) {
        part<QComboBox>(dialog, "AlignmentCombo")->setCurrentIndex(1); // centre
        part<QDoubleSpinBox>(dialog, "LeftIndentEdit")->setValue(36);
        part<QDoubleSpinBox>(dialog, "FirstIndentEdit")->setValue(18);
        click(dialog, "OkBtn");
    });
    // Called directly instead of through the context menu; the menu's contents are covered by
    // contextMenuOffersTheCommands.
    editor->editParagraph();
    whenModal("TabsDialog", [](QWidget *dialog) {
        part<QDoubleSpinBox>(dialog, "PositionEdit")->setValue(72);
        click(dialog, "SetBtn");
        click(dialog, "OkBtn");
    });
    editor->editTabs();
    // The bullet goes on the second paragraph only, so the first checks that it stayed outside the
    // list.
    select(editor, 9, 9);
    editor->toggleBullet();
    click(journal.window.get(), "OkBtn");

    QTextDocument saved;
    // Reads the saved memo into a new document, so the checks cover what the RTF kept and not the
    // live editor.
    RtfReader::read(journal.journal()->asString("Memo"), saved);
    const QTextBlockFormat first = saved.firstBlock().blockFormat();
    QVERIFY(first.alignment() & Qt::AlignHCenter);
    QCOMPARE(first.leftMargin(), 36.0);
    QCOMPARE(first.textIndent(), 18.0);
    QCOMPARE(first.tabPositions().value(0).position, 72.0);
    QVERIFY(!saved.firstBlock().textList());
    QTextList *bullets = saved.firstBlock().next().textList();
    QVERIFY(bullets);
    QCOMPARE(bullets->format().style(), QTextListFormat::ListDisc);

    // A second Bullet takes the paragraph out of the list again.
    click(journal.window.get(), "EditBtn");
    select(editor, 9, 9);
    editor->toggleBullet();
    QVERIFY(!editor->document()->firstBlock().next().textList());
}

// While browsing only Copy and Find and Replace are usable. While editing, Paste alone stays off
// because the clipboard is empty.
void JournalTests::contextMenuOffersTheCommands_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("enabled");
    const QStringList always{"&Copy", "&Find and Replace..."};
    QTest::newRow("browsing") << false << always;
    QTest::newRow("editing") << true << QStringList{"Cu&t",       "&Copy",
                                                    "&Bold",      "&Italic",
                                                    "&Underline", "&Font...",
                                                    "B&ullet",    "Pa&ragraph...",
                                                    "&Tabs...",   "&Find and Replace..."};
}

// A right-click on the text, with something selected and an empty clipboard.
void JournalTests::contextMenuOffersTheCommands() {
    QFETCH(bool, editing);
    QFETCH(QStringList, enabled);
    // The clipboard is emptied so Paste is disabled in both rows.
    QApplication::clipboard()->clear();
    JournalFixture journal({May1});
    journal.open();
    if (editing)
        click(journal.window.get(), "EditBtn");
    QTextEdit *editor = journal.editor();
    select(editor, 0, 5);
    QStringList offered, usable;
    // The menu runs its own loop inside sendEvent, so its actions are read from a timer that fires
    // while it is open. With no popup the lists stay empty and the comparison fails.
    QTimer::singleShot(100, [&] {
        QWidget *menu = QApplication::activePopupWidget();
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            offered << action->text();
            if (action->isEnabled())
                usable << action->text();
        }
        menu->close();
    });
    // A right-click at a point inside the viewport, with global coordinates to match.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            editor->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(editor->viewport(), &event);
    // The menu always offers the same eleven commands in this order; only their enabled state
    // changes.
    QCOMPARE(offered,
             (QStringList{"Cu&t", "&Copy", "&Paste", "&Bold", "&Italic", "&Underline", "&Font...",
                          "B&ullet", "Pa&ragraph...", "&Tabs...", "&Find and Replace..."}));
    QCOMPARE(usable, enabled);
}

void JournalTests::printCallsThePrintDialog() {
    JournalFixture journal({May1, May2});
    int printed = 0;
    QDate current;
    // The hook is set before open(). It counts calls and reads the row current when Print is
    // pressed.
    journal.hooks.PrintJournal = [&] {
        ++printed;
        current = journal.journal()->asDate("Date");
    };
    journal.open();
    click(journal.window.get(), "NextBtn");
    QVERIFY(journal.enabled("PrintBtn"));
    click(journal.window.get(), "PrintBtn");
    QCOMPARE(printed, 1);
    QCOMPARE(current, May2); // the entry shown is the table's current row
    click(journal.window.get(), "EditBtn");
    // Printing is off while the entry is being edited.
    QVERIFY(!journal.enabled("PrintBtn"));

    // Without a PrintJournal hook the button is disabled, even while browsing.
    JournalFixture withoutPrinting({May1});
    withoutPrinting.open();
    QVERIFY(!withoutPrinting.enabled("PrintBtn"));
}

// main is written by hand rather than with a QTest macro, so the tests run under the program's own
// application class.
int main(int argc, char **argv) {
    HaltrinApplication app(argc, argv);
    JournalTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "journal_tests.moc"
