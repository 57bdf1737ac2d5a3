#pragma once

#include <QByteArray>
#include <QStringList>
#include <QStringView>

class QTextDocument;

// Reads a journal entry into a document: RTF as word processors write it, or plain text when the
// entry is not RTF at all. It never fails and never recurses on nesting. PNG and JPEG pictures
// become document images (their bytes kept beside them), tables become tables; what it does not
// keep it skips, keeping the text around it, and says what that was (each kind once, in a rider's
// words). The document is cleared first.
class RtfReader {
public:
    // Whether the text starts like an RTF file ("{\rtf", after blanks).
    static bool isRtf(QStringView text);

    // A Memo: RTF whose characters beyond ASCII are taken as they are, or plain text. Returns
    // what was left out.
    static QStringList read(QStringView memo, QTextDocument &document);

    // A file's bytes: RTF whose bytes beyond ASCII are code page 1252, or plain UTF-8 text.
    static QStringList readBytes(const QByteArray &bytes, QTextDocument &document);
};
