// The RTF codec of journal entries: round trips, what real word processors wrote, what pandoc
// reads of ours, and input meant to break it.
//
// The fixtures under fixtures/rtf/ were made once by tools/make-rtf-fixtures.sh from the sources
// beside them, with real programs nobody here wrote:
//   libreoffice-diary.rtf    LibreOffice Writer 7.4 (soffice --headless --convert-to rtf) from
//                            sources/diary.fodt: fonts, sizes, colours, styles, alignment,
//                            indents, tab stops, a line break, bullets and numbers;
//   libreoffice-extras.rtf   the same from sources/extras.fodt: a table, a picture, a page
//                            number field, a footnote and a link among ordinary text;
//   libreoffice-resaved.rtf  sources/haltrin-entry.rtf (RtfWriter's output for
//                            RtfDocuments::richEntryHtml()) opened and saved again by LibreOffice;
//   libreoffice-objects.rtf  the same from sources/objects.fodt: a PNG and a JPEG picture
//                            (sources/horse.png and ribbon.jpg, made by ImageMagick) and a
//                            table with borders, its columns 4 and 2 cm wide;
//   libreoffice-alphabets.rtf  the same from sources/alphabets.fodt: Greek and Cyrillic;
//   wordpad-*.rtf            written by hand as WordPad writes Greek and Cyrillic: bytes of the
//                            font's code page (\fcharset161, \fcharset204) or of the document's
//                            (\ansicpg1251) as \'hh;
//   pandoc-notes.rtf         pandoc 2.17 (pandoc -s -t rtf) from sources/notes.md.
#include "RtfDescription.h"
#include "RtfDocuments.h"
#include "journal/RtfReader.h"
#include "journal/RtfWriter.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

#include <functional>

using Build = std::function<void(QTextDocument &)>;
// Registers the std::function type with Qt's meta-type system, which QTest::addColumn<Build> and
// QFETCH need before data rows can carry a builder.
Q_DECLARE_METATYPE(Build)

namespace {

using RtfDescription::describe;

Build html(const QString &markup) {
    // The markup is captured by value, so the builder still holds its own copy when a test runs it
    // long after html() has returned.
    return [markup](QTextDocument &document) { document.setHtml(markup); };
}

// Paragraphs with tab stops of each kind and tabs between the words.
void tabbedTable(QTextDocument &document) {
    // The cursor starts at position 0 of the document it is given, so these paragraphs replace the
    // empty first block rather than following earlier text.
    QTextCursor cursor(&document);
    QTextBlockFormat format;
    // One stop of each QTextOption tab type, so the writer and reader must both map left, right,
    // centre and delimiter stops; the delimiter stop names '.' as the character to line up on.
    format.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                            QTextOption::Tab(192, QTextOption::RightTab),
                            QTextOption::Tab(288, QTextOption::CenterTab),
                            QTextOption::Tab(384, QTextOption::DelimiterTab, QChar('.'))});
    cursor.setBlockFormat(format);
    cursor.insertText(QStringLiteral("Class\tHorse\tPlace\tPoints"));
    // Passing the same format gives the second paragraph the same four stops, so both rows line up
    // under one set of tab positions.
    cursor.insertBlock(format);
    cursor.insertText(QStringLiteral("Hunter\tBlaze\t1\t10.5"));
}

// Every character of code page 1252 beyond ASCII, and a few beyond it, in one paragraph.
void everyCodePageCharacter(QTextDocument &document) {
    QString text;
    // Runs from U+00A0 to U+00FF inclusive, 96 characters. char16_t cannot overflow at 0xFF, so
    // the loop ends.
    for (char16_t c = 0xA0; c <= 0xFF; ++c)
        text += QChar(c);
    // Adds the characters that code page 1252 places at 0x80 to 0x9F, then two letters outside
    // that code page, two CJK ideographs and one character beyond the first plane, which UTF-16
    // stores as two surrogate halves.
    text +=
        QStringLiteral("\u20ac\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152"
                       "\u017d\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161"
                       "\u203a\u0153\u017e\u0178 \u0150\u0171 \u4e2d\u6587 \U0001F40E");
    QTextCursor(&document).insertText(text);
}

QByteArray imageBytes(QSize size, const char *format) {
    // A solid filled image encoded in memory in the named format. If saving fails, the returned
    // array is empty. Tests compare these exact bytes with the hex the writer emits.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture pasted into the editor: an image resource shown at twice its size.
void pastedPicture(QTextDocument &document) {
    // The image is registered under the same name the image format uses below, so the document can
    // find it when it lays out or writes the picture.
    document.addResource(QTextDocument::ImageResource, QUrl("pasted.png"),
                         QImage::fromData(imageBytes(QSize(40, 20), "PNG")));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Blaze "));
    QTextImageFormat format;
    format.setName(QStringLiteral("pasted.png"));
    // 80x40 is twice the 40x20 image, so the shown size and the image's own size differ and both
    // must survive the round trip.
    format.setWidth(80);
    format.setHeight(40);
    cursor.insertImage(format);
    cursor.insertText(QStringLiteral(" jumps"));
}

void pictureAtItsOwnSize(QTextDocument &document) {
    document.addResource(QTextDocument::ImageResource, QUrl("own.png"),
                         QImage::fromData(imageBytes(QSize(30, 10), "PNG")));
    // No width or height is set, so the picture is shown at its own 30x10 size, unlike
    // pastedPicture.
    QTextCursor(&document).insertImage(QStringLiteral("own.png"));
}

// A table of results with borders, fixed widths, formatted cells, two paragraphs in a cell and a
// picture in another, between two paragraphs.
void resultsTable(QTextDocument &document) {
    document.addResource(QTextDocument::ImageResource, QUrl("ribbon.png"),
                         QImage::fromData(imageBytes(QSize(12, 12), "PNG")));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Results"));
    // Ends the "Results" paragraph so the table is inserted after it and not inside it.
    cursor.insertBlock();
    QTextTableFormat format;
    format.setBorder(1);
    // Two fixed widths, 120 and 60, so the writer must give the columns unequal cell edges instead
    // of sharing the page.
    format.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 120), QTextLength(QTextLength::FixedLength, 60)});
    // insertTable leaves this cursor inside the first cell, which is why it is moved to End before
    // "After" is typed.
    QTextTable *table = cursor.insertTable(2, 2, format);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Hunter"), bold);
    QTextCursor cell = table->cellAt(0, 1).firstCursorPosition();
    cell.insertText(QStringLiteral("First"));
    // The picture follows "First" in the same cell paragraph, so a cell must hold both text and an
    // image.
    cell.insertImage(QStringLiteral("ribbon.png"));
    cell = table->cellAt(1, 0).firstCursorPosition();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Only the cell's first block is centred here. The insertBlock below copies the cursor's
    // current block format, so "on Comet" is centred too.
    cell.setBlockFormat(centred);
    cell.insertText(QStringLiteral("Jumper"));
    cell.insertBlock();
    cell.insertText(QStringLiteral("on Comet"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("Third"));
    // A table in a QTextDocument is followed by a block of its own. Moving to End puts "After" in
    // that block; without the move it would land in cell (0,0).
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("After"));
}

void tableFirst(QTextDocument &document) {
    // The document starts with the table itself, with no paragraph of text before it. The border
    // is 0 and the single column is fixed at 100.
    QTextTableFormat format;
    format.setBorder(0);
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100)});
    QTextCursor(&document)
        .insertTable(1, 1, format)
        ->cellAt(0, 0)
        .firstCursorPosition()
        .insertText(QStringLiteral("alone"));
}

QTextDocument *newDocument(QObject *parent) {
    // The document is parented to the test object. When a failed QCOMPARE returns early, skipping
    // the explicit delete at the end of a test, the object tree still frees it.
    auto *document = new QTextDocument(parent);
    RtfDocuments::useEditorFont(*document);
    return document;
}

// Writes the document and reads the RTF into a fresh QTextDocument, then returns that document's
// description. When rtf is given, it also receives the written text so the caller can inspect or
// reread it.
QStringList roundTripped(const QTextDocument &document, QString *rtf = nullptr) {
    const QString written = RtfWriter::write(document);
    if (rtf)
        *rtf = written;
    QTextDocument back;
    RtfReader::read(written, back);
    return describe(back);
}

QStringList readFile(const QString &path, QStringList *lost = nullptr) {
    QFile file(path);
    // A file that cannot be opened yields one line naming the path. A comparison against expected
    // lines then fails with a readable message instead of an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot open ") + path};
    QTextDocument document;
    // readBytes returns the list of things it left out. It is handed back only when the caller
    // asks for it.
    const QStringList leftOut = RtfReader::readBytes(file.readAll(), document);
    if (lost)
        *lost = leftOut;
    return describe(document);
}

