#pragma once

#include <QByteArray>
#include <QStringView>

class QTextDocument;

// Reads a journal entry into a document: RTF as word processors write it, or plain text when the
// entry is not RTF at all. It never fails and never recurses on nesting: what it does not show
// (pictures, tables' structure, fields' codes, unknown destinations, binary data) it skips,
// keeping the text around it. The document is cleared first.
class RtfReader {
public:
    // Whether the text starts like an RTF file ("{\rtf", after blanks).
    static bool isRtf(QStringView text);

    // A Memo: RTF whose characters beyond ASCII are taken as they are, or plain text.
    static void read(QStringView memo, QTextDocument &document);

    // A file's bytes: RTF whose bytes beyond ASCII are code page 1252, or plain UTF-8 text.
    static void readBytes(const QByteArray &bytes, QTextDocument &document);
};
