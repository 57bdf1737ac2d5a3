// Spell checking of journal entries with the real Hunspell and the system's en_US dictionary.
#include "journal/SpellCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// SystemFolder is where the system's en_US.dic and en_US.aff are looked for and copied from.
const QString SystemFolder = QString::fromLatin1(SpellDictionary::SystemFolder);

QString readFile(const QString &path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every word the checker stops at, from the start, ignoring each once as the dialog's Ignore does.
QStringList misspelt(SpellChecker &checker, QTextDocument &document) {
    QStringList words;
    // Each search starts at the end of the previous find, so every occurrence is reported once in
    // document order, and the loop stops when findNext returns a null Misspelling.
    for (Misspelling found = checker.findNext(document, 0); !found.isNull();
         found = checker.findNext(document, found.end()))
        words << found.word;
    return words;
}

QTextCharFormat formatAt(QTextDocument &document, int position) {
    QTextCursor cursor(&document);
    // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor
    // goes one past position to read the character at position.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

} // namespace

// QTest runs init before each test function and before each data row. Every check therefore starts
// with a fresh folder holding a freshly installed dictionary.
class SpellTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void installingTheDictionary_data();
    void installingTheDictionary();
    void findsWhatAWordProcessorFinds_data();
    void findsWhatAWordProcessorFinds();
    void contextShowsTheWord();
    void suggestions_data();
    void suggestions();
    void changeKeepsFormatting();
    void changeAllChangesLaterOccurrences();
    void ignoreAllLastsForOneCheck();
    void addedWordsStayForLaterChecks();
    void withoutDictionary();
    void damagedDictionary();

private:
    // The unique_ptr lets init replace the folder each time, and replacing it deletes the previous
    // temporary directory.
    std::unique_ptr<QTemporaryDir> folder_;
};

void SpellTests::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    // Every test needs the system en_US files, so a missing dictionary fails here with a hint
    // instead of failing later with unclear results.
    QVERIFY2(QFile::exists(SystemFolder + "/en_US.dic"),
             "the en_US dictionary is missing (tools/install-deps.sh installs hunspell-en-us)");
    // The default install source is the system folder. This copies the dictionary into the
    // temporary folder that every SpellChecker below opens.
    QVERIFY(SpellDictionary::install(folder_->path()));
}

void SpellTests::installingTheDictionary_data() {
    QTest::addColumn<bool>("systemHasOne");
    // Each row describes the program folder before install runs and whether the system folder has
    // a dictionary. "available" is what both install and isAvailable must return.
    QTest::addColumn<QByteArray>("alreadyThere"); // our copy before the start; empty: none
    QTest::addColumn<bool>("leftOverPart");
    QTest::addColumn<bool>("available");
    QTest::newRow("copied at the first start") << true << QByteArray() << false << true;
    QTest::newRow("our copy is kept") << true << QByteArray("1\nhorse\n") << false << true;
    QTest::newRow("a copy cut short before is replaced") << true << QByteArray() << true << true;
    QTest::newRow("neither exists") << false << QByteArray() << false << false;
    // An existing copy alone is not enough: with no system dictionary to copy from, install and
    // isAvailable both report false.
    QTest::newRow("only ours exists") << false << QByteArray("1\nhorse\n") << false << false;
}