QString fixture(const QString &name) {
    // HALTRIN_RTF_FIXTURES must be a string literal defined by the build, because it is joined to
    // "/" by literal concatenation at compile time.
    return QStringLiteral(HALTRIN_RTF_FIXTURES "/") + name;
}

// Text with its bold and italic parts marked (*bold*, _italic_), spaces and tabs folded into
// one space, one line per paragraph: what both pandoc and we must see in an entry.
class MarkedText {
public:
    // Whitespace only sets a pending space, and only once the line has text. Leading spaces are
    // dropped, runs fold to one space, and a trailing space never appears because the space is
    // emitted just before the next visible character.
    void add(const QString &text, bool bold, bool italic) {
        for (const QChar c : text) {
            if (c.isSpace() || c == QChar::LineSeparator) {
                space_ = !line_.isEmpty();
                continue;
            }
            // The space goes in before mark(). In a bold "a" followed by a plain " c", the line
            // becomes "*a *c": the closing mark follows the space. Both pandoc's side and ours
            // build lines this way, so they agree.
            if (space_)
                line_ += ' ';
            space_ = false;
            // Marks are checked before every visible character. A change of bold or italic is
            // therefore written right before the first character that has the new style.
            mark(bold, italic);
            line_ += c;
        }
    }
    void endParagraph() {
        // Closes any open bold or italic before the line is stored. Empty paragraphs are never
        // stored, so blank lines cannot make the two sides differ.
        mark(false, false);
        if (!line_.isEmpty())
            lines_ << line_;
        line_.clear();
        space_ = false;
    }
    QStringList lines() const { return lines_; }

private:
    // The same sign both opens and closes a style: '*' for bold, '_' for italic. When both change
    // at once, '*' comes first, as in "*_both".
    void mark(bool bold, bool italic) {
        if (bold != bold_)
            line_ += '*';
        if (italic != italic_)
            line_ += '_';
        bold_ = bold;
        italic_ = italic;
    }

    QStringList lines_;
    QString line_;
    bool space_ = false;
    bool bold_ = false;
    bool italic_ = false;
};

// Our side: list items start with their mark, as written for readers without lists.
QStringList markedText(const QTextDocument &document) {
    // Walks every block in document order, including the blocks inside table cells, giving one
    // MarkedText paragraph per block.
    MarkedText marked;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const QTextList *list = block.textList()) {
            const auto style = list->format().style();
            // Disc, circle and square lists count as bullets and get a middle dot. Other styles
            // get the list's own item text, such as "1." or "a.", followed by a space.
            const bool bullet = style == QTextListFormat::ListDisc ||
                                style == QTextListFormat::ListCircle ||
                                style == QTextListFormat::ListSquare;
            marked.add(bullet ? QStringLiteral("\u00b7 ") : list->itemText(block) + ' ', false,
                       false);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Weights of DemiBold and above count as bold, so a semi-bold run is marked like a
            // bold one.
            marked.add(it.fragment().text(), format.fontWeight() >= QFont::DemiBold,
                       format.fontItalic());
        }
        marked.endParagraph();
    }
    return marked.lines();
}

// pandoc's side: the inlines of its document tree.
void addInlines(MarkedText &marked, const QJsonArray &inlines, bool bold, bool italic) {
    // Each node of pandoc's JSON tree has its type under "t" and its content under "c". Nodes that
    // are not objects give an empty type and are skipped.
    for (const QJsonValue &value : inlines) {
        const QJsonObject node = value.toObject();
        const QString type = node.value("t").toString();
        const QJsonValue content = node.value("c");
        // Space, SoftBreak and LineBreak all add one space, and MarkedText folds it with any
        // neighbouring spaces.
        if (type == "Str")
            marked.add(content.toString(), bold, italic);
        else if (type == "Space" || type == "SoftBreak" || type == "LineBreak")
            marked.add(QStringLiteral(" "), bold, italic);
        else if (type == "Strong")
            addInlines(marked, content.toArray(), true, italic);
        else if (type == "Emph")
            addInlines(marked, content.toArray(), bold, true);
        else if (type == "Span" || type == "Link")
            addInlines(marked, content.toArray().at(1).toArray(), bold, italic);
        else if (content.isArray())
            addInlines(marked, content.toArray(), bold, italic);
    }
}

QStringList pandocMarkedText(const QJsonDocument &tree) {
    MarkedText marked;
    // Each top-level block's "c" array is read as inlines and ends one paragraph. Blocks without
    // such an array add nothing, and the empty line is dropped.
    for (const QJsonValue &block : tree.object().value("blocks").toArray()) {
        addInlines(marked, block.toObject().value("c").toArray(), false, false);
        marked.endParagraph();
    }
    return marked.lines();
}

// pandoc 2.17 reads no character beyond the first plane from RTF, not even from files it wrote
// itself: each half of the pair that word processors write becomes U+FFFD.
QStringList withoutOtherPlanes(QStringList lines) {
    // Each half of a pair is replaced on its own, so one character beyond the first plane becomes
    // two U+FFFD characters, as pandoc reads it.
    for (QString &line : lines)
        for (QChar &c : line)
            if (c.isSurrogate())
                c = QChar::ReplacementCharacter;
    return lines;
}

QByteArray nested(int depth, const QByteArray &inside) {
    // For example, nested(2, "x") gives "{{x}}".
    return QByteArray(depth, '{') + inside + QByteArray(depth, '}');
}

