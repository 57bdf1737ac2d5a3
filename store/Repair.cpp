#include "store/Repair.h"

#include "store/Database.h"
#include "store/Salvage.h"
#include "store/Schema.h"
#include "store/Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Errors that say nothing about the file's contents: a repair reports them and changes nothing.
bool cannotWrite(const StoreError &error) {
    return error.kind() == StoreErrorKind::ReadOnly || error.kind() == StoreErrorKind::DiskFull ||
           error.kind() == StoreErrorKind::Locked;
}

// The file's own check; empty when it is sound. Opening it for writing first rolls back what a
// program that was stopped in the middle of a transaction left behind.
QString problemOf(const QString &path) {
    try {
        Database db(path);
        db.open();
        Statement check = db.prepare(QStringLiteral("PRAGMA integrity_check"));
        QStringList problems;
        while (check.step())
            problems << check.column(0).toString();
        if (problems == QStringList{QStringLiteral("ok")})
            return Schema::staleStamps(db);
        return problems.mid(0, 3).join(QStringLiteral("; "));
    } catch (const StoreError &error) {
        if (cannotWrite(error))
            throw;
        return error.message();
    }
}

// A sound file keeps its indexes: the check found each of them matching its table and every
// unique index unique. Its missing tables are made as a start makes them, before the recount
// reads them.
void mendInPlace(const QString &path, RepairReport &report) {
    Database db(path);
    db.open();
    report.tablesMade = Schema::bringUpToDate(db);
    report.recount = recountUsage(db);
}

// Where the rows of a damaged file are read from. The sources are tried in order, each for the
// tables that the ones before could not read whole.
class RowSource {
public:
    virtual ~RowSource() = default;
    // Adds the rows it can read (a row already there stays); true when it read the whole table.
    virtual bool read(const TableDef &def, PageSalvage::Rows &rows) = 0;
    // The highest auto number the file has handed out for the table, as far as it can be read.
    virtual qint64 sequence(const QString &table) = 0;
};

// The engine reading the file by each table's row numbers, stepping over damaged stretches.
class EngineSource : public RowSource {
public:
    EngineSource(const QString &path, Database::Mode mode) : db_(path) {
        try {
            db_.open(mode);
        } catch (const StoreError &) { // nothing at all can be read this way
        }
    }

    bool read(const TableDef &def, PageSalvage::Rows &rows) override {
        try {
            if (!db_.isOpen() || !db_.tableExists(def.name))
                return false;
            const QStringList present = db_.columnNames(def.name);
            QStringList columns;
            QList<int> positions;
            for (int i = 0; i < def.fields.size(); ++i) {
                if (!present.contains(def.fields[i].name, Qt::CaseInsensitive))
                    continue;
                columns << QStringLiteral("\"%1\"").arg(def.fields[i].name);
                positions << i;
            }
            const QString sql =
                QStringLiteral("SELECT rowid,%1 FROM \"%2\" WHERE rowid>? ORDER BY rowid")
                    .arg(columns.join(','), def.name);
            qint64 last = std::numeric_limits<qint64>::min();
            bool whole = true;
            while (!readFrom(sql, def, positions, last, rows)) {
                whole = false;
                if (!skipDamage(def.name, last))
                    break;
            }
            return whole;
        } catch (const StoreError &) {
            return false;
        }
    }

    qint64 sequence(const QString &table) override {
        try {
            Statement old =
                db_.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"));
            old.bind(1, table);
            return old.step() ? old.columnInt64(0) : 0;
        } catch (const StoreError &) {
            return 0;
        }
    }

private:
    // Reads rows after `last` until the end (true) or until a damaged page stops the walk.
    bool readFrom(const QString &sql, const TableDef &def, const QList<int> &positions,
                  qint64 &last, PageSalvage::Rows &rows) {
        try {
            Statement query = db_.prepare(sql);
            query.bind(1, last);
            while (query.step()) {
                last = query.columnInt64(0);
                QVariantList values(def.fields.size());
                for (int i = 0; i < positions.size(); ++i)
                    values[positions[i]] = query.column(i + 1);
                if (!rows.contains(last))
                    rows.insert(last, values);
            }
            return true;
        } catch (const StoreError &) {
            return false;
        }
    }

    // Looks past a damaged stretch for the next row that can be read; false when there is none.
    bool skipDamage(const QString &table, qint64 &last) {
        const QString probe =
            QStringLiteral("SELECT rowid FROM \"%1\" WHERE rowid>? ORDER BY rowid LIMIT 1")
                .arg(table);
        for (qint64 gap = 1; gap > 0 && gap < (qint64(1) << 40); gap *= 2) {
            try {
                Statement next = db_.prepare(probe);
                next.bind(1, last + gap);
                if (!next.step())
                    return false;
                last = next.columnInt64(0) - 1;
                return true;
            } catch (const StoreError &) {
            }
        }
        return false;
    }

