// Speed of the journal's rich text: reading and writing a long entry as RTF, and spell checking
// a long entry up to its first unknown word.
#include "journal/RtfReader.h"
#include "journal/RtfWriter.h"
#include "journal/SpellCheck.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <benchmark/benchmark.h>

namespace {

const char *const Words[] = {
    "the",      "horse",    "rider",   "jump",     "fence",   "canter",  "trot",      "walk",
    "judge",    "ribbon",   "class",   "ring",     "show",    "morning", "afternoon", "warm",
    "up",       "arena",    "saddle",  "bridle",   "boots",   "jacket",  "helmet",    "gloves",
    "clean",    "round",    "second",  "first",    "place",   "points",  "season",    "trainer",
    "lesson",   "practice", "circle",  "lead",     "change",  "pole",    "rail",      "gate",
    "vertical", "line",     "stride",  "distance", "course",  "walked",  "rode",      "jumped",
    "felt",     "calm",     "nervous", "happy",    "proud",   "tired",   "quick",     "slow",
    "steady",   "rhythm",   "balance", "contact",  "leg",     "seat",    "hands",     "eyes",
    "ahead",    "after",    "before",  "during",   "with",    "without", "and",       "but",
    "then",     "again",    "today",   "tomorrow", "weather", "rain",    "sun",       "wind",
    "mud",      "sand",     "grass",   "trailer",  "barn",    "stable",  "hay",       "water",
    "bucket",   "brush",    "mane",    "tail",     "hoof",    "shoe",    "farrier",   "vet",
    "we",       "our",      "my",      "she",      "he",      "was",     "were",      "is",
    "very",     "quite",    "really",  "almost",   "never",   "always",  "over",      "under",
    "near",     "far",      "left",    "right",    "big",     "small",   "bright",    "blue",
    "red",      "yellow",   "green",   "white",    "judges",  "horses",  "riders",    "fences"};

const QColor Colours[] = {QColor(192, 0, 0), QColor(0, 0, 160), QColor(0, 128, 0)};
const char *const Fonts[] = {"Arial", "Times New Roman", "Comic Sans MS"};

QString sentence(QRandomGenerator &random, int words) {
    QStringList chosen;
    for (int i = 0; i < words; ++i)
        chosen << QString::fromLatin1(Words[random.bounded(int(std::size(Words)))]);
    chosen.front()[0] = chosen.front()[0].toUpper();
    return chosen.join(' ') + QLatin1Char('.');
}

// Paragraphs of plain sentences with bold, italic, coloured words, other fonts and sizes, and
// now and then a bulleted list and a centred heading, until the text has that many words.
void fillEntry(QTextDocument &document, int wordCount) {
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QRandomGenerator random(42);
    QTextCursor cursor(&document);
    int words = 0;
    for (int paragraph = 0; words < wordCount; ++paragraph) {
        if (paragraph > 0)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        QTextBlockFormat block;
        if (paragraph % 7 == 0)
            block.setAlignment(Qt::AlignHCenter);
        if (paragraph % 5 == 3)
            block.setTextIndent(24);
        cursor.setBlockFormat(block);
        if (paragraph % 9 == 4)
            cursor.createList(QTextListFormat::ListDisc);
        for (int s = 0; s < 4 && words < wordCount; ++s) {
            const int length = random.bounded(6, 16);
            const QString text = sentence(random, length) + QLatin1Char(' ');
            QTextCharFormat format;
            switch (random.bounded(6)) {
            case 0:
                format.setFontWeight(QFont::Bold);
                break;
            case 1:
                format.setFontItalic(true);
                break;
            case 2:
                format.setForeground(Colours[random.bounded(3)]);
                break;
            case 3:
                format.setFontFamilies({QString::fromLatin1(Fonts[random.bounded(3)])});
                format.setFontPointSize(random.bounded(10, 17));
                break;
            default:
                break;
            }
            cursor.insertText(text, format);
            words += length;
        }
    }
}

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

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QGuiApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