QByteArray randomBytes(int count, quint32 seed) {
    // The generator is seeded, so the same seed gives the same bytes on every run and a failing
    // row can be repeated.
    QRandomGenerator random(seed);
    QByteArray bytes(count, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    // A file that cannot be opened gives an empty array, not an error. Callers then see no
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot named x_data supplies the rows for the slot x. textDocuments_data is an ordinary
// private method, so QTest does not run it as a test; both roundTrip_data and
// pandocReadsWhatWeWrite_data call it to share its rows.
class RtfTests : public QObject {
    Q_OBJECT

private:
    void textDocuments_data();

private slots:
    void roundTrip_data();
    void roundTrip();
    void picturesKeepTheirBytes_data();
    void picturesKeepTheirBytes();
    void pastedTableFillsThePage();
    void readerSaysWhatItLeavesOut_data();
    void readerSaysWhatItLeavesOut();
    void writerSaysWhatItCannotKeep_data();
    void writerSaysWhatItCannotKeep();
    void libreOfficeReadsOurPicturesAndTable();
    void largePictures_data();
    void largePictures();
    void writerWritesPlainWordProcessorStyle();
    void writerEscapes_data();
    void writerEscapes();
    void reading_data();
    void reading();
    void plainTextEntry_data();
    void plainTextEntry();
    void fixtures_data();
    void fixtures();
    void libreOfficeKeepsWhatWeWrite();
    void otherCodePages_data();
    void otherCodePages();
    void pandocReadsWhatWeWrite_data();
    void pandocReadsWhatWeWrite();
    void hostileInput_data();
    void hostileInput();
    void readingLeavesNoUndoStep();
};

void RtfTests::roundTrip_data() {
    // Must come first: it adds the column that the rows below fill. The rows added after it are
    // not passed to pandoc, because pandocReadsWhatWeWrite_data uses textDocuments_data alone.
    textDocuments_data();
    QTest::newRow("picture pasted, shown larger") << Build(pastedPicture);
    QTest::newRow("picture at its own size") << Build(pictureAtItsOwnSize);
    QTest::newRow("table with formatting, widths and a picture") << Build(resultsTable);
    QTest::newRow("table first in the entry") << Build(tableFirst);
    // The first address carries an escaped ampersand and an encoded quote, and the second link's
    // text is partly bold, so both the address and the formatting inside a link must survive.
    QTest::newRow("links keep their address")
        << html("<p>Entries at <a href=\"https://shows.example/entry?class=4&amp;q=%22x%22\">the "
                "show's site</a>, <a href=\"https://x.example/\"><b>bold</b> link</a>.</p>");
    QTest::newRow("pasted headings keep their size")
        << html("<h1>Show day</h1><h2>Hunters</h2><p>Blaze won.</p>");
}

void RtfTests::textDocuments_data() {
    // The one column every caller's rows fill. Any rows added here must come after this call.
    QTest::addColumn<Build>("build");
    // A builder that does nothing, so an empty document must also round-trip.
    QTest::newRow("empty entry") << Build([](QTextDocument &) {});
    QTest::newRow("one plain paragraph") << html("<p>Blaze went well today.</p>");
    QTest::newRow("styles and their mixes")
        << html("<p><b>bold</b> <i>italic</i> <u>underlined</u> <s>struck</s> <b><i><u>all "
                "three</u></i></b> plain</p>");
    QTest::newRow("fonts and sizes")
        << html("<p><span style=\"font-family:'Comic Sans MS'; font-size:20pt\">big</span> "
                "<span style=\"font-family:'Times New Roman'; font-size:8pt\">small</span> "
                "<span style=\"font-size:13pt\">thirteen</span> <span style=\"font-size:10.5pt\">"
                "half</span></p>");
    QTest::newRow("colours") << html(
        "<p><span style=\"color:#ff0000\">red</span> <span style=\"color:#0000ff\">blue"
        "</span> <span style=\"color:#ff0000\">red again</span> <span "
        "style=\"background-color:#00ff00\">marked</span> <span style=\"color:#000000\">"
        "black</span></p>");
    QTest::newRow("alignments") << html(
        "<p align=left>left</p><p align=center>centre</p><p align=right>right</p>"
        "<p align=justify>justified</p>");
    QTest::newRow("indents") << html(
        "<p style=\"margin-left:48px; margin-right:24px; text-indent:-16px\">hanging</p>"
        "<p style=\"text-indent:32px\">first line</p><p style=\"margin-top:20px; "
        "margin-bottom:6px\">spaced</p>");
    QTest::newRow("tab stops and tabs") << Build(tabbedTable);
    QTest::newRow("bullets and numbers")
        << html("<ul><li>one</li><li><b>two</b></li></ul><p>between</p><ol><li>first</li>"
                "<li>second</li><li>third</li></ol><ol type=a><li>a</li></ol><ol type=I><li>"
                "roman</li></ol>");
    QTest::newRow("nested list") << html(
        "<ul><li>outer<ul><li>inner</li><li>inner too</li></ul></li><li>outer again"
        "</li></ul>");
    QTest::newRow("line breaks and empty paragraphs")
        << html("<p>one<br>two<br><br>three</p><p></p><p>after an empty one</p><p></p>");
    // Braces, backslash, tab, no-break space and non-breaking hyphen: each is written as an RTF
    // escape or control word rather than as itself.
    QTest::newRow("characters that RTF escapes")
        << html("<p>{braces} back\\slash\ttab\u00a0no-break\u2011hyphen</p>");
    QTest::newRow("every code page character and beyond") << Build(everyCodePageCharacter);
    QTest::newRow("superscript and subscript") << html("<p>x<sup>2</sup> H<sub>2</sub>O</p>");
    // The same rich entry that writerWritesPlainWordProcessorStyle and libreOfficeKeepsWhatWeWrite
    // check.
    QTest::newRow("rich entry") << html(RtfDocuments::richEntryHtml());
}

void RtfTests::roundTrip() {
    QFETCH(Build, build);
    QTextDocument *document = newDocument(this);
    build(*document);
    QString rtf;
    // First check: reading our own RTF gives a document that describes the same as the source.
    QCOMPARE(roundTripped(*document, &rtf), describe(*document));

    QTextDocument *back = newDocument(this);
    RtfReader::read(rtf, *back);
    // Second check: writing the read-back document gives the very same text. Anything the reader
    // drops or alters would show up here as a different file.
    QCOMPARE(RtfWriter::write(*back), rtf); // and writing it again gives the same file
    // Freed explicitly on success. A failure above returns early, and the parent frees both
    // documents.
    delete back;
    delete document;
}

void RtfTests::writerWritesPlainWordProcessorStyle() {
    QTextDocument *document = newDocument(this);
    document->setHtml(RtfDocuments::richEntryHtml());
    const QString rtf = RtfWriter::write(*document);
    // Checks the header: RTF 1, ANSI with code page 1252, font 0 as the default, and a font table
    // whose first entry is Arial with the nil family and character set 0.
    QVERIFY(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil"
                                          "\\fcharset0 Arial;}")));
    // The colour table's first entry is empty, so colour 1 is the first real colour, here red 192.
    QVERIFY(rtf.contains(QStringLiteral("{\\colortbl ;\\red192\\green0\\blue0;")));
    QVERIFY(rtf.contains(QStringLiteral("\\uc1")));
    QVERIFY(rtf.trimmed().endsWith('}'));
    // Every character must be below 0x80, because everything else has to be written as an escape.
    // QVERIFY2 stops the test at the first character that is not.
    for (const QChar c : rtf)
        QVERIFY2(c.unicode() < 0x80, "the RTF itself is ASCII");
    delete document;
}

namespace {

QByteArray withFonts(const QByteArray &body) {
    // A minimal header with Arial as font 0 and selected. Reader tests can then give only a body
    // and expect Arial in the description.
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + body + "}";
}

// The written RTF without its line breaks, so that a picture's hex reads as one string.
QString unwrapped(QString rtf) {
    // The writer breaks long lines, so a picture's hex is split across lines. Removing the line
    // ends lets one contains() match the whole hex.
    return rtf.remove('\n');
}

void replaceWord(QTextDocument &document, const QString &word, const QString &by) {
    QTextCursor found = document.find(word);
    // QVERIFY2 returns only from this helper. The failure is recorded, but the calling test
    // carries on with the unchanged document.
    QVERIFY2(!found.isNull(), qPrintable(word));
    // insertText replaces the found selection, so only the first match of the word changes.
    found.insertText(by);
}

} // namespace

void RtfTests::picturesKeepTheirBytes_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("blip");
    QTest::newRow("PNG") << QByteArray("PNG") << QByteArray("pngblip");
    QTest::newRow("JPEG stays the same JPEG") << QByteArray("JPEG") << QByteArray("jpegblip");
}

// A picture read, its entry changed and written, is written with the bytes it came with and the
// size it was shown at (its goal size scaled).
void RtfTests::picturesKeepTheirBytes() {
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, blip);
    // The raw bytes of a 30x20 picture. The test later looks for exactly these bytes, as hex, in
    // the written RTF.
    const QByteArray bytes = imageBytes(QSize(30, 20), format);
    // Goal size 900x600 twips, scaled 50% across and 200% down, gives 450x1200 twips shown. At 15
    // twips a pixel that is the 30x80 the description shows.
    const QByteArray rtf = withFonts("Before {\\pict\\" + blip +
                                     "\\picw30\\pich20\\picwgoal900\\pichgoal600\\picscalex50"
                                     "\\picscaley200\n" +
                                     bytes.toHex() + "} after\\par");
    QTextDocument document;
    // An empty list: nothing in this entry was left out.
    QCOMPARE(RtfReader::readBytes(rtf, document), QStringList());
    QCOMPARE(describe(document), QStringList{"[] Arial 12:Before {picture 30x80 of 30x20} after"});
    // Changing a word means the writer must build its RTF from the read document instead of
    // echoing the input.
    replaceWord(document, QStringLiteral("after"), QStringLiteral("later"));
    const QString written = RtfWriter::write(document);
    // The written picture has no scale words left: its goal is the shown 450x1200 directly,
    // followed by the original hex. A JPEG must therefore not be decoded and encoded again.
    QVERIFY2(unwrapped(written).contains(QStringLiteral("{\\pict\\%1\\picw30\\pich20\\picwgoal450"
                                                        "\\pichgoal1200")
                                             .arg(QString::fromLatin1(blip)) +
                                         QString::fromLatin1(bytes.toHex()) + '}'),
             qPrintable(written.left(300)));
    QTextDocument back;
    RtfReader::read(written, back);
    QCOMPARE(describe(back), QStringList{"[] Arial 12:Before {picture 30x80 of 30x20} later"});
}

// A table pasted from a web page has no widths of its own: its columns share the page.
void RtfTests::pastedTableFillsThePage() {
    QTextDocument document;
    // Only the second column has a width, 25%, and the first has none.
    document.setHtml("<table border=1><tr><td>Class</td><td width=25%>Place</td></tr>"
                     "<tr><td>Hunter</td><td>1</td></tr></table>");
    QTextDocument back;
    RtfReader::read(RtfWriter::write(document), back);
    const QStringList lines = describe(back);
    // The cell edges 7020 and 9360 show the columns sharing a width of 9360 twips: the 25% column
    // takes 2340 and the first column the remaining 7020. The first line is the empty paragraph
    // that setHtml puts before a table.
    QCOMPARE(lines.mid(0, 2), (QStringList{"[] ", "table 2x2 cellx=7020,9360 border=1"}));
    QStringList cells;
    for (const QString &line : lines.mid(2, 4))
        cells << line.section(':', 1);
    QCOMPARE(cells, (QStringList{"Class", "Place", "Hunter", "1"}));
}

