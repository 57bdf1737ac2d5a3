// Printing: the three reports read back from the PDF files they make, the print range dialog,
// the ranges it prints, and the way to a real printer.
#include "AppTestKit.h"
#include "ResultsDriver.h"
#include "StoreFixture.h"
#include "app/HaltrinApplication.h"
#include "app/Main.h"
#include "app/PrintCommands.h"
#include "app/Windows.h"
#include "base/Dates.h"
#include "journal/RtfWriter.h"
#include "reports/GetPrintDate.h"
#include "reports/PrintJournal.h"
#include "reports/PrintOutput.h"
#include "reports/PrintPoints.h"
#include "reports/PrintRange.h"
#include "reports/PrintShows.h"
#include "results/CalcPoints.h"
#include "results/ShowResults.h"
#include "ui/Fonts.h"
#include "ui/Hooks.h"
#include "ui/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextDocument>

namespace {

// What a poppler tool prints for a file.
QString poppler(const QString &tool, const QStringList &arguments) {
    // The exit code is not checked. A tool that hangs yields a marker text rather than an empty
    // one, so the assertion that fails shows what happened.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("(%1 did not finish)").arg(tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page of a PDF file, laid out as on the paper.
QStringList pagesOf(const QString &pdf) {
    // pdftotext ends each page with a form feed, the last page included, so the split leaves an
    // empty piece at the end: "A\fB\f" gives "A", "B" and "", and the empty one is dropped.
    QStringList pages = poppler("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A journal entry given as HTML, stored as the journal stores it: RTF of our writer.
QString journalMemo(const QString &html) {
    QTextDocument document;
    document.setHtml(html);
    return RtfWriter::write(document);
}

// The pages are joined with form feeds; trimmed and simplified in linesOf count a form feed as
// blank, so it never makes a line of its own.
QString textOf(const QString &pdf) {
    return pagesOf(pdf).join(QLatin1Char('\f'));
}

// The lines of a text with something on them, each with its runs of blanks made one.
QStringList linesOf(const QString &text) {
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}

// Anna's record book for printing, with the PDF folder of the settings as the printer and its
// messages recorded (answered Ok). Show dates and classes added through it are in the data
// module's ranges.
struct PrintBook {
    // The settings' PdfFolder sends every job to a file in pdfFolder, and every message is
    // answered Ok. The show range is cancelled first so that all three shows are stored. The order
    // of adding fixes the numbers: shows 1 to 3 are Maple Leaf Classic, Spruce Meadows and
    // Thunderbird; classes 1 to 5 run Trail to Pleasure; horses 1 and 2 are Dusty and Pepper.
    PrintBook()
        : data(store.data()),
          ini(iniFolder.filePath("Haltrin.INI")), context{
                                                      data, ini, nullptr, pdfFolder.path(), {}} {
        ini.writeString("Printing", "PdfFolder", pdfFolder.path());
        messages.answer(MsgResult::Ok);
        data.ShowTable->cancelRange();
        for (const char *name : {"Maple Leaf Classic", "Spruce Meadows", "Thunderbird"})
            store.add(data.ShowTable, {{"Show", name}});
        for (const char *name : {"Trail", "Hunter", "Walk-Trot", "Equitation", "Pleasure"})
            store.add(data.ClassTable, {{"Class", name}});
        for (const char *name : {"Dusty", "Pepper"})
            store.add(data.HorsesTable, {{"Horse", name}});
        bob = store.addUser("Bob");
        anna = store.addUser("Anna");
    }

    // Stops the recorder, so messages from one test do not reach the next test's book.
    ~PrintBook() { messages.stop(); }

    void addDate(const QDate &date, int show, int user = 0) {
        // A user of 0 stands for Anna, who exists once the constructor has run, so calls without a
        // user put the date in Anna's book.
        store.addShowDate(user ? user : anna, date, show, 2);
    }
    // A class of Anna's (class, horse, place, riders, point system) on a date.
    void addClass(const QDate &date, int show, int classNum, int place, int riders,
                  const QVariant &pointSystem, int horse = 1) {
        // Each field is set directly, so a test can give a point system that does not exist, or a
        // null one, and see how the reports treat it.
        store.add(data.ResultsTable, {{"UserNum", anna},
                                      {"Date", date},
                                      {"ShowNum", show},
                                      {"ClassNum", classNum},
                                      {"HorseNum", horse},
                                      {"Place", place},
                                      {"NumRiders", riders},
                                      {"PointSystemNum", pointSystem}});
    }
    void addEntry(const QDate &date, const QString &memo) {
        store.add(data.JournalTable, {{"UserNum", anna}, {"Date", date}, {"Memo", memo}});
    }
    // Jobs go to the default printer, or where the user chooses.
    void usePrinter() {
        // Both the settings key and the context's folder are cleared; clearing only one of them
        // would still send the job to a file.
        ini.deleteKey("Printing", "PdfFolder");
        context.pdfFolder.clear();
    }
    // Makes the date current, which narrows its classes and its show.
    void goTo(const QDate &date) { QVERIFY(data.UserShowTable->findKey({anna, date})); }
    // The names are sorted, so tests that print several jobs can index the files in a fixed order.
    QStringList files() const {
        QStringList paths;
        const QDir dir(pdfFolder.path());
        for (const QString &name : dir.entryList({"*.pdf"}, QDir::Files, QDir::Name))
            paths << dir.filePath(name);
        return paths;
    }
    // On a count other than one it only warns and still returns the first path, or an empty one,
    // so the comparison that follows is what fails.
    QString onlyFile() const {
        const QStringList paths = files();
        if (paths.size() != 1)
            qWarning("%lld files printed", qlonglong(paths.size()));
        return paths.value(0);
    }

    // Members are built in the order they are declared, and the constructor relies on it: data
    // refers to store, ini is made from iniFolder, and context takes both data and ini.
    StoreFixture store;
    TDataModule1 &data;
    QTemporaryDir pdfFolder, iniFolder;
    Settings ini;
    PrintContext context;
    MessageRecorder messages;
    int anna = 0, bob = 0;
};

// A program folder whose book holds Anna's journal of two entries, printing into a PDF folder;
// the journal is on the first entry.
struct JournalProgram {
    // The data module has to exist before the settings or the tables are used. The cursor is put
    // back on the first entry, 9 May, which is the entry a print of the current entry takes.
    JournalProgram() : form(folder.path()) {
        form.CreateDataModule();
        form.settings().writeString("Printing", "PdfFolder", pdfs.path());
        TDataModule1 &data = *form.dataModule();
        data.UserTable->insert();
        data.UserTable->setValue("User", "Anna");
        data.UserTable->post();
        for (const QDate &date : {QDate(2026, 5, 9), QDate(2026, 5, 10)}) {
            data.JournalTable->insert();
            data.JournalTable->setValue("UserNum", data.UserTable->value("UserNum"));
            data.JournalTable->setValue("Date", date);
            data.JournalTable->setValue("Memo", "Ride of " + date.toString(Qt::ISODate));
            data.JournalTable->post();
        }
        data.JournalTable->first();
    }

    QTemporaryDir folder, pdfs;
    TMainForm form;
};

const QDate Day(2026, 5, 9);

} // namespace

// Each slot builds its own book, program or dialog, so no table or file is shared between tests.
class ReportsTests : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so every report in the run lays out with the same font
    // substitutions; the font names the tests look for in the PDFs rest on them.
    void initTestCase() { installFontSubstitutions(); }

    // One class per case on a show date; its line of the show results report.
    void showReportLine_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("riders");
        QTest::addColumn<QVariant>("pointSystem");
        QTest::addColumn<QString>("line");
        QTest::newRow("first of 10 under 6 points for first")
            << 1 << 10 << QVariant(2)
            << "1st Place Trail Riding on Dusty 10 Riders in the Class 6 Points";
        QTest::newRow("point system 1 prints no points")
            << 1 << 8 << QVariant(1) << "1st Place Trail Riding on Dusty 8 Riders in the Class";
        QTest::newRow("one point")
            << 6 << 12 << QVariant(2)
            << "6th Place Trail Riding on Dusty 12 Riders in the Class 1 Point";
        QTest::newRow("did not place under a point system")
            << 0 << 9 << QVariant(3) << "did not Place Trail Riding on Dusty 9 Riders in the Class";
        QTest::newRow("a point system that does not exist")
            << 3 << 5 << QVariant(99) << "3rd Place Trail Riding on Dusty 5 Riders in the Class";
        QTest::newRow("no point system")
            << 8 << 20 << QVariant() << "8th Place Trail Riding on Dusty 20 Riders in the Class";
    }
    void showReportLine() {
        QFETCH(int, place);
        QFETCH(int, riders);
        QFETCH(QVariant, pointSystem);
        QFETCH(QString, line);
        PrintBook book;
        book.addDate(Day, 1);
        book.addClass(Day, 1, 1, place, riders, pointSystem);
        book.goTo(Day);
        // linesOf makes each run of blanks one space, so the expected line does not depend on how
        // far apart the report's columns are.
        QCOMPARE(PrintShowReport(book.context), PrintOutcome::Printed);
        const QStringList lines = linesOf(textOf(book.onlyFile()));
        const QStringList expected{"Anna's Show Results", "Maple Leaf Classic", dateText(Day),
                                   line};
        QCOMPARE(lines, expected);
    }

    // The classes print in the order the results window lists them, each on its own line.
    void showReportListsEveryClass() {
        PrintBook book;
        book.addDate(Day, 2);
        // Class 3 (Walk-Trot) on horse 2 (Pepper), 2nd of 14 under system 3, is 7 points; class 1
        // (Trail) on Dusty, 4th under system 2, is 3 points.
        book.addClass(Day, 2, 3, 2, 14, 3, 2);
        book.addClass(Day, 2, 1, 4, 6, 2, 1);
        book.goTo(Day);
        PrintShowReport(book.context);
        QCOMPARE(
            linesOf(textOf(book.onlyFile())),
            QStringList({"Anna's Show Results", "Spruce Meadows", dateText(Day),
                         "2nd Place Walk-Trot Riding on Pepper 14 Riders in the Class 7 Points",
                         "4th Place Trail Riding on Dusty 6 Riders in the Class 3 Points"}));
    }

    // A text too long for its column wraps under it, and the class's line grows so that the
    // next class prints below it.
    void longHorseNameWraps() {
        PrintBook book;
        // The new horse is number 3, and the next class uses it; its name is too wide for the
        // horse column, so "Meadow" wraps onto a line of its own, and the Hunter class must start
        // below it.
        book.store.add(book.data.HorsesTable, {{"Horse", "Sir Lancelot of Camelot Meadow"}});
        book.addDate(Day, 1);
        book.addClass(Day, 1, 1, 1, 10, 2, 3);
        book.addClass(Day, 1, 2, 2, 10, 2, 1);
        book.goTo(Day);
        PrintShowReport(book.context);
        QCOMPARE(linesOf(textOf(book.onlyFile())).mid(3),
                 QStringList({"1st Place Trail Riding on Sir Lancelot of Camelot 10 Riders in "
                              "the Class 6 Points",
                              "Meadow",
                              "2nd Place Hunter Riding on Dusty 10 Riders in the Class 5 Points"}));
    }

    // A date without classes prints the header alone, with the date's show.
    void showReportWithoutClasses() {
        PrintBook book;
        book.addDate(Day, 3);
        book.goTo(Day);
        PrintShowReport(book.context);
        QCOMPARE(linesOf(textOf(book.onlyFile())),
                 QStringList({"Anna's Show Results", "Thunderbird", dateText(Day)}));
    }

    // A long report goes on over pages, each with the header again; Letter paper, fonts
    // embedded, the file named after the user, the show and the date.
    void longShowReportRepeatsHeader() {
        // The 70 classes cycle through classes 1 to 5 and places 1 to 8, with 10 to 79 riders, so
        // that the report runs over more than one page.
        PrintBook book;
        book.addDate(Day, 1);
        for (int i = 0; i < 70; ++i)
            book.addClass(Day, 1, 1 + i % 5, 1 + i % 8, 10 + i, 2);
        book.goTo(Day);
        PrintShowReport(book.context);
        const QString file = book.onlyFile();
        QCOMPARE(QFileInfo(file).fileName(), QString("Anna - Maple Leaf Classic - 2026-05-09.pdf"));
        const QStringList pages = pagesOf(file);
        QVERIFY(pages.size() >= 2);
        // The class lines of all pages must add up to exactly 70, so no line is lost at a page
        // break and none is printed twice.
        int classLines = 0;
        for (const QString &page : pages) {
            const QStringList lines = linesOf(page);
            QCOMPARE(lines.mid(0, 3),
                     QStringList({"Anna's Show Results", "Maple Leaf Classic", dateText(Day)}));
            classLines += int(lines.size()) - 3;
        }
        QCOMPARE(classLines, 70);
        const QString info = poppler("pdfinfo", {file});
        // 612 by 792 points is Letter at 72 points to the inch, and the page count pdfinfo reports
        // must equal the number of pages pdftotext found.
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts")),
                 qPrintable(info));
        QVERIFY2(
            info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages.size()))),
            qPrintable(info));
        // The first two lines of pdffonts' output are its column titles and a line of dashes; each
        // line after them is one font.
        const QStringList fonts = poppler("pdffonts", {file}).split('\n').mid(2);
        QVERIFY(!fonts.join("").isEmpty());
        for (const QString &font : fonts) {
            if (font.trimmed().isEmpty())
                continue;
            QVERIFY2(font.contains("LiberationSans"), qPrintable(font));
            QVERIFY2(font.contains(QRegularExpression("\\byes\\b")), qPrintable(font)); // embedded
        }
    }

    // Classes 3 (6 and 4 points, on two dates of the year) and 5 (2 points): two lines, their
    // total, one line, its total, and the year's total. Dates of another year, other shows,
    // point system 1 and other users stay out.
    void pointsReportTotals() {
        // Anna's points at show 1 in 2026: Walk-Trot 1st on 9 May (6) and 3rd on 20 June (4) make
        // 10; Pleasure 5th makes 2; the year makes 12. Equitation under system 1, the 2025 date
        // and the July date at show 2 add nothing.
        PrintBook book;
        const QDate june(2026, 6, 20), lastYear(2025, 5, 9);
        book.addDate(Day, 1);
        book.addDate(june, 1);
        book.addDate(lastYear, 1);
        book.addDate(QDate(2026, 7, 1), 2);
        book.addClass(Day, 1, 3, 1, 10, 2);
        book.addClass(Day, 1, 5, 5, 10, 2);
        book.addClass(Day, 1, 4, 1, 10, 1);
        book.addClass(june, 1, 3, 3, 10, 2);
        book.addClass(lastYear, 1, 3, 1, 10, 2);
        book.addClass(QDate(2026, 7, 1), 2, 3, 1, 10, 2);
        book.goTo(Day);
        QCOMPARE(PrintPointsReport(book.context, true), PrintOutcome::Printed);
        // The report opens the point query for itself and closes it again when it is done.
        QVERIFY(!book.data.PointQuery->active());
        const QString file = book.onlyFile();
        QCOMPARE(QFileInfo(file).fileName(),
                 QString("Anna - Points Maple Leaf Classic - 2026.pdf"));
        QCOMPARE(linesOf(textOf(file)),
                 QStringList({"Anna's Points for", "Maple Leaf Classic", "2026",
                              "Walk-Trot " + dateText(Day) + " 1st Place 6 Points",
                              "Walk-Trot " + dateText(june) + " 3rd Place 4 Points",
                              "Total for this Class 10 Points",
                              "Pleasure " + dateText(Day) + " 5th Place 2 Points",
                              "Total for this Class 2 Points", "Total for whole year 12 Points"}));
    }

    // The lines under the header of a date's points, with one class (class, place, system).
    void pointsReportLines_data() {
        QTest::addColumn<int>("classNum");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("pointSystem");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("did not place: listed without points, adding nothing")
            << 2 << 0 << 2
            << QStringList{"Hunter " + dateText(Day) + " did not Place",
                           "Total for this Class 0 Points", "Total for whole year 0 Points"};
        QTest::newRow("one point, in the singular")
            << 1 << 6 << 2
            << QStringList{"Trail " + dateText(Day) + " 6th Place 1 Point",
                           "Total for this Class 1 Point", "Total for whole year 1 Point"};
        // Under system 1 the query has no rows, so only the year's total is printed.
        QTest::newRow("no rows: the year's total of 0")
            << 1 << 1 << 1 << QStringList{"Total for whole year 0 Points"};
    }
    void pointsReportLines() {
        QFETCH(int, classNum);
        QFETCH(int, place);
        QFETCH(int, pointSystem);
        PrintBook book;
        book.addDate(Day, 1);
        book.addClass(Day, 1, classNum, place, 10, pointSystem);
        book.goTo(Day);
        PrintPointsReport(book.context, true);
        const QStringList lines = linesOf(textOf(book.onlyFile()));
        QCOMPARE(lines.mid(0, 3), QStringList({"Anna's Points for", "Maple Leaf Classic", "2026"}));
        QTEST(lines.mid(3), "lines");
    }

    // Printing the query the points window holds open leaves it open, on the row it was on.
    void pointsWindowQueryKeepsItsRow() {
        // Classes 1 to 3 placed 1st to 3rd under system 2 are worth 6 + 5 + 4 = 15. After
        // TotalPoints the cursor is on row 1, and next moves it to row 2, the row the print must
        // leave it on.
        PrintBook book;
        book.addDate(Day, 1);
        for (int classNum = 1; classNum <= 3; ++classNum)
            book.addClass(Day, 1, classNum, classNum, 10, 2);
        book.goTo(Day);
        TDataModule1 &data = book.data;
        data.OpenPointQuery(data.UserShowTable->value("ShowNum"), Day);
        data.TotalPoints();
        data.PointQuery->next();
        PrintRange::printOpenPoints(book.context);
        QVERIFY(data.PointQuery->active());
        QCOMPARE(data.PointQuery->recordNumber(), 2);
        QVERIFY(linesOf(textOf(book.onlyFile())).contains("Total for whole year 15 Points"));
    }

    // The journal entry continues on a second page under the header again, every paragraph
    // once and in order, with its bullets; colours and sizes do not stop it.
    void journalEntryOverTwoPages_data() {
        // The expected text is each paragraph and bullet joined by one space, as the test rebuilds
        // it from the PDF's lines; 40 paragraphs with colours that alternate, and 450 sentences in
        // one paragraph, are each long enough to need a second page.
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("text");
        QString html = "<p style='color:#c00000; font-size:14pt'><b>A big day</b></p><ul>";
        QString text = "A big day";
        for (int i = 1; i <= 3; ++i) {
            html += QStringLiteral("<li>Point %1</li>").arg(i);
            text += QStringLiteral(" Point %1").arg(i);
        }
        html += "</ul>";
        for (int i = 1; i <= 40; ++i) {
            html += QStringLiteral("<p style='color:%1'>Paragraph %2 of the ride.</p>")
                        .arg(i % 2 ? "#0000c0" : "#000000")
                        .arg(i);
            text += QStringLiteral(" Paragraph %1 of the ride.").arg(i);
        }
        QTest::newRow("paragraphs, bullets and colours") << journalMemo(html) << text;
        QStringList sentences;
        for (int i = 1; i <= 450; ++i)
            sentences << QStringLiteral("Sentence %1 of one long paragraph.").arg(i);
        QTest::newRow("one paragraph over the page break")
            << journalMemo("<p>" + sentences.join(' ') + "</p>") << sentences.join(' ');
    }
    // The journal entry continues on the next page under the header again, every line once
    // and in order: a paragraph broken by the page is not in the PDF's text twice.
    void journalEntryOverTwoPages() {
        QFETCH(QString, memo);
        QFETCH(QString, text);
        PrintBook book;
        book.addEntry(Day, memo);
        QVERIFY(book.data.JournalTable->findKey({book.anna, Day}));
        QCOMPARE(PrintJournalEntry(book.context), PrintOutcome::Printed);
        const QString file = book.onlyFile();
        QCOMPARE(QFileInfo(file).fileName(), QString("Anna - Journal - 2026-05-09.pdf"));
        const QStringList pages = pagesOf(file);
        QVERIFY(pages.size() >= 2);
        QStringList body;
        for (const QString &page : pages) {
            const QStringList lines = linesOf(page);
            QCOMPARE(lines.mid(0, 2), QStringList({"Anna's Journal", dateText(Day)}));
            // Lines after the two header lines of each page are the body. Joining them with spaces
            // undoes the line wraps, which fall at blanks, so a paragraph printed twice across a
            // break would show up as extra text.
            body += lines.mid(2);
        }
        QCOMPARE(body.join(' '), text);
    }

    // An empty memo still prints a page, holding the two header lines and nothing below them.
    void emptyJournalEntry() {
        PrintBook book;
        book.addEntry(Day, QString());
        QVERIFY(book.data.JournalTable->findKey({book.anna, Day}));
        PrintJournalEntry(book.context);
        QCOMPARE(linesOf(textOf(book.onlyFile())), QStringList({"Anna's Journal", dateText(Day)}));
    }

    // An entry a word processor wrote (LibreOffice Writer) prints through the journal's RTF
    // reader with its formatting: its text in order, and the fonts of its styles embedded.
    void journalEntryFromAWordProcessor() {
        PrintBook book;
        book.addEntry(Day, readFile(HALTRIN_RTF_FIXTURES "/libreoffice-diary.rtf"));
        QVERIFY(book.data.JournalTable->findKey({book.anna, Day}));
        QCOMPARE(PrintJournalEntry(book.context), PrintOutcome::Printed);
        const QString file = book.onlyFile();
        QCOMPARE(linesOf(textOf(file)),
                 QStringList({"Anna's Journal", dateText(Day), "Spring Show Diary",
                              "Today Blaze was brilliant in the hunter ring, and the judge wore a "
                              "red hat.",
                              "Mum said the ribbon looks lovely in Times New Roman on the card. "
                              "Café au lait for €3, naïve",
                              "“Ωmega” pony ✓.", "A second line after a line break.",
                              "Signed, Anna", "Class Horse Place", "Trot poles", "Canter circles",
                              "1. Warm up", "2. Jump the line", "The end."}));
        // In pdffonts the columns after the encoding are emb, sub and uni: "yes no yes" means
        // embedded, not a subset, with a Unicode map, so each font both prints and reads back.
        const QString fonts = poppler("pdffonts", {file});
        for (const char *font :
             {"LiberationSans-Bold", "LiberationSans-Italic", "LiberationSerif", "ComicNeue"})
            QVERIFY2(fonts.contains(QRegularExpression(QString(font) + "\\S* .* yes +no +yes")),
                     qPrintable(fonts));
    }

    // Chinese and emoji print in fonts that have them, embedded in the PDF, and the Chinese
    // reads back as written (文 is also the code of a radical that some fonts draw alike). The
    // emoji is drawn in outline but does not read back: Qt names only the characters of the
    // first 65,536 codes in the PDF.
    void chineseAndEmoji() {
        PrintBook book;
        book.addEntry(Day, journalMemo("<p>文 我的马跑得快 🐎 Anna</p>"));
        QVERIFY(book.data.JournalTable->findKey({book.anna, Day}));
        QCOMPARE(PrintJournalEntry(book.context), PrintOutcome::Printed);
        const QString file = book.onlyFile();
        // The entry is the third line, after the name and date; value gives an empty string if it
        // is missing, and then the check fails.
        const QString body = linesOf(textOf(file)).value(2);
        QVERIFY2(body.startsWith("文 我的马跑得快 ") && body.endsWith(" Anna"), qPrintable(body));
        const QString fonts = poppler("pdffonts", {file});
        for (const char *font : {"DroidSansFallback", "Symbola"})
            QVERIFY2(fonts.contains(QRegularExpression(QString(font) + " .* yes +no +yes")),
                     qPrintable(fonts));
    }

    // A band's text asked for by a name it does not have is an error naming it, in every build.
    void misspeltTextNameThrows() {
        // The band is used alone, outside any report, so this check of text lookup by name needs
        // no data module.
        Band band;
        band.addText("PlaceLabel", QRectF(0, 0, 1, 0.2), QFont());
        QCOMPARE(&band.text("PlaceLabel"), &band.texts().front());
        QString error;
        try {
            band.text("PlaceLabl");
        } catch (const std::out_of_range &thrown) {
            error = thrown.what();
        }
        QCOMPARE(error, QString("the band has no text named PlaceLabl"));
    }

    // A file already there is never replaced: the next job takes a numbered name.
    void existingFileIsKept() {
        // The file put there first counts as the first name, so the two jobs take the names ending
        // " (2)" and " (3)", and the three files include it unchanged.
        PrintBook book;
        book.addDate(Day, 1);
        book.goTo(Day);
        const QString first =
            QDir(book.pdfFolder.path()).filePath("Anna - Maple Leaf Classic - 2026-05-09.pdf");
        writeFile(first, "mine");
        PrintShowReport(book.context);
        PrintShowReport(book.context);
        QCOMPARE(readFile(first), QString("mine"));
        QCOMPARE(book.files().size(), 3);
        QVERIFY(QFileInfo::exists(QDir(book.pdfFolder.path())
                                      .filePath("Anna - Maple Leaf Classic - 2026-05-09 (3).pdf")));
    }

    void fileNames_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Anna"
                               << "Journal"
                               << "Anna - Journal - 2026-05-09.pdf";
        // Each of "/", ":", the two quotes and "?" becomes "-": "A/B" gives "A-B", and "Show:
        // \"Best\"?" gives "Show- -Best--".
        QTest::newRow("characters a file name cannot hold")
            << "A/B"
            << "Show: \"Best\"?"
            << "A-B - Show- -Best-- - 2026-05-09.pdf";
        // A subject of blanks is left out together with its " - ", so the name keeps only the user
        // and the date.
        QTest::newRow("no show name") << "Anna"
                                      << "  "
                                      << "Anna - 2026-05-09.pdf";
    }
    void fileNames() {
        QFETCH(QString, user);
        QFETCH(QString, subject);
        QFETCH(QString, file);
        QCOMPARE(JobName({user, subject, "2026-05-09"}).fileName(), file);
    }

    // Cancel in the progress window stops the job and leaves no file behind.
    void cancelLeavesNoFile() {
        // A zero timer fires only once an event loop runs, here the modal loop of the progress
        // window inside PrintShowReport, so the Cancel click lands while the job is under way.
        PrintBook book;
        book.addDate(Day, 1);
        for (int i = 0; i < 70; ++i)
            book.addClass(Day, 1, 1, 1, 10, 2);
        book.goTo(Day);
        bool progressShown = false;
        QTimer::singleShot(0, [&] {
            QWidget *progress = QApplication::activeModalWidget();
            progressShown = progress && progress->objectName() == "PrintProgressForm";
            if (progressShown)
                click(progress, "CancelBtn");
        });
        QCOMPARE(PrintShowReport(book.context), PrintOutcome::Cancelled);
        QVERIFY(progressShown);
        QVERIFY(book.files().isEmpty());
    }

    // The dialog's enabling rules.
    void dialogRules_data() {
        // Mode 0 is the journal and mode 1 is show results. Item 1 of either picker chooses a
        // range, and item 2 of the show picker chooses points; the item of the picker the mode
        // hides has no effect.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("journalItem");
        QTest::addColumn<int>("showItem");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("journalVisible");
        QTest::addColumn<bool>("datesEnabled");
        QTest::addColumn<bool>("refused");
        const QDate before = Day.addDays(-1);
        // Dates are refused only when they are enabled and To is before From; with one entry, one
        // show or points, the same reversed dates pass.
        QTest::newRow("journal, this entry") << 0 << 0 << 0 << Day << true << false << false;
        QTest::newRow("journal, this entry, To before From")
            << 0 << 0 << 1 << before << true << false << false;
        QTest::newRow("journal, range") << 0 << 1 << 0 << Day << true << true << false;
        QTest::newRow("journal, range, To before From")
            << 0 << 1 << 0 << before << true << true << true;
        QTest::newRow("shows, this show, To before From")
            << 1 << 1 << 0 << before << false << false << false;
        QTest::newRow("shows, range") << 1 << 0 << 1 << Day.addDays(1) << false << true << false;
        QTest::newRow("shows, range, To before From")
            << 1 << 0 << 1 << before << false << true << true;
        QTest::newRow("shows, points, To before From")
            << 1 << 1 << 2 << before << false << false << false;
    }
    void dialogRules() {
        QFETCH(int, mode);
        QFETCH(int, journalItem);
        QFETCH(int, showItem);
        QFETCH(QDate, to);
        const PrintDialogFacts facts{PrintMode(mode), journalItem, showItem, Day, to};
        QTEST(journalPickerVisible(facts), "journalVisible");
        QCOMPARE(showPickerVisible(facts), !journalPickerVisible(facts));
        QTEST(datesEnabled(facts), "datesEnabled");
        QTEST(datesRefused(facts), "refused");
    }

    // The dialog opens on the first choice with both dates today and disabled; the range
    // choice enables them, the points choice disables them again.
    void dialogFollowsTheChoice_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("journal") << 0;
        QTest::newRow("show results") << 1;
    }
    void dialogFollowsTheChoice() {
        QFETCH(int, mode);
        TGetPrintDateForm dialog{PrintMode(mode)};
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The dialog's size is fixed, so this checks the layout too, not only the pickers.
        QCOMPARE(dialog.size(), QSize(340, 256));
        auto *journal = part<RadioGroup>(&dialog, "JournalPicker");
        auto *shows = part<RadioGroup>(&dialog, "ShowPicker");
        QCOMPARE(journal->isVisible(), mode == 0);
        QCOMPARE(shows->isVisible(), mode == 1);
        RadioGroup *picker = mode == 0 ? journal : shows;
        QCOMPARE(picker->itemIndex(), 0);
        // The two labels and the To field must be enabled just as From is; a difference is only
        // warned about, and From's state is what the checks use.
        const auto datesEnabled = [&] {
            const bool enabled = part(&dialog, "FromDateEdit")->isEnabled();
            for (const char *name : {"FromLabel", "ToLabel", "ToDateEdit"})
                if (part(&dialog, name)->isEnabled() != enabled)
                    qWarning("%s differs", name);
            return enabled;
        };
        QVERIFY(!datesEnabled());
        QCOMPARE(part<QDateEdit>(&dialog, "FromDateEdit")->date(), QDate::currentDate());
        QCOMPARE(part<QDateEdit>(&dialog, "ToDateEdit")->date(), QDate::currentDate());
        QTest::mouseClick(part<QRadioButton>(picker, "Item1"), Qt::LeftButton);
        QVERIFY(datesEnabled());
        QCOMPARE(dialog.choice().what, PrintWhat::Range);
        if (mode == 1) {
            QTest::mouseClick(part<QRadioButton>(picker, "Item2"), Qt::LeftButton);
            QVERIFY(!datesEnabled());
            QCOMPARE(dialog.choice().what, PrintWhat::ShowPoints);
        }
    }

    // A range ending before it begins is refused with a message, focus on From, and the dialog
    // stays; the same dates go through when only one item prints.
    void dialogRefusesReversedRange() {
        // The guard stops the recorder even when a failed QVERIFY returns from the test early, so
        // its answers do not carry over into later tests.
        MessageRecorder recorder;
        recorder.answer(MsgResult::Ok);
        const auto stop = qScopeGuard([&] { recorder.stop(); });
        const QStringList &messages = recorder.messages;
        TGetPrintDateForm dialog(PrintMode::ShowResults);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *picker = part<RadioGroup>(&dialog, "ShowPicker");
        QTest::mouseClick(part<QRadioButton>(picker, "Item1"), Qt::LeftButton);
        part<QDateEdit>(&dialog, "FromDateEdit")->setDate(Day);
        part<QDateEdit>(&dialog, "ToDateEdit")->setDate(Day.addDays(-1));
        part(&dialog, "ToDateEdit")->setFocus();
        // Return in a date field works as the dialog's default button. The refusal keeps the
        // dialog open and moves focus to From, which the next key press then uses.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(messages, QStringList{"The From Date cannot be after the To Date"});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("FromDateEdit"));
        // Going back to the current show makes the same reversed dates acceptable: no second
        // message, and the dialog closes as accepted.
        QTest::mouseClick(part<QRadioButton>(picker, "Item0"), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(messages.size(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.choice().what, PrintWhat::Current);
    }

    // Esc closes the dialog with nothing to print.
    void dialogEscape() {
        TGetPrintDateForm dialog(PrintMode::Journal);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // A range of three show dates prints three jobs, each with its own show, date and classes;
    // the window stays on the date and class it was on and follows the tables again.
    void rangeOfShowDates() {
        // Show numbers cycle 1, 2, 3, 1 over the four dates, and each date has class 1 to 4 plus
        // Pleasure 8th. The range 9 May to 18 July therefore prints Spruce Meadows with Hunter,
        // Thunderbird with Walk-Trot, and Maple Leaf Classic with Equitation. Bob's date of 20 May
        // lies within the range and must not print.
        PrintBook book;
        const QList<QDate> dates{QDate(2026, 4, 4), QDate(2026, 5, 9), QDate(2026, 6, 13),
                                 QDate(2026, 7, 18)};
        for (int i = 0; i < dates.size(); ++i) {
            book.addDate(dates[i], 1 + i % 3);
            book.addClass(dates[i], 1 + i % 3, 1 + i, 1 + i, 10, 2);
            book.addClass(dates[i], 1 + i % 3, 5, 8, 10, 2);
        }
        book.addDate(QDate(2026, 5, 20), 1, book.bob);
        const Hooks hooks;
        TShowResultsForm window(book.data, hooks);
        // The window is opened on the tables so the test can see that it shows the date it was on
        // once the print has moved the tables through the range.
        window.openOnFirstDate();
        book.goTo(dates[2]);
        book.data.ResultsTable->last();
        // The last class of 13 June is bookmarked so that the check below shows the class row is
        // restored too, not only the date.
        const Table::Bookmark classBefore = book.data.ResultsTable->bookmark();
        const QString description = part<QLabel>(&window, "ResultsLabel")->text();

        QVERIFY(PrintRange::printChoice(
            book.context, {PrintMode::ShowResults, PrintWhat::Range, dates[1], dates[3], false}));

        const QStringList files = book.context.filesWritten;
        QCOMPARE(book.files().size(), 3);
        QCOMPARE(files.size(), 3);
        const QStringList shows{"Spruce Meadows", "Thunderbird", "Maple Leaf Classic"};
        const QStringList classes{"Hunter", "Walk-Trot", "Equitation"};
        for (int i = 0; i < 3; ++i) {
            const QStringList lines = linesOf(textOf(files[i]));
            QCOMPARE(lines.mid(1, 2), QStringList({shows[i], dateText(dates[i + 1])}));
            // Three header lines and the date's two classes make five lines in each file.
            QCOMPARE(lines.size(), 5);
            QVERIFY2(lines[3].contains(classes[i]), qPrintable(lines[3]));
        }
        QVERIFY(!book.data.UserShowTable->controlsDisabled());
        QVERIFY(!book.data.ResultsTable->controlsDisabled());
        QCOMPARE(book.data.UserShowTable->asDate("Date"), dates[2]);
        QCOMPARE(book.data.ResultsTable->bookmark(), classBefore);
        // Both classes carry 13 June, so the results table is narrowed to the current date again,
        // and not to the last date printed.
        QCOMPARE(columnOf(book.data.ResultsTable, "Date"), QVariantList({dates[2], dates[2]}));
        QCOMPARE(part<QComboBox>(&window, "DateSelector")->currentText(), dateText(dates[2]));
        QCOMPARE(part<QLabel>(&window, "ShowTitleLabel")->text(), QString("Thunderbird"));
        QCOMPARE(part<QLabel>(&window, "ResultsLabel")->text(), description);
        QVERIFY(book.messages.messages.isEmpty());
    }

    // Journal ranges start at the first entry on or after From and include an entry on To.
    void rangeOfJournalEntries_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("From between two entries, an entry on To")
            << QDate(2026, 3, 2) << QDate(2026, 3, 20) << QStringList{"2026-03-10", "2026-03-20"};
        QTest::newRow("the whole journal")
            << QDate(2026, 1, 1) << QDate(2026, 12, 31)
            << QStringList{"2026-03-01", "2026-03-10", "2026-03-20", "2026-04-01"};
        QTest::newRow("From and To on one entry")
            << QDate(2026, 3, 10) << QDate(2026, 3, 10) << QStringList{"2026-03-10"};
        QTest::newRow("no entry in the range")
            << QDate(2026, 3, 11) << QDate(2026, 3, 19) << QStringList{};
        QTest::newRow("after the last entry")
            << QDate(2026, 5, 1) << QDate(2026, 5, 1) << QStringList{};
    }
    void rangeOfJournalEntries() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, printed);
        PrintBook book;
        // Anna's four entries fall on 1, 10 and 20 March and 1 April; Bob's entry of 15 March lies
        // within every range tested and must never print.
        for (const char *date : {"2026-03-01", "2026-03-10", "2026-03-20", "2026-04-01"})
            book.addEntry(QDate::fromString(date, Qt::ISODate),
                          QStringLiteral("Ride of %1").arg(date));
        book.store.add(book.data.JournalTable,
                       {{"UserNum", book.bob}, {"Date", QDate(2026, 3, 15)}, {"Memo", "Bob's"}});
        Table &journal = *book.data.JournalTable;
        // The cursor is moved off the first row, so putting it back checks a real bookmark and not
        // just a return to the start.
        journal.first();
        journal.next();
        const Table::Bookmark before = journal.bookmark();
        QVERIFY(PrintRange::printChoice(book.context,
                                        {PrintMode::Journal, PrintWhat::Range, from, to, false}));
        QStringList dates;
        for (const QString &file : book.files()) {
            const QStringList lines = linesOf(textOf(file));
            // A name such as "Anna - Journal - 2026-03-10" splits at " - " into three parts, and
            // the third is the date.
            dates << QFileInfo(file).completeBaseName().section(" - ", 2);
            QCOMPARE(lines.value(2), "Ride of " + dates.last());
        }
        QCOMPARE(dates, printed);
        QCOMPARE(journal.bookmark(), before);
        QVERIFY(!journal.controlsDisabled());
        QVERIFY(book.messages.messages.isEmpty());
    }

    // "Points this Show, This Year" from the dialog prints the points of the current date's
    // show in its year.
    void pointsFromTheDialog() {
        // Hunter placed 2nd under system 3 is worth 7, and it is the only class, so the year's
        // total is 7.
        PrintBook book;
        book.addDate(Day, 1);
        book.addClass(Day, 1, 2, 2, 10, 3);
        book.goTo(Day);
        QVERIFY(PrintRange::printChoice(
            book.context, {PrintMode::ShowResults, PrintWhat::ShowPoints, Day, Day, false}));
        QVERIFY(linesOf(textOf(book.onlyFile())).contains("Total for whole year 7 Points"));
        QVERIFY(!book.data.PointQuery->active());
    }

    // An error while printing a range leaves the tables where they were and the window
    // following them; the error goes on to its caller.
    void errorKeepsTheTablesInPlace() {
        PrintBook book;
        // A folder under a plain file cannot be made, so saving the first job fails whatever the
        // platform.
        QTemporaryDir folder;
        writeFile(folder.filePath("file"), "not a folder");
        book.ini.writeString("Printing", "PdfFolder", folder.filePath("file/reports"));
        for (const QDate &date : {Day, Day.addDays(7)}) {
            book.addDate(date, 1);
            book.addClass(date, 1, 1, 1, 10, 2);
        }
        // The current date is the range's end, so the print moves the tables to Day first; the
        // checks then show they come back to Day plus 7 after the error.
        book.goTo(Day.addDays(7));
        bool thrown = false;
        try {
            PrintRange::printChoice(book.context, {PrintMode::ShowResults, PrintWhat::Range, Day,
                                                   Day.addDays(7), false});
        } catch (const std::runtime_error &error) {
            thrown = QString(error.what()).contains("could not be saved");
        }
        QVERIFY(thrown);
        QCOMPARE(book.data.UserShowTable->asDate("Date"), Day.addDays(7));
        QCOMPARE(columnOf(book.data.ResultsTable, "Date"), QVariantList({Day.addDays(7)}));
        QVERIFY(!book.data.UserShowTable->controlsDisabled());
        QVERIFY(!book.data.ResultsTable->controlsDisabled());
    }

    // When the print stops, after an error (reported as any other) or after the user turned
    // back from choosing a folder for "Save as PDF", the dialog comes back holding the choice.
    void dialogComesBackWhenThePrintStops_data() {
        // An error brings one message naming the failure; turning back from the folder dialog
        // brings none.
        QTest::addColumn<bool>("savePdf");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("the PDF folder is a file") << false << QStringList{"could not be saved"};
        QTest::newRow("no folder chosen") << true << QStringList{};
    }
    void dialogComesBackWhenThePrintStops() {
        QFETCH(bool, savePdf);
        QFETCH(QStringList, messages);
        JournalProgram program;
        Settings &settings = program.form.settings();
        writeFile(program.pdfs.filePath("file"), "not a folder");
        if (savePdf)
            settings.deleteKey("Printing", "PdfFolder");
        else
            settings.writeString("Printing", "PdfFolder", program.pdfs.filePath("file/reports"));
        // The error log goes to the program's folder, so the check below can read it; the guard
        // resets it so that later tests log as before.
        setErrorLogFolder(program.folder.path());
        MessageRecorder recorder;
        recorder.answer(MsgResult::Ok);
        const auto stop = qScopeGuard([&] {
            recorder.stop();
            setErrorLogFolder({});
        });
        // The driver answers each modal window in the order it was expected: the dialog, the
        // folder dialog when saving as PDF, and then the dialog shown again. done() is true only
        // once all of them have come.
        ModalDriver driver;
        driver.expect("GetPrintDateForm", [&](QWidget *window) {
            QTest::mouseClick(part<QRadioButton>(part(window, "JournalPicker"), "Item1"),
                              Qt::LeftButton);
            part<QDateEdit>(window, "FromDateEdit")->setDate(Day);
            part<QDateEdit>(window, "ToDateEdit")->setDate(Day.addDays(1));
            part<QCheckBox>(window, "SavePdfBox")->setChecked(savePdf);
            driver.click(window, "OkBtn");
        });
        if (savePdf)
            driver.expect("PdfFolderDialog", [&](QWidget *window) { driver.close(window); });
        PrintChoice again;
        driver.expect("GetPrintDateForm", [&](QWidget *window) {
            again = static_cast<TGetPrintDateForm *>(window)->choice();
            driver.click(window, "CancelBtn");
        });
        printDialogFor(program.form, PrintMode::Journal)();
        QVERIFY(driver.done());
        QCOMPARE(again.what, PrintWhat::Range);
        QCOMPARE(again.to, Day.addDays(1));
        QCOMPARE(again.savePdf, savePdf);
        QCOMPARE(recorder.messages.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(recorder.messages[i].contains(messages[i]), qPrintable(recorder.messages[i]));
        QCOMPARE(readFile(errorLogPath()).contains("could not be saved"), !messages.isEmpty());
        QVERIFY(!program.form.dataModule()->JournalTable->controlsDisabled());
    }

    // "Save as PDF" asks for a folder once, remembers it for the user and says where the files
    // went.
    void saveAsPdfAsksForAFolderOnce() {
        // The first print asks for a folder and stores it under the section for the dialog and
        // Anna; the second print finds it there, so asked stays 1. Each print says where its file
        // went, which gives two messages.
        PrintBook book;
        book.usePrinter();
        book.addDate(Day, 1);
        book.goTo(Day);
        QTemporaryDir chosen;
        int asked = 0;
        const auto answerFolderDialog = [&] {
            whenModal("PdfFolderDialog", [&](QWidget *window) {
                ++asked;
                auto *dialog = static_cast<QFileDialog *>(window);
                dialog->setDirectory(chosen.path());
                static_cast<QDialog *>(dialog)->accept();
            });
        };
        const PrintChoice choice{PrintMode::ShowResults, PrintWhat::Current, Day, Day, true};
        answerFolderDialog();
        QVERIFY(PrintRange::printChoice(book.context, choice));
        QCOMPARE(asked, 1);
        QCOMPARE(book.ini.readString("TGetPrintDateForm-Anna", "PdfFolder"), chosen.path());
        book.context.filesWritten.clear();
        QVERIFY(PrintRange::printChoice(book.context, choice));
        QCOMPARE(asked, 1);
        QCOMPARE(QDir(chosen.path()).entryList({"*.pdf"}, QDir::Files).size(), 2);
        QCOMPARE(book.messages.messages.size(), 2);
        QVERIFY(book.messages.messages[0].startsWith("Saved as PDF in "));
    }

    // Turning back from the folder dialog prints nothing and keeps the print dialog open.
    void saveAsPdfTurnedBack() {
        PrintBook book;
        book.usePrinter();
        book.addDate(Day, 1);
        book.goTo(Day);
        // Rejecting the folder dialog makes printChoice return false, the value that keeps the
        // print dialog open.
        whenModal("PdfFolderDialog",
                  [](QWidget *window) { static_cast<QDialog *>(window)->reject(); });
        QVERIFY(!PrintRange::printChoice(
            book.context, {PrintMode::ShowResults, PrintWhat::Current, Day, Day, true}));
        QVERIFY(book.messages.messages.isEmpty());
    }

    // Without a printer, printing says so.
    void noPrinterIsReady() {
        // With a default printer the job would go to it, and the message this test waits for would
        // never come.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is installed here");
        PrintBook book;
        book.usePrinter();
        book.addDate(Day, 1);
        book.goTo(Day);
        QVERIFY(PrintRange::printChoice(
            book.context, {PrintMode::ShowResults, PrintWhat::Current, Day, Day, false}));
        QCOMPARE(book.messages.messages, QStringList{"No printer is ready"});
    }

    // The Print button of the show results window opens the dialog, whose Ok prints the date
    // on display through the settings file's PDF folder; so does the points window's.
    void printButtonsOfTheWindows() {
        // There is no StoreFixture here: the program's own form creates the data module, and the
        // rows go straight into its tables. The show date and the class use system 2, so 1st place
        // gives a points report with rows.
        QTemporaryDir folder, pdfs;
        TMainForm form(folder.path());
        form.CreateDataModule();
        connectWindows(form);
        form.settings().writeString("Printing", "PdfFolder", pdfs.path());
        TDataModule1 &data = *form.dataModule();
        data.ShowTable->cancelRange();
        data.ShowTable->insert();
        data.ShowTable->setValue("Show", "Maple Leaf Classic");
        data.ShowTable->post();
        data.UserTable->insert();
        data.UserTable->setValue("User", "Anna");
        data.UserTable->post();
        const int anna = data.UserTable->asInt("UserNum");
        data.UserShowTable->insert();
        for (const auto &[field, value] : std::initializer_list<std::pair<QString, QVariant>>{
                 {"UserNum", anna}, {"Date", Day}, {"ShowNum", 1}, {"PointSystemNum", 2}})
            data.UserShowTable->setValue(field, value);
        data.UserShowTable->post();
        data.ResultsTable->insert();
        for (const auto &[field, value] :
             std::initializer_list<std::pair<QString, QVariant>>{{"UserNum", anna},
                                                                 {"Date", Day},
                                                                 {"ShowNum", 1},
                                                                 {"ClassNum", 1},
                                                                 {"Place", 1},
                                                                 {"PointSystemNum", 2}})
            data.ResultsTable->setValue(field, value);
        data.ResultsTable->post();
        form.userRenamed("Anna");
        // The expected order is the whole path of the user: Print in the results window, Return on
        // the dialog for the current date, Points, Print in the points window (which asks
        // nothing), then Exit twice.
        ModalDriver driver;
        driver.expect("ShowResultsForm", [&](QWidget *window) {
            QVERIFY(part(window, "PrintBtn")->isEnabled());
            driver.click(window, "PrintBtn");
        });
        driver.expect("GetPrintDateForm",
                      [&](QWidget *window) { QTest::keyClick(window, Qt::Key_Return); });
        driver.expect("ShowResultsForm",
                      [&](QWidget *window) { driver.click(window, "PointBtn"); });
        driver.expect("CalcPointsForm", [&](QWidget *window) {
            QVERIFY(part(window, "PrintBtn")->isEnabled());
            driver.click(window, "PrintBtn");
        });
        driver.expect("CalcPointsForm", [&](QWidget *window) { driver.click(window, "ExitBtn"); });
        driver.expect("ShowResultsForm", [&](QWidget *window) { driver.click(window, "ExitBtn"); });
        form.ShowBtnClick();
        QVERIFY(driver.done());
        QCOMPARE(QDir(pdfs.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name),
                 QStringList({"Anna - Maple Leaf Classic - 2026-05-09.pdf",
                              "Anna - Points Maple Leaf Classic - 2026.pdf"}));
    }

    // The journal window's Print action: the dialog offers the journal's choices, and Ok prints
    // the current entry.
    void journalPrintAction() {
        // Return accepts the dialog's first choice, the current entry, which JournalProgram left
        // on 9 May.
        JournalProgram program;
        bool journalChoices = false;
        whenModal("GetPrintDateForm", [&](QWidget *window) {
            journalChoices = part(window, "JournalPicker")->isVisible() &&
                             !part(window, "ShowPicker")->isVisible();
            QTest::keyClick(window, Qt::Key_Return);
        });
        printDialogFor(program.form, PrintMode::Journal)();
        QVERIFY(journalChoices);
        const QDir pdfs(program.pdfs.path());
        const QStringList files = pdfs.entryList({"*.pdf"}, QDir::Files);
        QCOMPARE(files, QStringList{"Anna - Journal - 2026-05-09.pdf"});
        QCOMPARE(linesOf(textOf(pdfs.filePath(files[0]))),
                 QStringList({"Anna's Journal", dateText(Day), "Ride of 2026-05-09"}));
    }

    // Through a real printer: CUPS with the PDF printer as the default; the report's text is
    // found in the file the printer writes.
    void realDefaultPrinter() {
        // The printer is made first; when it cannot be made, the test is skipped with the reason
        // rather than failing.
        CupsPdfPrinter printer;
        if (!printer.error.isEmpty())
            QSKIP(qPrintable("no CUPS printer to print on: " + printer.error));
        PrintBook book;
        book.usePrinter();
        book.addDate(Day, 1);
        book.addClass(Day, 1, 1, 1, 10, 2);
        book.goTo(Day);
        QCOMPARE(PrintShowReport(book.context), PrintOutcome::Printed);
        const QString file = printer.waitForFile();
        QVERIFY2(!file.isEmpty(), "the printer wrote no file");
        const QStringList lines = linesOf(textOf(file));
        QVERIFY2(lines.contains("Anna's Show Results"), qPrintable(lines.join('|')));
        QVERIFY(lines.contains("1st Place Trail Riding on Dusty 10 Riders in the Class 6 Points"));
    }

private:
    // A CUPS daemon of this test with cups-pdf as the default printer, stopped at the end; a
    // daemon already running is used and left running.
    struct CupsPdfPrinter {
        // cupsd runs with -f so that it stays in the foreground as a child of this process.
        // Readiness is polled for up to 50 × 100 ms = 5 s. The three lpadmin calls add the PDF
        // queue enabled, make it the default, and set its renderer; any failure leaves a message
        // in error. before lists the PDFs already there, so only a new one counts.
        CupsPdfPrinter() {
            if (!QFileInfo::exists("/usr/sbin/cupsd") ||
                QStandardPaths::findExecutable("lpadmin").isEmpty()) {
                error = "cups or lpadmin is not installed";
                return;
            }
            outFolder = outFolderOfCupsPdf();
            if (!schedulerRunning()) {
                cupsd.start("/usr/sbin/cupsd", {"-f"});
                cupsd.waitForStarted();
                for (int tries = 0; tries < 50 && !schedulerRunning(); ++tries)
                    QTest::qWait(100);
                if (cupsd.state() != QProcess::Running || !schedulerRunning()) {
                    error = "cupsd did not start (it needs root)";
                    return;
                }
            }
            for (const QStringList &arguments :
                 {QStringList{"-p", "PDF", "-v", "cups-pdf:/", "-m",
                              "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd", "-E"},
                  QStringList{"-d", "PDF"},
                  QStringList{"-p", "PDF", "-o", "pdftops-renderer-default=pdftocairo"}})
                if (runFor(10000, "lpadmin", arguments) != 0) {
                    error = "lpadmin " + arguments.join(' ') + " failed";
                    return;
                }
            if (QPrinterInfo::defaultPrinter().isNull())
                error = "Qt sees no default printer";
            before = pdfsInOut();
        }
        // cupsd runs only when this object started it, so a daemon that was already running is
        // left alone.
        ~CupsPdfPrinter() {
            if (cupsd.state() == QProcess::Running) {
                cupsd.terminate();
                cupsd.waitForFinished(10000);
            }
        }
        // lpstat -r prints "scheduler is running" only when a scheduler answers; a timeout counts
        // as not running.
        static bool schedulerRunning() {
            QProcess lpstat;
            lpstat.start("lpstat", {"-r"});
            return lpstat.waitForFinished(5000) &&
                   lpstat.readAllStandardOutput().startsWith("scheduler is running");
        }
        // -1 stands for a timeout; callers treat any result other than 0 as a failure.
        static int runFor(int milliseconds, const QString &program, const QStringList &arguments) {
            QProcess process;
            process.start(program, arguments);
            if (!process.waitForFinished(milliseconds))
                return -1;
            return process.exitCode();
        }
        // Without an Out line in cups-pdf.conf, the spool folder per user is assumed; ${USER}
        // comes from the environment, with root when it is unset.
        static QString outFolderOfCupsPdf() {
            const QString conf = readFile("/etc/cups/cups-pdf.conf");
            const QRegularExpressionMatch out =
                QRegularExpression("^Out\\s+(\\S+)", QRegularExpression::MultilineOption)
                    .match(conf);
            QString folder = out.hasMatch() ? out.captured(1) : "/var/spool/cups-pdf/${USER}";
            const QString user = qEnvironmentVariable("USER", "root");
            folder.replace("${USER}", user);
            folder.replace("${HOME}", QDir::homePath());
            return folder;
        }
        QStringList pdfsInOut() const {
            QStringList files;
            // The search starts in the out folder's parent, such as "/var/spool/cups-pdf" for
            // "/var/spool/cups-pdf/anna", and goes through every subfolder, so a file cups-pdf
            // writes under another user's name is found too.
            QDirIterator it(outFolder.section("/", 0, -2), {"*.pdf"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
            return files;
        }
        // The new file, once cups-pdf has finished writing it.
        QString waitForFile() const {
            // Up to 300 × 100 ms = 30 s. A new file counts only once pdfinfo can read its page
            // count, so a file still being written is not returned.
            for (int tries = 0; tries < 300; ++tries) {
                for (const QString &file : pdfsInOut())
                    if (!before.contains(file) && poppler("pdfinfo", {file}).contains("Pages:"))
                        return file;
                QTest::qWait(100);
            }
            return {};
        }
        QProcess cupsd;
        QString error, outFolder;
        QStringList before;
    };
};

// QTEST_MAIN creates the application and runs the private slots of ReportsTests in the order they
// are declared.
QTEST_MAIN(ReportsTests)
#include "reports_tests.moc"
