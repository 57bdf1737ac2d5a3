#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QHash>
#include <QMutex>
#include <QString>

#include <array>
#include <bitset>

// A Windows code page of RTF files (1250 to 1258, and the double-byte pages 932, 936, 949 and
// 950 of East Asia), converted by the C library's iconv: no tables of our own.
class CodePage {
public:
    // The code page numbered so, or nullptr when the C library has none of that number.
    static const CodePage *windows(int number);
    // Code page 1252, the "ANSI" page of the RTF files word processors write in the west.
    static const CodePage &western();
    // The code page an RTF font's \fcharset names, or 0 when it names none (the default set, 1,
    // leaves the document's \ansicpg).
    static int ofCharset(int charset);

    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    // A byte that starts a character of two bytes.
    bool isLeadByte(uchar byte) const { return leadBytes[byte]; }
    // The character of a byte; bytes the page leaves undefined stand for themselves.
    QChar toUnicode(uchar byte) const { return QChar(characters[byte]); }
    // The character of a lead and a trail byte, or U+FFFD when they make none.
    QString toUnicode(uchar lead, uchar trail) const;
    // The byte of a character, or -1 when the page has none for it.
    int fromUnicode(QChar character) const;

private:
    explicit CodePage(void *converter);
    QString convert(QByteArrayView bytes, bool *incomplete = nullptr) const;

    void *converter; // iconv_t, used under the lock
    mutable QMutex lock;
    std::array<char16_t, 256> characters{};
    std::bitset<256> leadBytes;
    QHash<char16_t, uchar> bytes;
};