void RtfTests::readerSaysWhatItLeavesOut_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lost");
    // A real 2x2 PNG as hex, so the kept-picture rows hold data the reader can show.
    const QByteArray png = imageBytes(QSize(2, 2), "PNG").toHex();
    QTest::newRow("pictures and a table are kept")
        << "a{\\pict\\pngblip " + png +
               "}\\par\\trowd\\cellx900\\pard\\intbl b\\cell\\row\\pard c\\par"
        << QStringLiteral("a\ufffc\nb\nc") << QStringList();
    QTest::newRow("Word's picture is kept, its metafile stand-in is not needed")
        << "a{\\*\\shppict{\\pict\\pngblip " + png +
               "}}{\\nonshppict{\\pict\\wmetafile8 0100}}b\\par"
        << QStringLiteral("a\ufffcb") << QStringList();
    // Two WMF pictures give one message: each kind is named once. In these rows the messages
    // follow the order in which each kind first appears.
    QTest::newRow("pictures in other forms, each kind once")
        << QByteArray("a{\\pict\\wmetafile8 0100}{\\pict\\emfblip 0100}{\\pict\\wmetafile8 01}"
                      "{\\pict\\macpict 00}{\\pict\\dibitmap0 00}b\\par")
        << QStringLiteral("ab")
        << QStringList{"pictures in Windows metafile form (WMF)",
                       "pictures in enhanced metafile form (EMF)", "Macintosh pictures (PICT)",
                       "pictures in forms other than PNG and JPEG"};
    QTest::newRow("objects, drawings, notes, comments, headers")
        << QByteArray("{\\header H}a{\\object\\objemb{\\*\\objdata 0102}}{\\shp{\\*\\shpinst x}}"
                      "b{\\super\\chftn}{\\*\\footnote F}{\\*\\annotation C}c{\\footer F}\\par")
        << QStringLiteral("abc")
        << QStringList{"page headers and footers", "embedded objects (such as spreadsheets)",
                       "drawings and text boxes", "footnotes", "comments"};
    QTest::newRow("table inside a table")
        << QByteArray(
               "\\trowd\\cellx2000\\pard\\intbl outer\\par\\pard\\intbl\\itap2 in1\\nestcell "
               "in2\\nestcell{\\*\\nesttableprops\\trowd\\cellx900\\cellx1800\\nestrow}"
               "\\pard\\intbl\\itap1 \\cell\\row\\pard after\\par")
        << QStringLiteral("\nouter\nin1\tin2\nafter")
        << QStringList{"tables inside tables (their text is kept)"};
    // The HYPERLINK field becomes a link and is not reported. The DATE field keeps only its result
    // "3 May" and is reported.
    QTest::newRow("links are kept, other fields are not")
        << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"https://x.example\"}{\\fldrslt a}}"
                      "{\\field{\\*\\fldinst DATE \\\\@ \"d MMMM\"}{\\fldrslt 3 May}}\\par")
        << QStringLiteral("a3 May")
        << QStringList{"fields such as dates and page numbers, and links to places in the entry "
                       "(their text is kept)"};
}

void RtfTests::readerSaysWhatItLeavesOut() {
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(QStringList, lost);
    QTextDocument document;
    // The list is compared in full, order included, and then the plain text.
    QCOMPARE(RtfReader::readBytes(withFonts(body), document), lost);
    QCOMPARE(document.toPlainText(), text);
}

void RtfTests::writerSaysWhatItCannotKeep_data() {
    QTest::addColumn<Build>("build");
    QTest::addColumn<QStringList>("unkept");
    QTest::newRow("pictures and tables are kept") << Build([](QTextDocument &document) {
        // Both builders run on the same document. pastedPicture's cursor starts at position 0, so
        // its text goes before the table.
        resultsTable(document);
        pastedPicture(document);
    }) << QStringList();
    QTest::newRow("table inside a table")
        << html("<table><tr><td>out<table><tr><td>in</td></tr></table></td></tr></table>")
        << QStringList{"tables inside tables (their text is kept)"};
    QTest::newRow("joined cells")
        << html("<table><tr><td colspan=2>wide</td></tr><tr><td>a</td><td>b</td></tr></table>")
        << QStringList{"joined table cells (their text is kept)"};
    // The src names no resource that the document has, so the picture cannot be found when the
    // writer looks for it.
    QTest::newRow("picture that cannot be found")
        << html("<p>a<img src=\"no-such-picture.png\">b</p>")
        << QStringList{"pictures that cannot be found"};
}

void RtfTests::writerSaysWhatItCannotKeep() {
    QFETCH(Build, build);
    QFETCH(QStringList, unkept);
    QTextDocument document;
    build(document);
    // unkept() is checked on its own, without writing any RTF.
    QCOMPARE(RtfWriter::unkept(document), unkept);
}

