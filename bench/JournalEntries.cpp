/*
 * Builds formatted journal entries for the benchmarks. fillEntry writes paragraphs of sentences,
 * drawn from the Words list, into a QTextDocument, and gives each sentence a random character
 * format. formattedEntry builds such a document and returns it as RTF through RtfWriter. Every
 * choice comes from one QRandomGenerator seeded with the given seed, so the same word count and
 * seed always give the same entry.
 */
#include "JournalEntries.h"

#include "journal/RtfWriter.h"

#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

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

// Picks each word uniformly, with repeats, capitalises the first letter of the first word and ends
// with a full stop; callers pass 6 to 15 words.
QString sentence(QRandomGenerator &random, int words) {
    QStringList chosen;
    for (int i = 0; i < words; ++i)
        chosen << QString::fromLatin1(Words[random.bounded(int(std::size(Words)))]);
    chosen.front()[0] = chosen.front()[0].toUpper();
    return chosen.join(' ') + QLatin1Char('.');
}

} // namespace

void fillEntry(QTextDocument &document, int wordCount, quint32 seed) {
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QRandomGenerator random(seed);
    QTextCursor cursor(&document);
    int words = 0;
    // Stops once the count reaches wordCount, so it can overshoot: with wordCount 10 and a first
    // sentence of 15 words, the entry has 15. A wordCount of 0 or less writes no text.
    for (int paragraph = 0; words < wordCount; ++paragraph) {
        // The first paragraph uses the document's existing block; later blocks start with empty
        // formats, so the previous sentence's format does not carry over.
        if (paragraph > 0)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        QTextBlockFormat block;
        // Paragraphs 0, 7 and 14 are centred, 3, 8 and 13 indented, and 4 and 13 bulleted, so
        // paragraph 13 is both indented and bulleted.
        if (paragraph % 7 == 0)
            block.setAlignment(Qt::AlignHCenter);
        if (paragraph % 5 == 3)
            block.setTextIndent(24);
        cursor.setBlockFormat(block);
        if (paragraph % 9 == 4)
            cursor.createList(QTextListFormat::ListDisc);
        for (int s = 0; s < 4 && words < wordCount; ++s) {
            // Gives 6 to 15 words; the upper bound is exclusive.
            const int length = random.bounded(6, 16);
            const QString text = sentence(random, length) + QLatin1Char(' ');
            QTextCharFormat format;
            // Cases 4 and 5 leave the format plain, so about a third of the sentences have no
            // formatting.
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

QString formattedEntry(int wordCount, quint32 seed) {
    QTextDocument document;
    fillEntry(document, wordCount, seed);
    return RtfWriter::write(document);
}
