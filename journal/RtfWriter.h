#pragma once

#include <QString>

class QTextDocument;

// Writes a document as RTF in the plain style word processors write (font and colour tables,
// "\uc1", characters of code page 1252 as "\'hh", others as "\uN" with a hex fallback), so that
// entries open in word processors and RtfReader gives the same document back.
class RtfWriter {
public:
    static QString write(const QTextDocument &document);
};