// LibreOffice's entry with two pictures and a table, read, changed and written by us, then read
// by LibreOffice again: both pictures (the JPEG with its own bytes), the table and its cells.
void RtfTests::libreOfficeReadsOurPicturesAndTable() {
    QStringList lost;
    // This first half needs no LibreOffice: the fixture must read with nothing left out.
    const QStringList read = readFile(fixture("libreoffice-objects.rtf"), &lost);
    QCOMPARE(lost, QStringList());
    // The cell edges 2268 and 3402 are 4 cm and 4 + 2 cm in twips, since 4 / 2.54 × 1440 ≈ 2268
    // and 2 cm ≈ 1134.
    QCOMPARE(read, (QStringList{"[] Arial 12:Blaze in the ring: {picture 76x38 of 16x8} and his "
                                "ribbon {picture 57x28 of 24x12}.",
                                "table 2x2 cellx=2268,3402 border=1",
                                "(0,0) [] Arial 12:Hunter | Arial 12 b:Blaze",
                                "(0,1) [] Arial 12:First", "(1,0) [] Arial 12:Jumper",
                                "(1,1) [] Arial 12:Third", "[] Arial 12:After the table."}));
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Only the half that runs LibreOffice is skipped. The reading check above has already run.
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed (tools/install-deps.sh installs it)");
    QTextDocument document;
    RtfReader::readBytes(fileBytes(fixture("libreoffice-objects.rtf")), document);
    // A change makes the writer build the file itself, and gives "Pony" as a word to find in
    // LibreOffice's output.
    replaceWord(document, QStringLiteral("Jumper"), QStringLiteral("Pony"));
    const QString written = RtfWriter::write(document);
    // The JPEG source's own bytes appear as hex in our output, so the picture was not encoded
    // again.
    QVERIFY(unwrapped(written).contains(
        QString::fromLatin1(fileBytes(fixture("sources/ribbon.jpg")).toHex())));

    QTemporaryDir folder;
    QFile entry(folder.filePath("entry.rtf"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    // The written RTF is ASCII only, so Latin-1 encoding keeps every character.
    entry.write(written.toLatin1());
    entry.close();
    QProcess process;
    process.start(
        soffice,
        {"-env:UserInstallation=" + QUrl::fromLocalFile(folder.filePath("profile")).toString(),
         "--headless", "--convert-to", "html", "--outdir", folder.path(), entry.fileName()});
    QVERIFY(process.waitForFinished(120000));
    // LibreOffice names the page after the input, entry.html, in --outdir. simplified() folds the
    // page's line breaks and spaces.
    const QString page = QString::fromUtf8(fileBytes(folder.filePath("entry.html"))).simplified();
    QCOMPARE(page.count(QStringLiteral("<img")), 2);
    QCOMPARE(page.count(QStringLiteral("<table")), 1);
    // Two <tr> tags for the two rows of the table.
    QCOMPARE(page.count(QStringLiteral("<tr")), 2);
    for (const char *text :
         {"Blaze in the ring", "Hunter", "First", "Pony", "Third", "After the table"})
        QVERIFY2(page.contains(QLatin1String(text)), text);
    // LibreOffice writes the pictures of an HTML page as files beside it, so two picture files
    // mean both pictures were read.
    const QStringList pictures = QDir(folder.path()).entryList({"*.png", "*.jpg", "*.gif"});
    QCOMPARE(pictures.size(), 2);
}

void RtfTests::largePictures_data() {
    QTest::addColumn<qsizetype>("bytes");
    QTest::addColumn<bool>("kept");
    // An entry of 52,428,858 characters came with such a picture.
    QTest::newRow("a photo of 26 MB is kept") << qsizetype(26'214'400) << true;
    QTest::newRow("a picture beyond 64 MB is left out, and said so")
        << qsizetype(64 * 1024 * 1024 + 1) << false;
}

namespace {

// An entry of one picture as hex, written straight into its text: large pictures cost no copies.
QString pictureEntry(const QByteArray &picture) {
    // Goal size 1500x750 twips. largePictures finds the hex by the \pichgoal750 that the writer
    // puts before it.
    const QString head =
        QStringLiteral("{\\rtf1\\ansi before {\\pict\\pngblip\\picwgoal1500\\pichgoal750 ");
    const QString tail = QStringLiteral("} after}");
    // Sized exactly: the head, two hex digits per byte, and the tail. The text is built in place
    // with no QByteArray::toHex copy, which matters at 26 MB.
    QString rtf(head.size() + picture.size() * 2 + tail.size(), Qt::Uninitialized);
    QChar *out = std::copy(head.begin(), head.end(), rtf.begin());
    for (const char byte : picture) {
        *out++ = QLatin1Char("0123456789abcdef"[uchar(byte) >> 4]);
        *out++ = QLatin1Char("0123456789abcdef"[uchar(byte) & 15]);
    }
    // std::copy above returned the position after the head, and the hex loop has moved it on, so
    // the tail lands at the end.
    std::copy(tail.begin(), tail.end(), out);
    return rtf;
}

} // namespace

// Bytes that only start like a PNG: the reader keeps what it cannot show, a grey box in its
// place, and writes back every byte.
void RtfTests::largePictures() {
    QFETCH(qsizetype, bytes);
    QFETCH(bool, kept);
    // The seed is fixed at 3, so the same bytes come on every run. int is wide enough, since both
    // sizes are below 2^31.
    QByteArray picture = randomBytes(int(bytes), 3);
    // Only the 8-byte PNG signature is real; the rest cannot decode as a picture.
    picture.replace(0, 8, "\x89PNG\r\n\x1a\n");
    QTextDocument document;
    const QStringList lost = RtfReader::read(pictureEntry(picture), document);
    QCOMPARE(document.toPlainText(),
             kept ? QStringLiteral("before \ufffc after") : QStringLiteral("before  after"));
    QCOMPARE(lost, kept ? QStringList() : QStringList{"pictures larger than 64 MB"});
    if (!kept)
        return;
    const QString written = RtfWriter::write(document);
    // 13 is the length of "\pichgoal750\n": the backslash, 8 letters, 3 digits and a line end. If
    // the string is missing, indexOf gives -1 and start is 12, which the next check catches.
    const qsizetype start = written.indexOf(QStringLiteral("\\pichgoal750\n")) + 13;
    QVERIFY(start > 13);
    // The hex runs up to the '}' that closes the picture.
    const QStringView hex = QStringView(written).mid(start, written.indexOf('}', start) - start);
    // QByteArray::fromHex skips characters that are not hex digits, so the writer's line ends
    // inside the hex do no harm. Every byte must match.
    QVERIFY(QByteArray::fromHex(hex.toLatin1()) == picture);
}

void RtfTests::writerEscapes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("code page letter") << QStringLiteral("\u00e9") << QStringLiteral("\\'e9");
    // The code page holds these characters at 0x80, 0x93 and 0x94, so they are written as single
    // \' bytes.
    QTest::newRow("euro of the code page") << QStringLiteral("\u20ac") << QStringLiteral("\\'80");
    QTest::newRow("quotes of the code page")
        << QStringLiteral("\u201chi\u201d") << QStringLiteral("\\'93hi\\'94");
    // U+0151 is 337. Its fallback is the letter without its accent, 'o', \'6f.
    QTest::newRow("beyond: fallback without accent")
        << QStringLiteral("\u0151") << QStringLiteral("\\u337\\'6f");
    // U+03A9 is 937. It has no close letter in the code page, so the fallback is '?', \'3f.
    QTest::newRow("beyond: fallback question mark")
        << QStringLiteral("\u03a9") << QStringLiteral("\\u937\\'3f");
    QTest::newRow("beyond: negative number")
        << QStringLiteral("\uff21") << QStringLiteral("\\u-223\\'41");
    // U+1F434 is the pair D83D DC34. Those halves are 55357 − 65536 = −10179 and 56372 − 65536 =
    // −9164, each with its own '?' fallback.
    QTest::newRow("beyond the plane: two halves")
        << QStringLiteral("\U0001F434") << QStringLiteral("\\u-10179\\'3f\\u-9164\\'3f");
    QTest::newRow("braces and backslash")
        << QStringLiteral("{a}\\") << QStringLiteral("\\{a\\}\\\\");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("a\\tab b");
    QTest::newRow("no-break space") << QStringLiteral("a\u00a0b") << QStringLiteral("a\\~b");
}

void RtfTests::writerEscapes() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    QTextDocument document;
    // Plain text, so the escape checked comes from the characters alone and not from any
    // formatting.
    document.setPlainText(text);
    const QString rtf = RtfWriter::write(document);
    QVERIFY2(rtf.contains(written), qPrintable(rtf));
    QTextDocument back;
    RtfReader::read(rtf, back);
    // Read back, the first paragraph must be exactly the text again, which proves the reader
    // undoes each escape.
    QCOMPARE(back.begin().text(), text);
}

