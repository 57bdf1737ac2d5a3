/*
 * Holds an INI file in memory as an ordered list of sections, each an ordered list of key and
 * value pairs. Each list has a hash beside it that maps case-folded names to list positions. The
 * constructor calls read() once. After that every read and write works on memory, and only
 * writeFile() puts the copy back on disk. Any removal rebuilds the matching hash with positionsOf,
 * because the items after it shift down by one.
 */
#include "base/Settings.h"

#include "base/StringRes.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Sections and keys compare without regard to letter case.
QString folded(const QString &name) {
    // "Tips", "TIPS" and "tips" all fold to one name and so find one section.
    return name.toCaseFolded();
}

// Where each item is, by its folded name.
template <class Item, class Name>
QHash<QString, qsizetype> positionsOf(const QList<Item> &items, Name nameOf) {
    // The callers' lists never hold two names that fold alike, because set and findOrAdd look
    // before adding, so each folded name maps to one index.
    QHash<QString, qsizetype> positions;
    for (qsizetype i = 0; i < items.size(); ++i)
        positions.insert(folded(nameOf(items[i])), i);
    return positions;
}

// "l,t,w,h" as four integers; empty when the text is not exactly that.
QList<int> windowPosition(const QString &text) {
    // Splits on commas only: "10, 20, 800, 600" trims to four numbers. "10,20,800" is refused for
    // its count, and "10,20,x,600" is refused at the x.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return {};
    QList<int> numbers;
    for (const QString &part : parts) {
        bool ok = false;
        numbers << part.trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    return numbers;
}

} // namespace

Settings::Settings(const QString &filePath) : path_(filePath) {
    read();
}

QString Settings::pathIn(const QString &programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("Haltrin.INI"));
}

void Settings::read() {
    QFile file(path_);
    // A missing or unopenable file leaves no sections, so every read gives its fallback.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // A file over MaxFileSize (1 MiB) sets refusal_ and reads nothing, and writeFile then leaves
    // that file untouched.
    if (file.size() > MaxFileSize) {
        refusal_ = StringRes::settingsTooLarge(QDir::toNativeSeparators(path_), file.size());
        return;
    }
    QTextStream in(&file);
    Section *current = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // A repeated header continues the earlier section, which keeps the spelling first met.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &findOrAdd(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines before the first header, ';' comments and lines with nothing before '=' are
        // skipped and not stored, so writeFile drops them. "a=b=c" splits at the first '=' into
        // key a and value "b=c".
        if (!current || equals <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        current->set(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
}

void Settings::writeFile() const {
    if (!refusal_.isEmpty())
        return;
    // QSaveFile replaces the file only on commit, so a failed write leaves the old file whole and
    // ends in SettingsError below.
    QSaveFile file(path_);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&file);
        for (const Section &section : sections_) {
            out << '[' << section.name << "]\n";
            for (const Entry &entry : section.entries)
                out << entry.first << '=' << entry.second << '\n';
            out << '\n';
        }
        out.flush();
        if (file.commit())
            return;
    }
    throw SettingsError(StringRes::settingsNotWritten(QDir::toNativeSeparators(path_)));
}

qsizetype Settings::Section::indexOf(const QString &key) const {
    return positions.value(folded(key), -1);
}

// A key met twice keeps its first position and spelling but takes the later value: "Left=1" then
// "left=2" stores Left=2.
void Settings::Section::set(const QString &key, const QString &value) {
    const qsizetype at = indexOf(key);
    if (at >= 0) {
        entries[at].second = value;
        return;
    }
    positions.insert(folded(key), entries.size());
    entries.append({key, value});
}

void Settings::Section::remove(const QString &key) {
    const qsizetype at = indexOf(key);
    if (at < 0)
        return;
    entries.removeAt(at);
    // Entries after the removed one moved down a place, so the index is rebuilt from the list.
    positions = positionsOf(entries, [](const Entry &entry) { return entry.first; });
}

const Settings::Section *Settings::find(const QString &section) const {
    const qsizetype at = sectionPositions_.value(folded(section), -1);
    return at < 0 ? nullptr : &sections_[at];
}

// The reference points into sections_ and holds only until sections_ changes. read() replaces its
// pointer at each header.
Settings::Section &Settings::findOrAdd(const QString &section) {
    const QString name = folded(section);
    if (!sectionPositions_.contains(name)) {
        sectionPositions_.insert(name, sections_.size());
        sections_.append({section, {}, {}});
    }
    return sections_[sectionPositions_.value(name)];
}

QStringList Settings::sections() const {
    QStringList names;
    for (const Section &section : sections_)
        names << section.name;
    return names;
}

bool Settings::hasSection(const QString &section) const {
    return find(section) != nullptr;
}

QStringList Settings::keys(const QString &section) const {
    QStringList names;
    if (const Section *found = find(section))
        for (const Entry &entry : found->entries)
            names << entry.first;
    return names;
}

QString Settings::readString(const QString &section, const QString &key,
                             const QString &fallback) const {
    const Section *found = find(section);
    const qsizetype at = found ? found->indexOf(key) : -1;
    return at < 0 ? fallback : found->entries[at].second;
}

int Settings::readInteger(const QString &section, const QString &key, int fallback) const {
    bool ok = false;
    // An absent key reads as the empty string, which fails toInt and gives the fallback.
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : fallback;
}

// Any whole number other than 0 is true. "yes" is no number and gives the fallback.
bool Settings::readBool(const QString &section, const QString &key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void Settings::writeString(const QString &section, const QString &key, const QString &value) {
    findOrAdd(section).set(key, value);
}

void Settings::writeInteger(const QString &section, const QString &key, int value) {
    writeString(section, key, QString::number(value));
}

void Settings::writeBool(const QString &section, const QString &key, bool value) {
    writeInteger(section, key, value ? 1 : 0);
}

void Settings::deleteKey(const QString &section, const QString &key) {
    const qsizetype at = sectionPositions_.value(folded(section), -1);
    if (at >= 0)
        sections_[at].remove(key);
}

void Settings::eraseSection(const QString &section) {
    const qsizetype at = sectionPositions_.value(folded(section), -1);
    if (at < 0)
        return;
    sections_.removeAt(at);
    // Later sections shifted down, so their positions are rebuilt.
    sectionPositions_ = positionsOf(sections_, [](const Section &kept) { return kept.name; });
}

void Settings::convertNormalPositions() {
    static const QString NormalPos = QStringLiteral("NormalPos");
    static const QStringList Keys{QStringLiteral("Left"), QStringLiteral("Top"),
                                  QStringLiteral("Width"), QStringLiteral("Height")};
    bool converted = false;
    // Loops over a copy of the names, so erasing and re-adding sections inside the loop is
    // allowed. The rebuilt section moves to the end of the file. "10,20,800,600" becomes Left=10,
    // Top=20, Width=800 and Height=600.
    for (const QString &section : sections()) {
        const QString value = readString(section, NormalPos);
        if (value.isEmpty())
            continue;
        const QList<int> position = windowPosition(value);
        if (position.isEmpty())
            throw SettingsError(StringRes::badWindowPosition(value, section));
        eraseSection(section);
        for (qsizetype i = 0; i < Keys.size(); ++i)
            writeInteger(section, Keys[i], position[i]);
        converted = true;
    }
    if (converted)
        writeFile();
}
