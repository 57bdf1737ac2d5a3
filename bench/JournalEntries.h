#pragma once

#include <QString>

class QTextDocument;

// Journal entries as riders write them, for the benchmarks: paragraphs of plain sentences with
// bold, italic, coloured words, other fonts and sizes, and now and then a bulleted list and a
// centred heading.
void fillEntry(QTextDocument &document, int wordCount, quint32 seed = 42);

// Such an entry of that many words, as RTF.
QString formattedEntry(int wordCount, quint32 seed);