void RtfTests::reading_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");
    // Every row gets two fonts and a colour table. Index 0 is the empty entry, so \cf1 is red.
    const auto row = [](const char *name, const char *body, const QStringList &expected) {
        QTest::newRow(name) << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New "
                                          "Roman;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0 ") +
                                   body + "}"
                            << expected;
    };
    row("code page 1252 bytes", "\\'80 \\'93x\\'94 \\'e9\\par", {"[] Arial 12:€ “x” é"});
    row("unicode with fallback", "\\u8364\\'80 Caf\\u233?!\\par", {"[] Arial 12:€ Café!"});
    row("unicode, two fallback characters", "\\uc2\\u8364\\'80\\'80x\\par", {"[] Arial 12:€x"});
    row("unicode without fallback", "\\uc0\\u8364 x\\par", {"[] Arial 12:€x"});
    // The skip count of three ends with its group: 'a' and 'b' are skipped, then '}' stops the
    // skipping and "cd" survives.
    row("fallback count ends with its group", "{\\uc3\\u937 ab}cd\\par", {"[] Arial 12:Ωcd"});
    // −3 is 65533, U+FFFD. The two negative halves −10179 and −9164 join into one character beyond
    // the first plane.
    row("negative unicode and halves", "\\u-3\\'3f\\u-10179?\\u-9164?\\par",
        {"[] Arial 12:\uFFFD\U0001F434"});
    // \~ is a no-break space, \_ a non-breaking hyphen (U+2011) and \- a soft hyphen (U+00AD).
    row("symbols",
        "a\\~b\\emdash c\\endash d\\bullet\\lquote e\\rquote\\ldblquote f\\rdblquote"
        "\\_g\\-h\\par",
        {"[] Arial 12:a\u00a0b\u2014c\u2013d\u2022\u2018e\u2019\u201cf\u201d\u2011g\u00adh"});
    row("groups scope formatting", "a{\\b b{\\i c}d}e\\par",
        {"[] Arial 12:a| Arial 12 b:b| Arial 12 b i:c| Arial 12 b:d| Arial 12:e"});
    row("toggles with zero", "\\b\\i\\ul x\\b0\\i0\\ul0 y\\ulw z\\ulnone w\\par",
        {"[] Arial 12 b i u:x| Arial 12:y| Arial 12 u:z| Arial 12:w"});
    // \v hides to the end of its group or to \v0. Each control word takes its one delimiting
    // space, so two spaces remain.
    row("hidden text", "shown {\\v hidden}\\v  also hidden\\v0  shown\\par",
        {"[] Arial 12:shown  shown"});
    // \fs counts half points, so 18 is 9 pt. With no \fs the size is 12. \plain returns to font 0
    // and no colour.
    row("font, size and colour", "\\f1\\fs18\\cf1 red\\plain plain\\par",
        {"[] Times New Roman 9 fg=#ff0000:red| Arial 12:plain"});
    // Index 9 is beyond the one colour in the table, so the text keeps the default colour.
    row("colour beyond the table", "\\cf9 x\\par", {"[] Arial 12:x"});
    // \pard resets the paragraph, so each alignment applies to one paragraph only. Indents are in
    // twips, and \tqr or \tqc comes before the \tx it applies to.
    row("paragraph properties",
        "\\qc c\\par\\pard\\qr r\\par\\pard\\qj\\li720\\ri360\\fi-180 j"
        "\\par\\pard\\tx720\\tqr\\tx1440\\tqc\\tx2160 a\\tab b\\par",
        {"[centre] Arial 12:c", "[right] Arial 12:r", "[justify li=720 ri=360 fi=-180] Arial 12:j",
         "[tabs=720L,1440R,2160C] Arial 12:a->b"});
    // In the description, "/" is a line break and "->" a tab. Two \par in a row leave an empty
    // paragraph.
    row("line break and paragraphs", "a\\line b\\par\\par c\\par",
        {"[] Arial 12:a/b", "[] ", "[] Arial 12:c"});
    row("no final paragraph mark", "last words", {"[] Arial 12:last words"});
    // The \pntext group holds the bullet as it would be printed, and it does not reach the text.
    // The \pn group and the \pard give the list and where it ends.
    row("old bullets",
        "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0"
        "{\\pntxtb\\'b7}}\\fi-360\\li960 one\\par{\\pntext\\f1\\'b7\\tab}two\\par"
        "\\pard three\\par",
        {"[li=360 list=bullet/1] Arial 12:one", "[li=360 list=bullet/1] Arial 12:two",
         "[] Arial 12:three"});
    row("old numbers",
        "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}one\\par"
        "{\\pntext 2.\\tab}two\\par",
        {"[fi=360 list=-4/1] Arial 12:one", "[fi=360 list=-4/1] Arial 12:two"});
    // \ls picks the list and \ilvl the level, where \ilvl1 is level 2. The \listtext groups repeat
    // the marker and are dropped. The numbers after "list=", −4 and −7, are the values of
    // QTextListFormat::ListDecimal and ListLowerRoman, matching the "1." and "iv)" markers.
    row("lists with list text",
        "{\\listtext\\pard\\plain \\u8226\\'95\\tab}\\pard\\ls1\\ilvl0\\li720\\fi-360 one\\par"
        "{\\listtext\\pard\\plain o\\tab}\\pard\\ls1\\ilvl1\\li1320\\fi-360 inner\\par"
        "{\\listtext\\pard\\plain \\u8226\\'95\\tab}\\pard\\ls1\\ilvl0\\li720\\fi-360 two\\par"
        "{\\listtext\\pard\\plain 1.\\tab}\\pard\\ls2\\li720\\fi-360 first\\par"
        "{\\listtext\\pard\\plain iv)\\tab}\\pard\\ls3\\li720\\fi-360 fourth\\par",
        {"[li=120 list=bullet/1] Arial 12:one", "[li=120 list=bullet/2] Arial 12:inner",
         "[li=120 list=bullet/1] Arial 12:two", "[li=120 list=-4/1] Arial 12:first",
         "[li=120 list=-7/1] Arial 12:fourth"});
    // The field's shown result keeps its underline and gains the HYPERLINK address as its link.
    row("field keeps its result",
        "see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt {\\ul site}}} now\\par",
        {"[] Arial 12:see | Arial 12 u link=http://x:site| Arial 12: now"});
    // The \\o and \\t switches and their values are passed over to find the address. A \\l link to
    // a place in the entry gives its text with no link. The PAGE field gives only its result, "3".
    row("links with switches, to a place in the entry, and other fields",
        "{\\field{\\*\\fldinst HYPERLINK \\\\o \"tip\" \"https://a.example/?q=1\" \\\\t _top}"
        "{\\fldrslt a}}{\\field{\\*\\fldinst{ HYPERLINK \\\\l \"top\" }}{\\fldrslt b}}"
        "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}\\par",
        {"[] Arial 12 link=https://a.example/?q=1:a| Arial 12:b3"});
    // A group opened with \* is skipped whole, nested groups included, so only "abc" remains.
    row("unknown destinations are skipped",
        "a{\\*\\unknown hidden {nested} text}b{\\*\\bkmkstart x}c\\par", {"[] Arial 12:abc"});
    row("skipped destinations",
        "a{\\info{\\title T}}{\\stylesheet{\\s1 Heading;}}{\\header H}{\\footnote F}b\\par",
        {"[] Arial 12:ab"});
    // Data after \bin is counted in bytes, so the braces and backslash inside it do not open or
    // close groups. The two \bin pictures give no picture, and the hex one does.
    row("picture with hex and binary data",
        "a{\\pict\\pngblip 89504e47}b{\\pict\\bin6 }{\\{}c}c{\\*\\shppict{\\pict\\bin3 }{}}}d\\par",
        {"[] Arial 12:a{picture 32x32 of 1x1}bcd"});
    // Four raw bytes, "xyz}", are skipped, so that '}' does not close the document.
    row("binary data in the text", "a\\bin4 xyz}b\\par", {"[] Arial 12:ab"});
    // \trleft-100 moves the row left by 100, so the cell edges 1000 and 2000 are described as 1100
    // and 2100. "B\par b" gives two paragraphs in one cell.
    row("table",
        "before\\par\\trowd\\trleft-100\\clbrdrt\\brdrs\\cellx1000\\cellx2000\\pard\\intbl A\\cell "
        "B\\par b\\cell\\row\\trowd\\cellx1000\\cellx2000\\pard\\intbl C\\cell\\cell\\row\\pard "
        "after\\par",
        {"[] Arial 12:before", "table 2x2 cellx=1100,2100 border=1", "(0,0) [] Arial 12:A",
         "(0,1) [] Arial 12:B", "(0,1) [] Arial 12:b", "(1,0) [] Arial 12:C", "(1,1) [] ",
         "[] Arial 12:after"});
    row("cells without \\intbl become a line with tabs",
        "\\trowd\\cellx1000\\cellx2000 A\\cell B\\cell\\row after\\par",
        {"[] Arial 12:A->B", "[] Arial 12:after"});
    // A raw CR and LF are ignored, while a backslash before a line end acts as \par.
    row("escaped characters and raw line ends", "\\{x\\}\\\\\r\ny\\\nz\\par",
        {"[] Arial 12:{x}\\y", "[] Arial 12:z"});
    // The text after the brace that closes the document is never read.
    row("text after the document is ignored", "in\\par}after", {"[] Arial 12:in"});
    const auto charsetRow = [](const char *name, int charset, const char *bytes,
                               const QString &expected) {
        // Font 1 takes the character set under test, and the final \'e9 under font 0 must still
        // read as é in code page 1252.
        QTest::newRow(name) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset" +
                                   QByteArray::number(charset) + " Font;}}\\f1 " + bytes +
                                   "\\f0  \\'e9\\par}"
                            << QStringList{"[] Font 12:" + expected + "| Arial 12: \u00e9"};
    };
    charsetRow("Greek, 161", 161, "\\'dc\\'eb\\'ef\\'e3\\'ef", QStringLiteral("άλογο"));
    charsetRow("Cyrillic, 204", 204, "\\'eb\\'ee\\'f8\\'e0\\'e4\\'fc", QStringLiteral("лошадь"));
    charsetRow("Central European, 238", 238, "\\'f5", QStringLiteral("ő"));
    charsetRow("Turkish, 162", 162, "\\'fe", QStringLiteral("ş"));
    charsetRow("Hebrew, 177", 177, "\\'f9", QStringLiteral("ש"));
    charsetRow("Arabic, 178", 178, "\\'cd", QStringLiteral("ح"));
    charsetRow("Baltic, 186", 186, "\\'e0", QStringLiteral("ą"));
    charsetRow("Vietnamese, 163", 163, "\\'fd", QStringLiteral("ư"));
    charsetRow("Japanese, 128: lead and trail bytes", 128, "\\'94\\'6e", QStringLiteral("馬"));
    // 0x6E is 'n', so a literal letter can serve as the trail byte after \'94.
    charsetRow("Japanese, 128: trail byte as a letter", 128, "\\'94n", QStringLiteral("馬"));
    charsetRow("Simplified Chinese, 134", 134, "\\'c2\\'ed", QStringLiteral("马"));
    charsetRow("Traditional Chinese, 136", 136, "\\'b0\\'a8", QStringLiteral("馬"));
    charsetRow("Korean, 129", 129, "\\'b8\\'bb", QStringLiteral("말"));
    // The group ends after a lead byte, so there is no trail byte to pair it with and the reader
    // puts U+FFFD.
    charsetRow("Korean, a lead byte without its trail", 129, "{\\'b8}", QStringLiteral("\ufffd"));
    charsetRow("Japanese, fallback bytes of \\u skipped whole", 128, "\\uc2\\u39340\\'94\\'6e!",
               QStringLiteral("馬!"));
    // Fonts with no character set, or with \fcharset1, take the document's code page 1253 and read
    // \'e1 as α. \fcharset0 keeps 1252 and gives á.
    QTest::newRow("document's code page, for fonts of the default character set")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset1 Arial;}"
                      "{\\f2\\fcharset0 Arial;}}\\f0 \\'e1\\f1\\'e1\\f2\\'e1\\par}")
        << QStringList{"[] Arial 12:\u03b1\u03b1\u00e1"};
}

void RtfTests::reading() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    QTextDocument document;
    // Only the description is compared; the list of what was left out is ignored.
    RtfReader::readBytes(rtf, document);
    QCOMPARE(describe(document), expected);
}

void RtfTests::plainTextEntry_data() {
    QTest::addColumn<QString>("memo");
    QTest::newRow("plain lines") << QStringLiteral("Rode Blaze.\nHe was good.");
    // The memo does not start with an RTF header, so braces and backslashes stay as typed.
    QTest::newRow("braces but no RTF") << QStringLiteral("{not rtf} \\par at all");
    QTest::newRow("letters beyond ASCII") << QStringLiteral("Caf\u00e9 \u03a9 \U0001F434");
    QTest::newRow("empty") << QString();
}

