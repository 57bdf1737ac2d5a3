#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <stdexcept>

// A settings value that cannot be used, such as a malformed window position.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// The program's INI file, read into memory once; every read and write goes to that copy, and
// the file on disk changes only when writeFile() is called. Sections and keys compare without
// regard to letter case, as in Windows INI files; booleans are kept as 1 or 0.
class Settings {
public:
    // Reads the file when it exists; a missing file is an empty one. A file larger than any
    // settings file of ours is not read: the settings start as defaults, and the file is kept
    // as it is (writeFile leaves it alone).
    explicit Settings(const QString &filePath);
    static constexpr qint64 MaxFileSize = 1024 * 1024;
    // Why the file was not read, for the user; empty when it was.
    QString refusal() const { return refusal_; }

    // Where the program keeps its settings: Haltrin.INI in the program folder.
    static QString pathIn(const QString &programFolder);
    QString filePath() const { return path_; }

    QStringList sections() const;
    bool hasSection(const QString &section) const;
    QStringList keys(const QString &section) const;

    QString readString(const QString &section, const QString &key,
                       const QString &fallback = {}) const;
    int readInteger(const QString &section, const QString &key, int fallback) const;
    bool readBool(const QString &section, const QString &key, bool fallback) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

    // Puts the copy in memory on disk; throws SettingsError when the file cannot be written.
    // Does nothing when the file was refused.
    void writeFile() const;

    bool showTips() const {
        return readBool(QStringLiteral("Tips"), QStringLiteral("ShowTips"), true);
    }
    void setShowTips(bool show) {
        writeBool(QStringLiteral("Tips"), QStringLiteral("ShowTips"), show);
    }
    bool wizardRan() const {
        return readBool(QStringLiteral("Wizard"), QStringLiteral("WizardRan"), false);
    }
    void setWizardRan(bool ran) {
        writeBool(QStringLiteral("Wizard"), QStringLiteral("WizardRan"), ran);
    }

    // Turns every old "NormalPos=left,top,width,height" section into Left, Top, Width and Height
    // keys (dropping the section's other keys) and writes the file when any was converted.
    // Throws SettingsError at the first value that is not four whole numbers.
    void convertNormalPositions();

private:
    using Entry = QPair<QString, QString>;
    // The entries in file order, found by name through an index of their folded names, so that
    // reading a file of many keys takes time in step with its size.
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> positions;
        qsizetype indexOf(const QString &key) const;
        void set(const QString &key, const QString &value);
        void remove(const QString &key);
    };

    void read();
    const Section *find(const QString &section) const;
    Section &findOrAdd(const QString &section);

    QString path_;
    QString refusal_;
    QList<Section> sections_;
    QHash<QString, qsizetype> sectionPositions_;
};
