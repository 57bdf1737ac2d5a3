/*
 * Converts between Unicode and Windows code pages through iconv. windows() opens one converter per
 * page number and keeps the page for the life of the program. Each page's constructor runs all 256
 * single bytes through its converter once, filling the byte-to-character table, the lead-byte set
 * and the reverse hash. After that, single-byte lookups in either direction never call iconv. Only
 * two-byte pairs are converted at call time, under the page's own lock, because an iconv handle
 * carries shift state between calls.
 */
#include "CodePage.h"

#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>

namespace {

iconv_t handle(void *converter) {
    return static_cast<iconv_t>(converter);
}

} // namespace

const CodePage *CodePage::windows(int number) {
    static QMutex pagesLock;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    const QMutexLocker locked(&pagesLock);
    const auto found = pages.find(number);
    if (found != pages.end())
        return found->second.get();
    const QByteArray name = "CP" + QByteArray::number(number);
    const iconv_t converter = iconv_open("UTF-16LE", name.constData());
    std::unique_ptr<CodePage> page;
    // A page iconv cannot open is stored as nullptr as well, so later calls for that number return
    // nullptr at once without asking iconv again.
    if (converter != iconv_t(-1))
        page.reset(new CodePage(converter));
    return pages.emplace(number, std::move(page)).first->second.get();
}

const CodePage &CodePage::western() {
    // Looked up once, on the first call; later calls reuse the pointer.
    static const CodePage *page = windows(1252);
    return *page;
}

int CodePage::ofCharset(int charset) {
    switch (charset) {
    case 0: // ANSI, the western page, whatever the document's page
    case 2: // the Symbol font's bytes, read as the western page has always read them
        return 1252;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0;
    }
}

CodePage::CodePage(void *converter) : converter(converter) {
    // A byte whose conversion stops mid-sequence is a lead byte. A byte that yields exactly one
    // UTF-16 unit maps to it. Any other outcome maps the byte to the code unit of the same value.
    // When two bytes give the same character, the higher byte ends up in the reverse hash, because
    // insert replaces the earlier entry.
    for (int byte = 0; byte < 256; ++byte) {
        const char one = char(byte);
        bool incomplete = false;
        const QString character = convert(QByteArrayView(&one, 1), &incomplete);
        leadBytes[byte] = incomplete;
        characters[byte] = character.size() == 1 ? character[0].unicode() : char16_t(byte);
        if (character.size() == 1)
            bytes.insert(characters[byte], uchar(byte));
    }
}

CodePage::~CodePage() {
    iconv_close(handle(converter));
}

// Bytes to text; incomplete tells a lead byte without its trail.
QString CodePage::convert(QByteArrayView input, bool *incomplete) const {
    const QMutexLocker locked(&lock);
    // Resets the converter's shift state, so what one conversion leaves behind cannot change the
    // next.
    iconv(handle(converter), nullptr, nullptr, nullptr, nullptr);
    // Eight units are room enough for the one or two bytes converted here; output that needs more
    // makes iconv fail, and the result is empty.
    char16_t output[8];
    char *in = const_cast<char *>(input.data());
    size_t inLeft = size_t(input.size());
    char *out = reinterpret_cast<char *>(output);
    size_t outLeft = sizeof(output);
    const size_t done = iconv(handle(converter), &in, &inLeft, &out, &outLeft);
    // EINVAL means the input ended inside a multibyte sequence. Any other failure leaves
    // incomplete false and still returns an empty string.
    if (incomplete)
        *incomplete = done == size_t(-1) && errno == EINVAL;
    if (done == size_t(-1))
        return {};
    iconv(handle(converter), nullptr, nullptr, &out, &outLeft); // a page that waits for accents
    // The length comes from the bytes left unused: the buffer holds 16 bytes, so outLeft 14 means
    // one unit was written.
    return QString::fromUtf16(output, qsizetype((sizeof(output) - outLeft) / sizeof(char16_t)));
}

QString CodePage::toUnicode(uchar lead, uchar trail) const {
    const char pair[2] = {char(lead), char(trail)};
    const QString character = convert(QByteArrayView(pair, 2));
    return character.isEmpty() ? QString(QChar::ReplacementCharacter) : character;
}

int CodePage::fromUnicode(QChar character) const {
    const char16_t code = character.unicode();
    // Characters below 0x80 are taken as their own byte without consulting the hash.
    if (code < 0x80)
        return code;
    const auto found = bytes.constFind(code);
    return found == bytes.constEnd() ? -1 : *found;
}