void RtfTests::plainTextEntry() {
    QFETCH(QString, memo);
    QTextDocument document;
    // Read both as a QString and as UTF-8 bytes: a plain-text memo must come through either way
    // unchanged.
    RtfReader::read(memo, document);
    QCOMPARE(document.toPlainText(), memo);
    QTextDocument fromBytes;
    RtfReader::readBytes(memo.toUtf8(), fromBytes);
    QCOMPARE(fromBytes.toPlainText(), memo);
}

void RtfTests::fixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("LibreOffice: formatting")
        << QStringLiteral("libreoffice-diary.rtf")
        << QStringList{
               "[centre] Arial 16 b:Spring Show Diary",
               "[] Arial 12:Today | Arial 12 b:Blaze| Arial 12: was | Arial 12 i:brilliant| Arial "
               "12: in the | Arial 12 u:hunter| Arial 12: ring, and the judge wore a | Arial 12 "
               "fg=#c00000:red| Arial 12: hat.",
               "[justify li=1440 ri=720 fi=360] Arial 12:Mum said the | Comic Sans MS 14 "
               "fg=#0000ff:ribbon| Arial 12: looks lovely in | Times New Roman 12:Times New Roman| "
               "Arial 12: on the card. Caf\u00e9 au lait for \u20ac3, na\u00efve \u201c\u03a9mega"
               "\u201d pony \u2713./A second line after a line break.",
               "[right] Arial 12:Signed, Anna",
               "[tabs=2880L,5760R] Arial 12:Class->Horse->Place",
               "[li=120 list=bullet/1] Arial 12:Trot poles",
               "[li=120 list=bullet/1] Arial 12:Canter circles",
               "[li=120 list=-4/1] Arial 12:Warm up",
               "[li=120 list=-4/1] Arial 12:Jump the line",
               "[] Arial 12:The end."};
    QTest::newRow("LibreOffice: table, picture, field, footnote (left out), link")
        << QStringLiteral("libreoffice-extras.rtf")
        << QStringList{"[] Arial 12:Before the table.",
                       "table 2x2 cellx=4819,9638 border=0",
                       "(0,0) [] Arial 12:Hunter",
                       "(0,1) [] Arial 12:First",
                       "(1,0) [] Arial 12:Jumper",
                       "(1,1) [] Arial 12:Third",
                       "[] Arial 12:A picture {picture 48x48 of 8x8} between words.",
                       "[] Arial 12:Page 1 of the diary.",
                       "[] Arial 12:A note and on.",
                       "[] Arial 12:Visit | Arial 12 u fg=#000080 link=https://example.org/:the "
                       "club site| Arial 12: soon."};
    QTest::newRow("pandoc: markdown notes")
        << QStringLiteral("pandoc-notes.rtf")
        << QStringList{
               "[sa=180] Helvetica 18 b:Lesson notes",
               "[sa=180] Helvetica 12:Worked | Helvetica 12 b:Blaze| Helvetica 12: over | "
               "Helvetica 12 i:cavaletti| Helvetica 12: today, then | Helvetica 12 b i:both| "
               "Helvetica 12: at once. Caf\u00e9, na\u00efve, \u201cquotes\u201d, \u20ac 25 \u2014 "
               "and \u03a9mega \u2713 plus \U0001F434.",
               "[li=360 fi=-360 tabs=360L] Helvetica 12:\u2022->Trot poles",
               "[li=360 fi=-360 tabs=360L] Helvetica 12:\u2022->Canter circles",
               "[li=720 fi=-360 sa=180 tabs=360L] Helvetica 12:\u2013->left lead first",
               "[li=360 fi=-360 tabs=360L] Helvetica 12:1.->Warm up",
               "[li=360 fi=-360 sa=180 tabs=360L] Helvetica 12:2.->Jump the line",
               // pandoc ends each cell's text with \par before \cell: an empty paragraph follows
               // it in the cell, as LibreOffice shows too.
               "table 2x2 cellx=4320,8640 border=1", "(0,0) [] Helvetica 12:Class", "(0,0) [] ",
               "(0,1) [] Helvetica 12:Place", "(0,1) [] ", "(1,0) [] Helvetica 12:Hunter",
               "(1,0) [] ", "(1,1) [] Helvetica 12:1", "(1,1) [] ", "[sa=180] ",
               "[sa=180] Helvetica 12:A | Helvetica 12 u link=https://example.org:link to the "
               "club| Helvetica 12: and | "
               "Courier 12:code| Helvetica 12: at the end."};
}

void RtfTests::fixtures() {
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    // The left-out list is not asked for, so footnotes the reader drops do not fail these rows.
    QCOMPARE(readFile(fixture(file)), expected);
}

void RtfTests::otherCodePages_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");
    const QString greek = QStringLiteral("Το άλογο πηδά το φράχτη.");
    const QString russian = QStringLiteral("Лошадь прыгает через забор.");
    QTest::newRow("WordPad: Greek by the font's character set")
        << QStringLiteral("wordpad-greek.rtf")
        << QStringList{"[sa=200] Calibri 11:" + greek, "[sa=200] Calibri 11:Blaze άλογο"};
    QTest::newRow("WordPad: Cyrillic by the font's character set")
        << QStringLiteral("wordpad-cyrillic.rtf") << QStringList{"[sa=200] Calibri 11:" + russian};
    QTest::newRow("Cyrillic by the document's code page")
        << QStringLiteral("wordpad-cyrillic-ansicpg.rtf") << QStringList{"[] Arial 10:" + russian};
    QTest::newRow("LibreOffice: Greek and Cyrillic")
        << QStringLiteral("libreoffice-alphabets.rtf")
        << QStringList{"[] Arial 12:" + greek, "[] Arial 12:" + russian};
}

// Letters of other code pages read right, and come back the same through our writer.
void RtfTests::otherCodePages() {
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    QTextDocument document;
    // The fixture is read as bytes, so each \'hh is decoded by the code page of its font or of the
    // document.
    RtfReader::readBytes(fileBytes(fixture(file)), document);
    QCOMPARE(describe(document), expected);
    QTextDocument back;
    RtfReader::read(RtfWriter::write(document), back);
    QCOMPARE(describe(back), expected);
}

// LibreOffice opened our file and saved it again: reading its file gives our document back.
void RtfTests::libreOfficeKeepsWhatWeWrite() {
    QTextDocument *document = newDocument(this);
    document->setHtml(RtfDocuments::richEntryHtml());
    // Read as Latin-1, which keeps every byte of an ASCII file.
    const QString ours = QString::fromLatin1(fileBytes(fixture("sources/haltrin-entry.rtf")));
    // Our writer must still produce exactly the file LibreOffice opened; otherwise the resaved
    // fixture no longer tests our current output.
    QCOMPARE(ours, RtfWriter::write(*document)); // when the writer changes, make the files again
    // LibreOffice's resaved file, read by us, must describe the same as the document we wrote.
    QCOMPARE(readFile(fixture("libreoffice-resaved.rtf")), describe(*document));
    delete document;
}

void RtfTests::pandocReadsWhatWeWrite_data() {
    // Only the shared rows; the picture, table, link and heading rows of roundTrip_data are not
    // given to pandoc.
    textDocuments_data();
}

void RtfTests::pandocReadsWhatWeWrite() {
    QFETCH(Build, build);
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        QSKIP("pandoc is not installed (tools/install-deps.sh installs it)");
    QTextDocument *document = newDocument(this);
    build(*document);
    QProcess process;
    process.start(pandoc, {"-f", "rtf", "-t", "json"});
    // The RTF is sent on stdin. Closing the write channel gives pandoc the end of its input, and
    // without that it would wait and the test would time out.
    process.write(RtfWriter::write(*document).toLatin1());
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QJsonDocument tree = QJsonDocument::fromJson(process.readAllStandardOutput());
    // Only our side is passed through withoutOtherPlanes, since pandoc's side already holds U+FFFD
    // where that character was.
    QCOMPARE(pandocMarkedText(tree), withoutOtherPlanes(markedText(*document)));
    delete document;
}

