#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;
class QTextDocument;

// Our copy of the system's English dictionary in the program folder ("English.DCT" with
// "English.AFF" beside it) and the user's own words ("USERDCT.TXT").
namespace SpellDictionary {

inline const char *const DictionaryFile = "English.DCT";
inline const char *const AffixFile = "English.AFF";
inline const char *const UserDictionaryFile = "USERDCT.TXT";
inline const char *const SystemFolder = "/usr/share/hunspell";

// Copies the system's en_US dictionary into the program folder when the folder lacks it, as the
// program does at start. Returns whether the folder then has a dictionary to check with.
bool install(const QString &programFolder, const QString &systemFolder = SystemFolder);

// Whether the program folder has a dictionary; without one, Spell says "Dictionary not found".
bool isAvailable(const QString &programFolder);

} // namespace SpellDictionary

// A word the dictionary does not know, found in a document.
struct Misspelling {
    int position = -1; // in the document
    int length = 0;
    QString word;
    QString context;      // the text around the word, for showing it in the spell dialog
    int contextStart = 0; // where the word starts in the context
    bool isNull() const { return position < 0; }
    int end() const { return position + length; }
};

// Spell checking of a journal entry as a word processor does it: words with apostrophes (' and
// ’) are one word, capitals at the start of a sentence and words in capitals pass, numbers and
// words with digits and internet addresses are skipped. One checker serves one check of the
// spell dialog: Ignore All and Change All last as long as it does; words added go to the user
// dictionary for good. Changing a word keeps its character formatting.
class SpellChecker {
public:
    static constexpr int MaxSuggestions = 10;

    explicit SpellChecker(const QString &programFolder);
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    bool isValid() const;
    bool isKnown(const QString &word) const;
    QStringList suggestions(const QString &word) const;

    // The next word from the position on that is neither known nor ignored; words chosen for
    // Change All are changed on the way. Null at the end of the document.
    Misspelling findNext(QTextDocument &document, int from);

    // Changes the word in the document and returns the position after the new text.
    int change(QTextDocument &document, const Misspelling &misspelling, const QString &replacement);
    // The same, and every later occurrence of the word as the check comes to it.
    int changeAll(QTextDocument &document, const Misspelling &misspelling,
                  const QString &replacement);
    void ignoreAll(const QString &word);
    // Appends the word to the user dictionary; false when the file cannot be written.
    bool addWord(const QString &word);

private:
    bool lookUp(const QString &word) const;
    QString wordForLookUp(const QString &word) const;

    QString programFolder_;
    std::unique_ptr<Hunspell> hunspell_;
    QSet<QString> ignored_;
    QHash<QString, QString> changeAll_;
    mutable QHash<QString, bool> known_; // the answers so far: entries repeat their words
};