void SpellTests::installingTheDictionary() {
    QFETCH(bool, systemHasOne);
    QFETCH(QByteArray, alreadyThere);
    QFETCH(bool, leftOverPart);
    QFETCH(bool, available);
    QTemporaryDir program;
    QTemporaryDir emptySystem;
    // English.DCT and English.AFF are the names the copied word list and affix file take in the
    // program folder.
    const QString dictionary = program.filePath("English.DCT");
    if (!alreadyThere.isEmpty())
        writeFile(dictionary, alreadyThere);
    // A leftover .part file stands for a copy that was cut short, and it must be gone after
    // install.
    if (leftOverPart)
        writeFile(dictionary + ".part", "1\nhal");

    QCOMPARE(
        SpellDictionary::install(program.path(), systemHasOne ? SystemFolder : emptySystem.path()),
        available);
    QCOMPARE(SpellDictionary::isAvailable(program.path()), available);
    QVERIFY(!QFile::exists(dictionary + ".part"));
    // A copy already present is kept byte for byte. Otherwise, with a system dictionary available,
    // the word list must match en_US.dic exactly.
    if (!alreadyThere.isEmpty())
        QCOMPARE(readFile(dictionary).toUtf8(), alreadyThere);
    else if (systemHasOne)
        QCOMPARE(readFile(dictionary), readFile(SystemFolder + "/en_US.dic"));
    // The affix file is compared whenever the system has one, including when our word list was
    // kept.
    if (systemHasOne)
        QCOMPARE(readFile(program.filePath("English.AFF")), readFile(SystemFolder + "/en_US.aff"));
}

void SpellTests::findsWhatAWordProcessorFinds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // Every occurrence is expected in order, so the two "teh" are both listed.
    QTest::newRow("entry with known misspellings")
        << QStringLiteral("Today I rode Blaze at the spring show. The jugde was strict, but we "
                          "recieved a ribbon.\nteh end, and teh very end.")
        << QStringList{"jugde", "recieved", "teh", "teh"};
    QTest::newRow("apostrophes straight and curly")
        << QStringLiteral("We didn't fall. The rider\u2019s boots weren\u2019t clean. 'Quoted' "
                          "words and the riders' horses. We didnt\u2019t go.")
        << QStringList{"didnt\u2019t"};
    QTest::newRow("capitals at the start of a sentence")
        << QStringLiteral("Horses jump. Riders fall. Judges watch! Why? Because.") << QStringList{};
    QTest::newRow("numbers and words with digits")
        << QStringLiteral("We came 2nd of 15, 3.5 points, class B52 at 10am on 2026-03-07.")
        << QStringList{};
    QTest::newRow("words in capitals are names")
        << QStringLiteral("USEF and AQHA rules, but Xyzzyq is not.") << QStringList{"Xyzzyq"};
    QTest::newRow("internet addresses")
        << QStringLiteral("See www.horseclubb.org, https://exampel.org/entriez or write to "
                          "anna@horsey-mail.org; thsi is wrong.")
        << QStringList{"thsi"};
    QTest::newRow("hyphenated words are checked part by part")
        << QStringLiteral("A well-known show-jumping horse, a wel-known one.")
        << QStringList{"wel"};
    QTest::newRow("letters beyond ASCII belong to the word") // en_US spells them plainly
        << QStringLiteral("A caf\u00e9 and a na\u00efve pony.")
        << QStringList{"caf\u00e9", "na\u00efve"};
    // An empty document yields no misspellings and must not fail.
    QTest::newRow("empty entry") << QString() << QStringList{};
}

void SpellTests::findsWhatAWordProcessorFinds() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    SpellChecker checker(folder_->path());
    QVERIFY(checker.isValid());
    QTextDocument document(text);
    QCOMPARE(misspelt(checker, document), expected);
}

void SpellTests::contextShowsTheWord() {
    SpellChecker checker(folder_->path());
    QTextDocument document(QStringLiteral("First line.\nA long paragraph about the show where "
                                          "the jugde asked us to trot once more around the ring "
                                          "before the ribbons."));
    const Misspelling found = checker.findNext(document, 0);
    QCOMPARE(found.word, QStringLiteral("jugde"));
    // position and length index the document's raw text and give back exactly the word.
    QCOMPARE(document.toRawText().mid(found.position, found.length), found.word);
    // context is a snippet around the word, and contextStart is where the word begins inside it.
    QCOMPARE(found.context.mid(found.contextStart, found.length), found.word);
    QVERIFY(found.context.contains(QStringLiteral("show where the jugde asked us")));
    QVERIFY(!found.context.contains(QStringLiteral("First line")));
    // The snippet stays inside the word's own paragraph and is capped at the word's length plus 80
    // characters.
    QVERIFY(found.context.size() <= found.length + 80);
}