void RtfTests::hostileInput_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("mustShow");
    const QByteArray rtf = "{\\rtf1\\ansi ";
    // Words that come before the trouble in each row and must be in the text after reading.
    const QStringList around{"before", "after"};
    QTest::newRow("missing closing braces") << rtf + "before {\\b {\\i after" << around;
    // The first extra '}' closes the document, so " after" is never read.
    QTest::newRow("extra closing braces") << rtf + "before}}}} after}" << QStringList{"before"};
    // nested() builds 100,000 opening braces, the text, and 100,000 closing ones.
    QTest::newRow("groups nested 100,000 deep")
        << rtf + "before " + nested(100000, "deep") + " after}"
        << QStringList{"before", "deep", "after"};
    QTest::newRow("100,000 groups never closed")
        << rtf + "before " + QByteArray(100000, '{') + "after" << around;
    // The first '}' ends the document, so only "before" is required.
    QTest::newRow("100,000 groups closed without opening")
        << rtf + "before " + QByteArray(100000, '}') + "after" << QStringList{"before"};
    QTest::newRow("skipped destinations nested 100,000 deep")
        << rtf + "before " + nested(100000, "{\\*\\x hidden}") + " after}" << around;
    // Every '{' becomes "{\*", so each group opens with a destination marker and there are 100,000
    // of them around one "x".
    QTest::newRow("destination markers 100,000 deep")
        << rtf + "before " + QByteArray(100000, '{').replace("{", "{\\*") + "x" +
               QByteArray(100000, '}') + " after}"
        << around;
    // The length asks for far more bytes than the input holds, so the data runs to the end and
    // only "before" remains.
    QTest::newRow("bin with a huge length")
        << rtf + "before {\\pict\\bin999999999999 data} after}" << QStringList{"before"};
    QTest::newRow("bin with a negative length") << rtf + "before \\bin-5 after}" << around;
    // Numbers too large, negative, zero, missing, and one past U+10FFFF.
    QTest::newRow("unicode out of range")
        << rtf + "before \\u99999999999? \\u-99999? \\u0? \\u? \\u1114112? after}" << around;
    QTest::newRow("huge font size")
        << rtf + "before \\fs99999999999999999999 after \\fs-5 too}" << around;
    QTest::newRow("huge indents and tabs")
        << rtf + "before \\li999999999\\fi-999999999\\tx999999999 after\\par}" << around;
    // "\tx720" is six characters, the same as each "xxxxxx" it replaces, so there are exactly
    // 100,000 tab stops.
    QTest::newRow("100,000 tab stops")
        << rtf + "before " + QByteArray(100000 * 6, 'x').replace("xxxxxx", "\\tx720") +
               " after\\par}"
        << around;
    QTest::newRow("huge table indexes")
        << rtf + "before \\f99999999\\cf99999999\\highlight-7\\ls99999999 after\\par}" << around;
    QTest::newRow("30,000 fonts and colours in use") << [&] {
        // 30,000 fonts, all used.
        QByteArray many = rtf + "{\\fonttbl";
        for (int i = 0; i < 30000; ++i)
            many += "{\\f" + QByteArray::number(i) + " Font" + QByteArray::number(i) + ";}";
        many += "}{\\colortbl;";
        for (int i = 0; i < 30000; ++i)
            many += "\\red" + QByteArray::number(i % 256) + "\\green" +
                    QByteArray::number(i / 256) + "\\blue7;";
        many += "}before ";
        for (int i = 0; i < 30000; ++i)
            many += "\\f" + QByteArray::number(i) + "\\cf" + QByteArray::number(i + 1) + " x";
        return many + " after}";
    }() << around;
    // The skip count is huge, but the group ends right after "x", so " after" survives.
    QTest::newRow("huge unicode skip") << rtf + "before {\\uc99999999\\u8364 x} after}" << around;
    QTest::newRow("control word of 100,000 letters")
        << rtf + "before \\" + QByteArray(100000, 'a') + " after}" << around;
    QTest::newRow("number of 100,000 digits")
        << rtf + "before \\fs" + QByteArray(100000, '9') + " after}" << around;
    // No text is required, because every word is still inside the font table.
    QTest::newRow("font table without end")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 before after") << QStringList{};
    QTest::newRow("truncated inside a control word") << rtf + "before after\\pa" << around;
    QTest::newRow("truncated inside a hex escape") << rtf + "before after\\'4" << around;
    QTest::newRow("truncated after unicode") << rtf + "before after\\u8364" << around;
    // Cut after 6000 bytes, which must still leave the title and the first words.
    QTest::newRow("truncated LibreOffice file")
        << fileBytes(fixture("libreoffice-diary.rtf")).left(6000)
        << QStringList{"Spring Show Diary", "Today"};
    QTest::newRow("truncated pandoc file")
        << fileBytes(fixture("pandoc-notes.rtf")).chopped(300) << QStringList{"Lesson notes"};
    // Five seeds give five different runs of 200,000 random bytes, each the same on every run. The
    // document is never closed.
    for (quint32 seed = 1; seed <= 5; ++seed)
        QTest::addRow("random bytes %u", seed)
            << rtf + "before after " + randomBytes(200000, seed) << around;
    QTest::newRow("garbage and odd digits in a picture")
        << rtf + "before {\\pict\\pngblip\\picscalex0\\picwgoal-5 89 50 zz\x01 4e4 7q} after}"
        << around;
    QTest::newRow("picture never closed")
        << rtf + "before after {\\pict\\jpegblip ffd8ff" + QByteArray(100000, 'a') << around;
    // "\cellx100" has nine characters and replaces ten 'x's; "c\cell" has six and replaces six.
    // Either way there are exactly 100,000 cell edges and 100,000 cells.
    QTest::newRow("100,000 cells in one row")
        << rtf + "before \\trowd" +
               QByteArray(100000 * 10, 'x').replace("xxxxxxxxxx", "\\cellx100") + "\\pard\\intbl " +
               QByteArray(100000 * 6, 'x').replace("xxxxxx", "c\\cell") + "\\row\\pard after\\par}"
        << around;
    QTest::newRow("100,000 rows")
        << rtf + "before " +
               QByteArray(100000, 'x')
                   .replace("x", "\\trowd\\cellx900\\cellx1800\\pard\\intbl a\\cell b\\cell\\row") +
               "\\pard after\\par}"
        << around;
    QTest::newRow("rows and cells never ended")
        << rtf + "before \\trowd\\cellx900\\pard\\intbl a\\cell\\intbl b\\par\\row\\intbl after"
        << around;
    QTest::newRow("random RTF tokens") << [&] {
        QByteArray tokens = rtf + "before after ";
        // Tokens drawn at random, with seed 7, so the same sequence is built on every run.
        const char *pieces[] = {"{",       "}",     "\\b",    "\\par",     "\\*",
                                "\\bin3 ", "\\'e9", "\\u-1?", "{\\pntext", "\\ls5",
                                "\\cell",  "\\row", "x ",     "\\pict",    "\\fs0"};
        QRandomGenerator random(7);
        for (int i = 0; i < 100000; ++i)
            tokens += pieces[random.bounded(int(std::size(pieces)))];
        return tokens;
    }() << around;
    QTest::newRow("random tokens of tables and pictures") << [&] {
        QByteArray tokens = rtf + "before after ";
        const char *pieces[] = {"{",       "}",         "\\par",       "\\pard",
                                "\\intbl", "\\itap2",   "\\trowd",     "\\cellx500",
                                "\\cell",  "\\row",     "\\nestcell",  "\\nestrow",
                                "{\\pict", "\\pngblip", "\\jpegblip",  "89504e47",
                                "\\bin2 ", "x ",        "\\picwgoal9", "\\picscalex7"};
        // A second fixed seed and tokens of tables, nesting and pictures only.
        QRandomGenerator random(11);
        for (int i = 0; i < 100000; ++i)
            tokens += pieces[random.bounded(int(std::size(pieces)))];
        return tokens;
    }() << around;
}

void RtfTests::hostileInput() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, mustShow);
    QElapsedTimer timer;
    // Times only the reading of the hostile input.
    timer.start();
    QTextDocument document;
    RtfReader::readBytes(rtf, document);
    // Not a speed target (bench/ has those): a guard that tells a hang from slowness.
    QVERIFY2(timer.elapsed() < 10000, "reading hung");
    const QString text = document.toPlainText();
    // Each required word must be in the text, and the message shows the start of what was read.
    for (const QString &word : mustShow)
        QVERIFY2(text.contains(word), qPrintable(word + " missing from: " + text.left(200)));
    QTextDocument back;
    // Whatever was read from hostile input must write and read back to the same plain text.
    RtfReader::read(RtfWriter::write(document), back); // what was read can be written
    QCOMPARE(back.toPlainText(), text);
}

void RtfTests::readingLeavesNoUndoStep() {
    QTextDocument document;
    // setPlainText clears the undo stack, so any undo step found later must come from the read.
    document.setPlainText(QStringLiteral("old text"));
    RtfReader::read(QStringLiteral("{\\rtf1 new {\\b text}}"), document);
    QCOMPARE(document.toPlainText(), QStringLiteral("new text"));
    // Reading replaced "old text" without leaving an undo step, so undo cannot bring back the
    // document as it was before.
    QVERIFY(!document.isUndoAvailable());
    // Undo and redo must still be enabled after the read, so edits made afterwards can be undone.
    QVERIFY(document.isUndoRedoEnabled());
}

// QTEST_MAIN supplies main(). The .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(RtfTests)
#include "rtf_tests.moc"
