// Speed of the journal: reading and writing a long entry as RTF, spell checking a long entry up to
// its first unknown word, opening the journal window of a user with 250 formatted entries and
// moving to the next entry in it; the heap kept by each opening of the journal window.
#include "BenchMain.h"
#include "JournalEntries.h"

#include "journal/Journal.h"
#include "journal/RtfReader.h"
#include "journal/RtfWriter.h"
#include "journal/SpellCheck.h"

#include "store/DataMod.h"
#include "ui/Hooks.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// A realistic formatted entry of 50 kB of RTF.
QString entryOf50kB() {
    static const QString rtf = [] {
        for (int words = 6000;; words += 100) {
            QTextDocument document;
            fillEntry(document, words);
            const QString written = RtfWriter::write(document);
            if (written.size() >= 50'000)
                return written;
        }
    }();
    return rtf;
}

void BM_ReadEntry50kB(benchmark::State &state) {
    const QString rtf = entryOf50kB();
    for (auto _ : state) {
        QTextDocument document;
        RtfReader::read(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.counters["bytes"] = double(rtf.size());
}
BENCHMARK(BM_ReadEntry50kB)->Unit(benchmark::kMillisecond);

void BM_WriteEntry50kB(benchmark::State &state) {
    QTextDocument document;
    RtfReader::read(entryOf50kB(), document);
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfWriter::write(document));
}
BENCHMARK(BM_WriteEntry50kB)->Unit(benchmark::kMillisecond);

QString programFolderWithDictionary() {
    static QTemporaryDir folder;
    SpellDictionary::install(folder.path());
    return folder.path();
}

// Opening the checker loads the dictionary: once per check.
void BM_SpellCheckerOpen(benchmark::State &state) {
    const QString folder = programFolderWithDictionary();
    for (auto _ : state) {
        SpellChecker checker(folder);
        benchmark::DoNotOptimize(checker.isValid());
    }
}
BENCHMARK(BM_SpellCheckerOpen)->Unit(benchmark::kMillisecond);

// A fresh checker each time, so no word is known from an earlier run.
void BM_SpellCheck5000WordsToFirstUnknown(benchmark::State &state) {
    const QString folder = programFolderWithDictionary();
    QTextDocument document;
    fillEntry(document, 5000);
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" Blazeyx"));
    for (auto _ : state) {
        state.PauseTiming();
        SpellChecker checker(folder);
        state.ResumeTiming();
        const Misspelling found = checker.findNext(document, 0);
        if (found.word != QStringLiteral("Blazeyx"))
            state.SkipWithError("the check stopped at a word of the entry");
    }
}
BENCHMARK(BM_SpellCheck5000WordsToFirstUnknown)->Unit(benchmark::kMillisecond);

// The data module of the benchmark installation on its first user, who has 250 entries times the
// installation's scale.
class JournalBench {
public:
    JournalBench() : data(benchInstallationFolder()) {
        data.DataModule1Create();
        data.UserTable->first();
    }

    std::unique_ptr<TJournalForm> open() {
        auto window = std::make_unique<TJournalForm>(data, hooks);
        window->openOnFirstEntry();
        window->show();
        laidOut(*window);
        return window;
    }

    // The entry shown is laid out, as it is before it can be painted.
    static void laidOut(TJournalForm &window) {
        auto *editor = window.findChild<QTextEdit *>(QStringLiteral("RichEdit"));
        benchmark::DoNotOptimize(editor->document()->size());
    }

    TDataModule1 data;
    Hooks hooks;
};

// From nothing to the window shown on the earliest entry, laid out, for the first user (250
// entries, times the installation's scale).
void BM_OpenJournal(benchmark::State &state) {
    JournalBench bench;
    state.counters["entries"] = double(bench.data.JournalTable->recordCount());
    for (auto _ : state) {
        std::unique_ptr<TJournalForm> window = bench.open();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenJournal)->Unit(benchmark::kMillisecond);

// Next: the row, the RTF read, the layout of the entry and the toolbar; back to the first entry
// at the end, outside the timing.
void BM_NextEntry(benchmark::State &state) {
    JournalBench bench;
    std::unique_ptr<TJournalForm> window = bench.open();
    Table *journal = bench.data.JournalTable;
    qint64 bytes = 0, entries = 0;
    for (auto _ : state) {
        window->PrevBtnClick(1);
        JournalBench::laidOut(*window);
        bytes += journal->asString("Memo").size();
        ++entries;
        if (journal->recordNumber() == journal->recordCount()) {
            state.PauseTiming();
            journal->first();
            state.ResumeTiming();
        }
    }
    state.counters["bytes per entry"] = double(bytes) / double(std::max<qint64>(entries, 1));
}
BENCHMARK(BM_NextEntry)->Unit(benchmark::kMillisecond);

// The heap still in use after the journal window has been opened, drawn with its toolbar and
// closed many times, per opening: it stays near zero when nothing a window makes outlives it.
// The first openings are left out, as they fill what the application keeps once (fonts, the
// shared pictures).
void BM_HeapKeptPerJournalOpening(benchmark::State &state) {
    const int openings = int(state.range(0));
    JournalBench bench;
    auto openAndClose = [&bench](int times) {
        for (int i = 0; i < times; ++i) {
            std::unique_ptr<TJournalForm> window = bench.open();
            window->EditBtnClick();
            benchmark::DoNotOptimize(window->grab());
            window->DataSetCancel1Execute();
            window.reset();
            QCoreApplication::processEvents(); // as the event loop would between openings
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    openAndClose(20);
    double kept = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        openAndClose(openings);
        kept = (double(mallinfo2().uordblks) - double(before)) / openings;
    }
    state.counters["heap bytes kept per opening"] = kept;
}
BENCHMARK(BM_HeapKeptPerJournalOpening)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return runWindowBenchmarks<QApplication>(argc, argv);
}
