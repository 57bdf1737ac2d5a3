/*
 * Checks the words of a QTextDocument against a Hunspell dictionary copied into the program
 * folder, with the user's word file loaded on top. findNext scans the document's raw text word by
 * word: wordEnd cuts each word, isSkipped and isInAddress pass over numbers, capitals and
 * addresses, and lookUp answers from the Ignore All set, then a cache, then Hunspell. Curly
 * apostrophes are made straight before every dictionary use, so both spellings share ignore,
 * change-all and cache entries. A checker built without a dictionary has a null Hunspell, and then
 * it finds nothing and suggests nothing.
 */
#include "SpellCheck.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <hunspell/hunspell.hxx>

namespace {

constexpr char16_t RightQuote = 0x2019; // the apostrophe word processors type
// How many characters of context are taken on each side of a misspelt word.
constexpr int ContextChars = 40;

QString inFolder(const QString &folder, const char *name) {
    return QDir(folder).filePath(QString::fromLatin1(name));
}

// Copies through a temporary file, so that an interrupted copy never looks like a dictionary.
void copyIfMissing(const QString &from, const QString &to) {
    if (QFile::exists(to) || !QFile::exists(from))
        return;
    const QString part = to + QStringLiteral(".part");
    // A part file left over from an earlier run is removed first, because QFile::copy does not
    // overwrite an existing target.
    QFile::remove(part);
    // Only a complete copy is renamed into place; when the rename fails, the part file is dropped.
    if (QFile::copy(from, part) && !QFile::rename(part, to))
        QFile::remove(part);
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c.isMark();
}

bool isApostrophe(QChar c) {
    return c == '\'' || c == QChar(RightQuote);
}

// The end of the word that starts at the position: letters, digits and marks, with apostrophes
// inside ("don't", "rider’s") but not around it.
int wordEnd(const QString &text, int start) {
    // Example: in "don't." from 0, d, o and n take end to 3, the apostrophe followed by t takes it
    // to 5, and the full stop ends the word; in "dogs' " the apostrophe has no letter after it, so
    // the word ends at 4.
    int end = start;
    while (end < text.size()) {
        if (isWordCharacter(text[end]))
            ++end;
        else if (isApostrophe(text[end]) && end + 1 < text.size() && isWordCharacter(text[end + 1]))
            end += 2;
        else
            break;
    }
    return end;
}

bool isSpaceOrBreak(QChar c) {
    return c.isSpace() || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Part of an internet address ("www.club.org", "https://…", "anna@example.org").
bool isInAddress(const QString &text, int start, int end) {
    while (start > 0 && !isSpaceOrBreak(text[start - 1]))
        --start;
    while (end < text.size() && !isSpaceOrBreak(text[end]))
        ++end;
    const QStringView chunk = QStringView(text).mid(start, end - start);
    return chunk.contains(u"://") || chunk.contains(u'@') ||
           chunk.startsWith(u"www.", Qt::CaseInsensitive);
}

// Words a word processor leaves alone: numbers, words with digits, words in capitals.
bool isSkipped(QStringView word) {
    // Examples: "R2" is skipped at its digit; "NASA" has four letters and none is lower case, so
    // it is skipped; "I" has only one letter and is still looked up.
    bool lower = false;
    int letters = 0;
    for (const QChar c : word) {
        if (c.isDigit())
            return true;
        if (c.isLetter()) {
            ++letters;
            // Any letter that is not upper case, including a letter without case, counts as lower
            // here.
            lower = lower || !c.isUpper();
        }
    }
    return letters >= 2 && !lower;
}

QString contextOf(const QTextDocument &document, int position, int length, int *start) {
    const QTextBlock block = document.findBlock(position);
    const QString text = block.text();
    const int offset = position - block.position();
    // The context is cut from the word's own block only. Example: offset 100 and length 5 give
    // from 60, a start of 40 and 85 characters; offset 10 gives from 0, a start of 10 and 55
    // characters.
    const int from = std::max(0, offset - ContextChars);
    *start = offset - from;
    return text.mid(from, offset + length + ContextChars - from);
}

} // namespace

namespace SpellDictionary {

// Each file is copied on its own, and the answer comes from isAvailable rather than from the
// copies.
bool install(const QString &programFolder, const QString &systemFolder) {
    copyIfMissing(QDir(systemFolder).filePath(QStringLiteral("en_US.dic")),
                  inFolder(programFolder, DictionaryFile));
    copyIfMissing(QDir(systemFolder).filePath(QStringLiteral("en_US.aff")),
                  inFolder(programFolder, AffixFile));
    return isAvailable(programFolder);
}

bool isAvailable(const QString &programFolder) {
    return QFile::exists(inFolder(programFolder, DictionaryFile)) &&
           QFile::exists(inFolder(programFolder, AffixFile));
}

} // namespace SpellDictionary

SpellChecker::SpellChecker(const QString &programFolder) : programFolder_(programFolder) {
    // Without both files hunspell_ stays null: isValid is false, isKnown accepts every word, and
    // findNext and suggestions find nothing.
    if (!SpellDictionary::isAvailable(programFolder))
        return;
    hunspell_ = std::make_unique<Hunspell>(
        QFile::encodeName(inFolder(programFolder, SpellDictionary::AffixFile)).constData(),
        QFile::encodeName(inFolder(programFolder, SpellDictionary::DictionaryFile)).constData());
    QFile user(inFolder(programFolder, SpellDictionary::UserDictionaryFile));
    if (user.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // One word per line, read as UTF-8; blank lines are dropped, and each word is added with a
        // straight apostrophe, as lookUp spells it.
        for (const QByteArray &line : user.readAll().split('\n')) {
            const QString word = QString::fromUtf8(line).trimmed();
            if (!word.isEmpty())
                hunspell_->add(wordForLookUp(word).toStdString());
        }
    }
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::isValid() const {
    return hunspell_ != nullptr;
}

// The dictionary spells the apostrophe as "'".
QString SpellChecker::wordForLookUp(const QString &word) const {
    QString plain = word;
    return plain.replace(QChar(RightQuote), QLatin1Char('\''));
}

bool SpellChecker::lookUp(const QString &word) const {
    const QString plain = wordForLookUp(word);
    // Ignore All is checked before the cache and the dictionary, and its answer is not stored in
    // known_.
    if (ignored_.contains(plain))
        return true;
    const auto cached = known_.constFind(plain);
    if (cached != known_.constEnd())
        return *cached;
    // Hunspell is asked about each distinct word at most once per checker; repeats are answered
    // from known_.
    const bool known = hunspell_->spell(plain.toStdString());
    known_.insert(plain, known);
    return known;
}

bool SpellChecker::isKnown(const QString &word) const {
    return !hunspell_ || isSkipped(word) || lookUp(word);
}

QStringList SpellChecker::suggestions(const QString &word) const {
    QStringList found;
    if (!hunspell_)
        return found;
    // Hunspell returns straight apostrophes; for a word typed with the curly one they are turned
    // back, so the replacement matches the entry's typing.
    const bool curly = word.contains(QChar(RightQuote));
    for (const std::string &suggestion : hunspell_->suggest(wordForLookUp(word).toStdString())) {
        QString text = QString::fromStdString(suggestion);
        if (curly)
            text.replace(QLatin1Char('\''), QChar(RightQuote));
        found << text;
        if (found.size() == MaxSuggestions)
            break;
    }
    return found;
}

Misspelling SpellChecker::findNext(QTextDocument &document, int from) {
    if (!hunspell_)
        return {};
    QString text = document.toRawText();
    // Positions in the raw text are used directly as document positions.
    int position = std::clamp(from, 0, int(text.size()));
    // Example: from 2 in "word next" moves past "rd" and the space, so the scan resumes at "next".
    while (position > 0 && position < text.size() && isWordCharacter(text[position - 1]))
        ++position; // a check that starts inside a word starts after it
    while (position < text.size()) {
        if (!isWordCharacter(text[position])) {
            ++position;
            continue;
        }
        const int end = wordEnd(text, position);
        const QString word = text.mid(position, end - position);
        if (isSkipped(word) || lookUp(word) || isInAddress(text, position, end)) {
            position = end;
            continue;
        }
        Misspelling found{position, end - position, word, {}, 0};
        // A word chosen for Change All is replaced without stopping; the local text gets the same
        // edit so that later positions keep matching the document.
        const auto replacement = changeAll_.constFind(wordForLookUp(word));
        if (replacement != changeAll_.constEnd()) {
            position = change(document, found, *replacement);
            text.replace(found.position, found.length, *replacement);
            continue;
        }
        found.context = contextOf(document, found.position, found.length, &found.contextStart);
        return found;
    }
    return {};
}

int SpellChecker::change(QTextDocument &document, const Misspelling &misspelling,
                         const QString &replacement) {
    QTextCursor cursor(&document);
    cursor.setPosition(misspelling.position);
    cursor.setPosition(misspelling.end(), QTextCursor::KeepAnchor);
    // The selection must still read as the found word, or nothing is changed and the scan goes on
    // after it.
    if (cursor.selectedText() != misspelling.word)
        return misspelling.end(); // the text changed meanwhile: leave it alone
    QTextCursor first(&document);
    // A cursor reports the format of the character before it, so position + 1 gives the word's
    // first character; inserting with that format keeps its font, style and colour.
    first.setPosition(misspelling.position + 1);
    cursor.insertText(replacement, first.charFormat());
    // Example: a 4-character word at 10 replaced by 6 characters returns 16, so the replacement
    // itself is not checked again.
    return misspelling.position + int(replacement.size());
}

int SpellChecker::changeAll(QTextDocument &document, const Misspelling &misspelling,
                            const QString &replacement) {
    // Keyed by the straight-apostrophe form, so later occurrences typed either way are changed.
    changeAll_.insert(wordForLookUp(misspelling.word), replacement);
    return change(document, misspelling, replacement);
}

void SpellChecker::ignoreAll(const QString &word) {
    ignored_.insert(wordForLookUp(word));
}

bool SpellChecker::addWord(const QString &word) {
    const QString plain = wordForLookUp(word.trimmed());
    if (plain.isEmpty())
        return false;
    QFile user(inFolder(programFolder_, SpellDictionary::UserDictionaryFile));
    QByteArray words;
    // The contents are read only to see whether the last line lacks its newline; if so, a line
    // break is written before the new word.
    if (user.open(QIODevice::ReadOnly))
        words = user.readAll();
    user.close();
    if (!user.open(QIODevice::Append))
        return false;
    const bool needsNewLine = !words.isEmpty() && !words.endsWith('\n');
    const QByteArray line = (needsNewLine ? "\n" : "") + plain.toUtf8() + '\n';
    if (user.write(line) != line.size())
        return false;
    // known_ may already hold false for this word from the lookup that found it, so it is set to
    // true here as well.
    if (hunspell_)
        hunspell_->add(plain.toStdString());
    known_.insert(plain, true);
    return true;
}
