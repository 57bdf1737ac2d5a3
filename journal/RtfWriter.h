#pragma once

#include <QStringList>

class QTextDocument;

// Writes a document as RTF in the plain style word processors write (font and colour tables,
// "\uc1", characters of code page 1252 as "\'hh", others as "\uN" with a hex fallback, images as
// PNG or JPEG "\pict", tables as rows of cells), so that entries open in word processors and
// RtfReader gives the same document back.
class RtfWriter {
public:
    static QString write(const QTextDocument &document);

    // What of the document the RTF cannot hold, each kind once in a rider's words.
    static QStringList unkept(const QTextDocument &document);
};
