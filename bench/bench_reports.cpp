// Speed of printing on the benchmark installation: a range of show dates as PDF files, a long
// journal entry, and the print range dialog opening.
#include "BenchMain.h"

#include "base/Settings.h"
#include "journal/RtfWriter.h"
#include "reports/GetPrintDate.h"
#include "reports/PrintContext.h"
#include "reports/PrintJournal.h"
#include "reports/PrintRange.h"
#include "store/DataMod.h"
#include "store/Transaction.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// The benchmark installation with a user who has at least 100 show dates, printing into a
// fresh folder as the settings say.
struct PrintBench {
    PrintBench() {
        settings.writeString("Printing", "PdfFolder", folder.path());
        installFontSubstitutions();
        data.DataModule1Create();
        data.UserTable->moveToRecord(data.UserTable->recordCount() / 2);
    }
    void emptyFolder() {
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        context.filesWritten.clear();
    }

    TDataModule1 data{benchInstallationFolder()};
    QTemporaryDir folder;
    Settings settings{QDir(folder.path()).filePath("Haltrin.INI")};
    PrintContext context{data, settings, nullptr, folder.path(), {}};
};

// A range of 100 show dates, each with its classes, as 100 PDF files.
void BM_PrintRangeOf100ShowDates(benchmark::State &state) {
    PrintBench bench;
    Table *dates = bench.data.UserShowTable;
    const PrintChoice range{PrintMode::ShowResults, PrintWhat::Range,
                            dates->valueAt(0, "Date").toDate(), dates->valueAt(99, "Date").toDate(),
                            false};
    for (auto _ : state) {
        PrintRange::printChoice(bench.context, range);
        if (bench.context.filesWritten.size() != 100) {
            state.SkipWithError("the range did not print 100 files");
            break;
        }
        state.PauseTiming();
        bench.emptyFolder();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrintRangeOf100ShowDates)->Unit(benchmark::kMillisecond)->Iterations(3);

// The number of pages of a PDF file, as poppler's pdfinfo reads it.
int pageCount(const QString &pdf) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    pdfinfo.waitForFinished();
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
            .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return pages.captured(1).toInt();
}

// A journal entry of about 20 pages, with headings, bullets and colours, as RTF.
QString twentyPages() {
    QString html;
    for (int part = 1; part <= 34; ++part) {
        html += QStringLiteral("<h2 style='color:#800000'>Part %1</h2><ul>").arg(part);
        for (int point = 1; point <= 4; ++point)
            html += QStringLiteral("<li>Point %1 of part %2</li>").arg(point).arg(part);
        html += QStringLiteral("</ul>");
        for (int paragraph = 1; paragraph <= 6; ++paragraph)
            html += QStringLiteral("<p style='color:#000080'>") +
                    QStringLiteral("The horse moved well through the corner and the judge "
                                   "watched the lead change closely. ")
                        .repeated(5) +
                    QStringLiteral("</p>");
    }
    QTextDocument document;
    document.setHtml(html);
    return RtfWriter::write(document);
}

// The entry is written over the first one of the installation for the run only: the
// transaction is rolled back at the end.
void BM_PrintJournalEntryOf20Pages(benchmark::State &state) {
    PrintBench bench;
    Table &journal = *bench.data.JournalTable;
    const Transaction forTheRunOnly(bench.data.database());
    journal.first();
    journal.edit();
    journal.setValue("Memo", twentyPages());
    journal.post();
    for (auto _ : state) {
        PrintJournalEntry(bench.context);
        state.PauseTiming();
        state.counters["pages"] = pageCount(bench.context.filesWritten.value(0));
        bench.emptyFolder();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrintJournalEntryOf20Pages)->Unit(benchmark::kMillisecond)->Iterations(5);

// The print range dialog made and shown.
void BM_PrintDialogOpens(benchmark::State &state) {
    for (auto _ : state) {
        TGetPrintDateForm dialog(PrintMode::ShowResults);
        dialog.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PrintDialogOpens)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return runWindowBenchmarks<QApplication>(argc, argv);
}