void SpellTests::suggestions_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    QTest::newRow("swapped letters") << QStringLiteral("jugde") << QStringLiteral("judge");
    QTest::newRow("i before e") << QStringLiteral("recieved") << QStringLiteral("received");
    QTest::newRow("capital at the start")
        << QStringLiteral("Recieved") << QStringLiteral("Received");
    QTest::newRow("accent") << QStringLiteral("caf\u00e9") << QStringLiteral("cafe");
    QTest::newRow("curly apostrophe kept")
        << QStringLiteral("did\u2019nt") << QStringLiteral("didn\u2019t");
}

void SpellTests::suggestions() {
    QFETCH(QString, word);
    QFETCH(QString, expected);
    SpellChecker checker(folder_->path());
    const QStringList found = checker.suggestions(word);
    // On failure the message lists the suggestions that were actually returned.
    QVERIFY2(found.contains(expected), qPrintable(found.join(", ")));
    QVERIFY(found.size() <= SpellChecker::MaxSuggestions);
    // Even a string of random letters must not yield more than MaxSuggestions.
    QVERIFY(checker.suggestions(QStringLiteral("pxqtgrbz")).size() <= SpellChecker::MaxSuggestions);
}

void SpellTests::changeKeepsFormatting() {
    SpellChecker checker(folder_->path());
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontPointSize(12);
    QTextCharFormat marked;
    marked.setFontWeight(QFont::Bold);
    marked.setFontItalic(true);
    marked.setForeground(QColor(192, 0, 0));
    marked.setFontFamilies({QStringLiteral("Comic Sans MS")});
    marked.setFontPointSize(14);
    // Only the misspelt word carries the marked format, so a change that took its format from a
    // neighbour would show here.
    cursor.insertText(QStringLiteral("The "), plain);
    cursor.insertText(QStringLiteral("jugde"), marked);
    cursor.insertText(QStringLiteral(" was fair."), plain);

    const Misspelling found = checker.findNext(document, 0);
    QCOMPARE(found.word, QStringLiteral("jugde"));
    // change returns the position just after the replacement: "The " is 4 characters and "judge"
    // is 5, giving 9.
    const int after = checker.change(document, found, QStringLiteral("judge"));
    QCOMPARE(document.toPlainText(), QStringLiteral("The judge was fair."));
    QCOMPARE(after, 9);
    // Every replaced character takes the format the misspelt word had, not the plain format around
    // it.
    for (int position = 4; position < 9; ++position)
        QCOMPARE(formatAt(document, position), formatAt(document, 4));
    QCOMPARE(formatAt(document, 4).fontWeight(), int(QFont::Bold));
    QVERIFY(formatAt(document, 4).fontItalic());
    QCOMPARE(formatAt(document, 4).foreground().color(), QColor(192, 0, 0));
    QCOMPARE(formatAt(document, 4).fontFamilies().toStringList(),
             {QStringLiteral("Comic Sans MS")});
    // The text after the word keeps its plain format, so the marked format does not spread past
    // the replacement.
    QCOMPARE(formatAt(document, 9).fontWeight(), int(QFont::Normal));
    // Searching on from the returned position finds nothing more, so the rest of the sentence is
    // correct.
    QVERIFY(checker.findNext(document, after).isNull());
}

void SpellTests::changeAllChangesLaterOccurrences() {
    SpellChecker checker(folder_->path());
    QTextDocument document(QStringLiteral("teh cat, Teh dog and teh end; the jugde too."));
    const Misspelling first = checker.findNext(document, 0);
    QCOMPARE(first.word, QStringLiteral("teh"));
    // changeAll also replaces the later lowercase "teh", but "Teh" differs in case and is left to
    // be found next.
    const int after = checker.changeAll(document, first, QStringLiteral("the"));
    const Misspelling next = checker.findNext(document, after);
    QCOMPARE(next.word, QStringLiteral("Teh")); // another spelling is another word
    checker.change(document, next, QStringLiteral("The"));
    // "The" is as long as "Teh", so next.end() is still the right place to search on from.
    QCOMPARE(checker.findNext(document, next.end()).word, QStringLiteral("jugde"));
    QCOMPARE(document.toPlainText(),
             QStringLiteral("the cat, The dog and the end; the jugde too."));
}

