#include "store/Repair.h"

#include "store/Database.h"
#include "store/Schema.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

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
            return {};
        return problems.mid(0, 3).join(QStringLiteral("; "));
    } catch (const StoreError &error) {
        return error.message();
    }
}

// Rebuilding the indexes of a sound file; it fails only when the rows break a unique index.
bool reindexed(const QString &path) {
    try {
        Database db(path);
        db.open();
        db.exec(QStringLiteral("REINDEX"));
        return true;
    } catch (const StoreError &) {
        return false;
    }
}

class Salvage {
public:
    Salvage(Database &from, Database &to, RepairReport &report)
        : from_(from), to_(to), report_(report) {}

    void copyTable(const TableDef &def) {
        QStringList columns;
        const QStringList present = from_.columnNames(def.name);
        for (const FieldDef &field : def.fields)
            if (present.contains(field.name, Qt::CaseInsensitive))
                columns << QStringLiteral("\"%1\"").arg(field.name);
        if (columns.isEmpty())
            return;
        const QString read =
            QStringLiteral("SELECT rowid,%1 FROM \"%2\" WHERE rowid>? ORDER BY rowid")
                .arg(columns.join(','), def.name);
        const QString write =
            QStringLiteral("INSERT INTO \"%1\" (rowid,%2) VALUES (?%3)")
                .arg(def.name, columns.join(','), QString(",?").repeated(columns.size()));
        qint64 last = std::numeric_limits<qint64>::min();
        while (copyFrom(read, write, last) && skipDamage(def.name, last)) {
        }
        keepCounter(def);
    }

private:
    // Copies rows after `last` until the end (true) or until a damaged page stops the walk.
    bool copyFrom(const QString &read, const QString &write, qint64 &last) {
        try {
            Statement rows = from_.prepare(read);
            rows.bind(1, last);
            while (rows.step()) {
                last = rows.columnInt64(0);
                QVariantList values;
                for (int i = 0; i < rows.columnCount(); ++i)
                    values << rows.column(i);
                store(write, values);
            }
            return false;
        } catch (const StoreError &) {
            return true;
        }
    }

    void store(const QString &write, const QVariantList &values) {
        try {
            to_.prepare(write).bindAll(values).run();
            ++report_.rowsSaved;
        } catch (const StoreError &) { // a row that breaks a unique index of the fresh table
            ++report_.rowsLost;
        }
    }

    // Looks past a damaged stretch for the next row that can be read; false when there is none.
    bool skipDamage(const QString &table, qint64 &last) {
        ++report_.rowsLost;
        const QString probe =
            QStringLiteral("SELECT rowid FROM \"%1\" WHERE rowid>? ORDER BY rowid LIMIT 1")
                .arg(table);
        for (qint64 gap = 1; gap > 0 && gap < (qint64(1) << 40); gap *= 2) {
            try {
                Statement next = from_.prepare(probe);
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

    // Auto numbers go on after the highest one ever handed out, as before the damage.
    void keepCounter(const TableDef &def) {
        if (def.autoIncField().isEmpty())
            return;
        qint64 highest = 0;
        try {
            Statement old =
                from_.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"));
            old.bind(1, def.name);
            if (old.step())
                highest = old.columnInt64(0);
        } catch (const StoreError &) {
        }
        to_.prepare(QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq,?) WHERE name=?"))
            .bindAll({highest, def.name})
            .run();
        to_.prepare(QStringLiteral("INSERT INTO sqlite_sequence (name,seq) SELECT ?,? WHERE NOT "
                                   "EXISTS (SELECT 1 FROM sqlite_sequence WHERE name=?)"))
            .bindAll({def.name, highest, def.name})
            .run();
    }

    Database &from_;
    Database &to_;
    RepairReport &report_;
};

QStringList tablesIn(Database &db) {
    try {
        QStringList names;
        for (const QString &name : Schema::closeOrder())
            if (db.tableExists(name))
                names << name;
        return names;
    } catch (const StoreError &) {
        return {};
    }
}

void salvageInto(const QString &damaged, const QString &fresh, RepairReport &report) {
    QFile::remove(fresh);
    Database to(fresh);
    to.open();
    for (const QString &name : Schema::openOrder())
        Schema::createTable(to, Schema::table(name));
    Database from(damaged);
    try {
        from.open(Database::Mode::ReadOnly);
    } catch (const StoreError &) {
        return; // nothing at all can be read
    }
    to.startTransaction();
    Salvage salvage(from, to, report);
    for (const QString &name : tablesIn(from))
        salvage.copyTable(Schema::table(name));
    to.commit();
}

// The damaged file moves aside with its journal, so that the journal is never played back
// onto the fresh file.
void replaceFile(const QString &path, const QString &fresh, RepairReport &report) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    report.keptAs = path + QStringLiteral(".damaged-") + stamp;
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString from = path + QLatin1String(suffix);
        if (QFile::exists(from) && !QFile::rename(from, report.keptAs + QLatin1String(suffix)))
            throw StoreError(StoreErrorKind::Engine,
                             QStringLiteral("Cannot move the damaged file '%1' aside").arg(from));
    }
    if (!QFile::rename(fresh, path))
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("Cannot put the repaired file in place of '%1'").arg(path));
}

} // namespace

QString RepairReport::summary() const {
    if (!damaged)
        return QStringLiteral("The database file was checked: no damage found, indexes rebuilt.");
    QString text = QStringLiteral("The database file was damaged (%1). %2 rows were saved into a "
                                  "fresh file")
                       .arg(problem)
                       .arg(rowsSaved);
    if (rowsLost > 0)
        text += QStringLiteral(", %1 could not be saved").arg(rowsLost);
    return text + QStringLiteral("; the damaged file was kept as '%1'.").arg(keptAs);
}

RepairReport repairDatabaseFile(const QString &path) {
    RepairReport report;
    if (!QFileInfo::exists(path))
        return report;
    report.problem = problemOf(path);
    if (report.problem.isEmpty() && reindexed(path))
        return report;
    if (report.problem.isEmpty())
        report.problem = QStringLiteral("rows break a unique index");
    report.damaged = true;
    const QString fresh = path + QStringLiteral(".repairing");
    salvageInto(path, fresh, report);
    replaceFile(path, fresh, report);
    return report;
}