    Database db_;
};

// Our own walk over the file's pages, for what the engine cannot read at all.
class PageSource : public RowSource {
public:
    explicit PageSource(const QByteArray &file) : salvage_(file) {}

    bool read(const TableDef &def, PageSalvage::Rows &rows) override {
        const PageSalvage::Rows found = salvage_.rowsOf(def.name);
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            if (!rows.contains(it.key()))
                rows.insert(it.key(), it.value());
        return false; // whether rows were lost cannot be known from the pages
    }
    qint64 sequence(const QString &table) override { return salvage_.sequences().value(table); }

private:
    PageSalvage salvage_;
};

QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contents) == contents.size() && file.flush();
}

// Copies the rows into the fresh file; a row that breaks a unique index there is lost.
void writeRows(Database &to, const TableDef &def, const PageSalvage::Rows &rows,
               TableSalvage &saved, RepairReport &report) {
    QStringList columns;
    for (const FieldDef &field : def.fields)
        columns << QStringLiteral("\"%1\"").arg(field.name);
    const QString sql =
        QStringLiteral("INSERT INTO \"%1\" (rowid,%2) VALUES (?%3)")
            .arg(def.name, columns.join(','), QString(",?").repeated(columns.size()));
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        QVariantList values{it.key()};
        values << it.value();
        try {
            to.prepare(sql).bindAll(values).run();
            ++saved.rows;
        } catch (const StoreError &) {
            ++report.rowsLost;
        }
    }
}

// Auto numbers go on after the highest one ever handed out, as before the damage.
void keepCounter(Database &to, const TableDef &def, qint64 highest) {
    if (def.autoIncField().isEmpty())
        return;
    to.prepare(QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq,?) WHERE name=?"))
        .bindAll({highest, def.name})
        .run();
    to.prepare(QStringLiteral("INSERT INTO sqlite_sequence (name,seq) SELECT ?,? WHERE NOT "
                              "EXISTS (SELECT 1 FROM sqlite_sequence WHERE name=?)"))
        .bindAll({def.name, highest, def.name})
        .run();
}

// Reads every table of the damaged file as well as it can: the engine as the file is, the
// engine past a damaged schema, the engine on a copy with a rebuilt header, our own page walk.
void salvageInto(const QString &damaged, const QString &fresh, RepairReport &report) {
    QFile::remove(fresh);
    Database to(fresh);
    to.open();
    for (const QString &name : Schema::openOrder())
        Schema::createTable(to, Schema::table(name));

    std::vector<std::unique_ptr<RowSource>> sources;
    sources.push_back(std::make_unique<EngineSource>(damaged, Database::Mode::ReadOnly));
    sources.push_back(std::make_unique<EngineSource>(damaged, Database::Mode::Salvage));
    QByteArray file = contentsOf(damaged);
    const QString rebuilt = fresh + QStringLiteral("-header");
    if (const PageSalvage pages(file); !pages.headerSound()) {
        file = pages.withSoundHeader();
        if (!file.isEmpty() && writeFile(rebuilt, file))
            sources.push_back(std::make_unique<EngineSource>(rebuilt, Database::Mode::Salvage));
    }
    sources.push_back(std::make_unique<PageSource>(file));

    Transaction transaction(to);
    for (const QString &name : Schema::openOrder()) {
        const TableDef &def = Schema::table(name);
        PageSalvage::Rows rows;
        TableSalvage saved{name};
        qint64 highest = 0;
        for (const auto &source : sources) {
            highest = std::max(highest, source->sequence(name));
            saved.whole = source->read(def, rows);
            if (saved.whole)
                break;
        }
        writeRows(to, def, rows, saved, report);
        keepCounter(to, def, highest);
        report.rowsSaved += saved.rows;
        report.tables << saved;
    }
    transaction.commit();
    report.recount = recountUsage(to);
    sources.clear();
    QFile::remove(rebuilt); // our own copy, not the damaged file
}

// A name for the kept copy that no earlier repair has used.
QString unusedKeepName(const QString &path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString base = path + QStringLiteral(".damaged-") + stamp;
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + "-journal"); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