void SpellTests::ignoreAllLastsForOneCheck() {
    QTextDocument document(QStringLiteral("Blazey jumped; Blazey won; then Blazey slept."));
    {
        SpellChecker checker(folder_->path());
        const Misspelling first = checker.findNext(document, 0);
        QCOMPARE(first.word, QStringLiteral("Blazey"));
        // ignoreAll lasts only for this checker, so a new checker reports all three occurrences
        // again.
        checker.ignoreAll(first.word);
        QVERIFY(checker.findNext(document, first.end()).isNull());
    }
    SpellChecker nextCheck(folder_->path());
    QCOMPARE(misspelt(nextCheck, document).size(), 3);
}

void SpellTests::addedWordsStayForLaterChecks() {
    const QString userFile = folder_->filePath("USERDCT.TXT");
    // The stored word has no line end, so the first added word must start on a new line instead of
    // being joined to it.
    writeFile(userFile, "Haltrin"); // a word from before, without an end of line
    QTextDocument document(QStringLiteral("Haltrin keeps Blazey and Pipkinn in rider\u2019s "
                                          "notes about Pipkinn."));
    {
        SpellChecker checker(folder_->path());
        const Misspelling first = checker.findNext(document, 0);
        QCOMPARE(first.word, QStringLiteral("Blazey"));
        // addWord returns true once the word is accepted, and the word is no longer reported.
        QVERIFY(checker.addWord(first.word));
        const Misspelling second = checker.findNext(document, first.end());
        QCOMPARE(second.word, QStringLiteral("Pipkinn"));
        QVERIFY(checker.addWord(second.word));
        QVERIFY(checker.findNext(document, second.end()).isNull());
    }
    // The user dictionary holds one word per line, in the order the words were added, each ending
    // with a line end.
    QCOMPARE(readFile(userFile), QStringLiteral("Haltrin\nBlazey\nPipkinn\n"));
    SpellChecker nextCheck(folder_->path());
    // A new checker reads the user dictionary, so every added word is accepted, and the curly
    // possessive is accepted as well.
    QCOMPARE(misspelt(nextCheck, document), QStringList{});
}

void SpellTests::withoutDictionary() {
    QTemporaryDir empty;
    // Without a dictionary, the checker is invalid but still usable: it finds nothing and suggests
    // nothing.
    QVERIFY(!SpellDictionary::isAvailable(empty.path()));
    SpellChecker checker(empty.path());
    QVERIFY(!checker.isValid());
    QTextDocument document(QStringLiteral("teh jugde"));
    QVERIFY(checker.findNext(document, 0).isNull());
    QVERIFY(checker.suggestions(QStringLiteral("teh")).isEmpty());
}

void SpellTests::damagedDictionary() {
    QTemporaryDir program;
    // The word list starts with 5000 bytes that are not valid UTF-8 before its count and entry,
    // and the affix file declares UTF-8.
    writeFile(program.filePath("English.DCT"), QByteArray(5000, '\xff') + "\n12\nhorse/ZZ\n");
    writeFile(program.filePath("English.AFF"), "SET UTF-8\nSFX Z Y 1\nSFX Z 0 s\n");
    SpellChecker checker(program.path());
    QTextDocument document(QStringLiteral("horse hrose"));
    const Misspelling found = checker.findNext(document, 0);
    // What it knows is beside the point: it checks on without crashing.
    QVERIFY(found.word == QStringLiteral("horse") || found.word == QStringLiteral("hrose"));
    // The suggestions themselves are not checked; the call only has to return.
    checker.suggestions(QStringLiteral("hrose"));
}

// QTEST_MAIN supplies main. The moc include is needed because SpellTests declares Q_OBJECT inside
// this .cpp file.
QTEST_MAIN(SpellTests)
#include "spell_tests.moc"
