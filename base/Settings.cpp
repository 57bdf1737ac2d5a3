#include "base/Settings.h"

#include "base/StringRes.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

bool sameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "l,t,w,h" as four integers; empty when the text is not exactly that.
QList<int> windowPosition(const QString &text) {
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
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    Section *current = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &findOrAdd(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!current || equals <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        const qsizetype at = indexOf(current->entries, key);
        if (at < 0)
            current->entries.append({key, value});
        else
            current->entries[at].second = value;
    }
}

void Settings::writeFile() const {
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

qsizetype Settings::indexOf(const QList<Entry> &entries, const QString &key) {
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (sameName(entries[i].first, key))
            return i;
    return -1;
}

const Settings::Section *Settings::find(const QString &section) const {
    for (const Section &candidate : sections_)
        if (sameName(candidate.name, section))
            return &candidate;
    return nullptr;
}

Settings::Section &Settings::findOrAdd(const QString &section) {
    for (Section &candidate : sections_)
        if (sameName(candidate.name, section))
            return candidate;
    sections_.append({section, {}});
    return sections_.last();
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
    if (!found)
        return fallback;
    const qsizetype at = indexOf(found->entries, key);
    return at < 0 ? fallback : found->entries[at].second;
}

int Settings::readInteger(const QString &section, const QString &key, int fallback) const {
    bool ok = false;
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : fallback;
}

bool Settings::readBool(const QString &section, const QString &key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void Settings::writeString(const QString &section, const QString &key, const QString &value) {
    QList<Entry> &entries = findOrAdd(section).entries;
    const qsizetype at = indexOf(entries, key);
    if (at < 0)
        entries.append({key, value});
    else
        entries[at].second = value;
}

void Settings::writeInteger(const QString &section, const QString &key, int value) {
    writeString(section, key, QString::number(value));
}

void Settings::writeBool(const QString &section, const QString &key, bool value) {
    writeInteger(section, key, value ? 1 : 0);
}

void Settings::deleteKey(const QString &section, const QString &key) {
    for (Section &candidate : sections_) {
        if (!sameName(candidate.name, section))
            continue;
        const qsizetype at = indexOf(candidate.entries, key);
        if (at >= 0)
            candidate.entries.removeAt(at);
    }
}

void Settings::eraseSection(const QString &section) {
    sections_.removeIf([&](const Section &candidate) { return sameName(candidate.name, section); });
}

void Settings::convertNormalPositions() {
    static const QString NormalPos = QStringLiteral("NormalPos");
    static const QStringList Keys{QStringLiteral("Left"), QStringLiteral("Top"),
                                  QStringLiteral("Width"), QStringLiteral("Height")};
    bool converted = false;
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