void syncFolderOf(const QString &path) {
    const int folder = ::open(QFileInfo(path).absolutePath().toLocal8Bit().constData(), O_RDONLY);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

// The damaged file is kept under a second name (a hard link, or a copy where the file system
// has none) before the fresh file is renamed over it in one step, so that at every moment the
// database file is there, damaged or repaired. A journal left beside it moves aside first, so
// that it is never played back onto the fresh file.
void replaceFile(const QString &path, const QString &fresh, RepairReport &report) {
    report.keptAs = unusedKeepName(path);
    const QByteArray keep = report.keptAs.toLocal8Bit();
    if (QFileInfo(path).isDir()) { // holds no records: it only moves out of the way
        if (!QDir().rename(path, report.keptAs))
            throw StoreError(StoreErrorKind::Engine,
                             QStringLiteral("Cannot move the folder '%1' aside").arg(path));
    } else if (::link(path.toLocal8Bit().constData(), keep.constData()) != 0 &&
               !QFile::copy(path, report.keptAs))
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("Cannot keep a copy of the damaged file '%1'").arg(path));
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QString from = path + QLatin1String(suffix);
        if (QFileInfo::exists(from) && !QFile::rename(from, report.keptAs + QLatin1String(suffix)))
            throw StoreError(StoreErrorKind::Engine,
                             QStringLiteral("Cannot move the damaged file '%1' aside").arg(from));
    }
    syncFolderOf(path);
    if (::rename(fresh.toLocal8Bit().constData(), path.toLocal8Bit().constData()) != 0)
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("Cannot put the repaired file in place of '%1'").arg(path));
    syncFolderOf(path);
}

} // namespace

QString RepairReport::summary() const {
    QString mended = recount.summary();
    if (!tablesMade.isEmpty())
        mended = QStringLiteral("Missing tables were made anew, empty: %1. %2")
                     .arg(tablesMade.join(QStringLiteral(", ")), mended)
                     .trimmed();
    if (!takenBackFrom.isEmpty())
        mended =
            QStringLiteral("The database file was missing; the records were taken from '%1'. %2")
                .arg(takenBackFrom, mended);
    if (!damaged)
        return QStringLiteral("The database file was checked: no damage found.") +
               (mended.isEmpty() ? QString() : QLatin1Char(' ') + mended);
    QString text = QStringLiteral("The database file was damaged (%1). %2 rows were saved into a "
                                  "fresh file")
                       .arg(problem)
                       .arg(rowsSaved);
    if (rowsLost > 0)
        text += QStringLiteral(", %1 could not be saved").arg(rowsLost);
    QStringList tableCounts;
    for (const TableSalvage &table : tables)
        tableCounts << QStringLiteral("%1 %2%3")
                           .arg(table.table)
                           .arg(table.rows)
                           .arg(table.whole ? QString()
                                            : QStringLiteral(" (some rows may be missing)"));
    text += QStringLiteral(" (%1)").arg(tableCounts.join(QStringLiteral(", ")));
    text += QStringLiteral("; the damaged file was kept as '%1'.").arg(keptAs);
    return mended.isEmpty() ? text : text + QLatin1Char(' ') + mended;
}

QStringList keptCopiesOf(const QString &path) {
    const QFileInfo file(path);
    QStringList copies;
    const QFileInfoList entries =
        QDir(file.path())
            .entryInfoList({file.fileName() + QStringLiteral(".damaged-*"),
                            file.fileName() + QStringLiteral(".repairing")},
                           QDir::Files, QDir::Time);
    const QRegularExpression journal(QStringLiteral("-(journal|wal|shm)$"));
    for (const QFileInfo &entry : entries)
        if (!journal.match(entry.fileName()).hasMatch())
            copies << entry.absoluteFilePath();
    return copies;
}

void requireNoHiddenRecords(const QString &path) {
    if (QFileInfo::exists(path))
        return;
    const QStringList copies = keptCopiesOf(path);
    if (copies.isEmpty())
        return;
    throw StoreError(
        StoreErrorKind::Corrupt,
        QStringLiteral("There is no database file in the data folder '%1', but a copy that a "
                       "repair kept is there ('%2'). Start Haltrin with --repair to take the "
                       "records back from it, or move the copy out of the folder to begin an "
                       "empty record book.")
            .arg(QFileInfo(path).absolutePath(), QFileInfo(copies.first()).fileName()));
}

RepairReport repairDatabaseFile(const QString &path) {
    RepairReport report;
    if (!QFileInfo::exists(path)) {
        const QStringList copies = keptCopiesOf(path);
        if (copies.isEmpty() || !QFile::copy(copies.first(), path))
            return report;
        report.takenBackFrom = copies.first();
    }
    report.problem = problemOf(path);
    if (report.problem.isEmpty()) {
        mendInPlace(path, report);
        return report;
    }
    report.damaged = true;
    const QString fresh = path + QStringLiteral(".repairing");
    try {
        salvageInto(path, fresh, report);
    } catch (const StoreError &error) { // the fresh file is ours and goes; the old one stays
        for (const char *suffix : {"", "-journal", "-header"})
            QFile::remove(fresh + QLatin1String(suffix));
        if (cannotWrite(error))
            throw;
        throw StoreError(error.kind(),
                         QStringLiteral("Cannot write the repaired file into the data folder "
                                        "'%1' (%2); the database file was left as it is.")
                             .arg(QFileInfo(path).absolutePath(), error.message()));
    }
    replaceFile(path, fresh, report);
    return report;
}
