#include "store/Recount.h"

#include "store/Database.h"
#include "store/Transaction.h"
#include "store/Usage.h"

namespace {

// References to rows that do not exist, which a recount cannot mend.
const struct {
    const char *what, *sql;
} Dangling[] = {
    {"show dates of a user that no longer exists",
     "SELECT count(*) FROM UserShows WHERE UserNum NOT IN (SELECT UserNum FROM Users)"},
    {"class results of a user that no longer exists",
     "SELECT count(*) FROM Results WHERE UserNum NOT IN (SELECT UserNum FROM Users)"},
    {"show dates of a show that no longer exists",
     "SELECT count(*) FROM UserShows WHERE ShowNum NOT IN (SELECT ShowNum FROM Shows)"},
    {"class results of a class that no longer exists",
     "SELECT count(*) FROM Results WHERE ClassNum IS NOT NULL AND ClassNum NOT IN "
     "(SELECT ClassNum FROM Classes)"},
    {"class results of a horse that no longer exists",
     "SELECT count(*) FROM Results WHERE HorseNum IS NOT NULL AND HorseNum NOT IN "
     "(SELECT HorseNum FROM Horses)"},
};

qint64 countOf(Database &db, const QString &sql) {
    Statement query = db.prepare(sql);
    return query.step() ? query.columnInt64(0) : 0;
}

// One show date per user and date that has class results but no show date, taken from the
// first of its results.
int restoreShowDates(Database &db) {
    const QString missing = QStringLiteral(
        "FROM Results r WHERE NOT EXISTS (SELECT 1 FROM UserShows s WHERE "
        "s.UserNum = r.UserNum AND s.Date = r.Date) AND r.AutoInc = (SELECT "
        "min(AutoInc) FROM Results f WHERE f.UserNum = r.UserNum AND f.Date = r.Date)");
    const int restored = int(countOf(db, QStringLiteral("SELECT count(*) ") + missing));
    db.exec(QStringLiteral("INSERT INTO UserShows (UserNum, Date, ShowNum, JudgeNum, "
                           "PointSystemNum) SELECT r.UserNum, r.Date, r.ShowNum, r.JudgeNum, "
                           "r.PointSystemNum ") +
            missing);
    return restored;
}

// The numbers by which show dates and classes use the list, one row per use.
QString usesOf(SharedList list) {
    QStringList uses;
    for (const auto &[table, counted] :
         {std::pair{"UserShows", &showDateCounts()}, std::pair{"Results", &classCounts()}})
        for (const CountedField &field : *counted)
            if (field.list == list)
                uses << QStringLiteral("SELECT %1 n FROM %2")
                            .arg(QLatin1String(field.field), QLatin1String(table));
    return uses.join(QStringLiteral(" UNION ALL "));
}

// Each list's uses are counted once, grouped by number, before the list's rows are compared.
int setCounters(Database &db) {
    int set = 0;
    for (SharedList shared : {SharedList::Shows, SharedList::Classes, SharedList::Horses,
                              SharedList::Judges, SharedList::PointSystems}) {
        const QString uses =
            QStringLiteral("WITH uses(n, c) AS MATERIALIZED (SELECT n, count(*) FROM (%1) GROUP "
                           "BY n) ")
                .arg(usesOf(shared));
        const QString list = QLatin1String(listTable(shared));
        const QString count = QStringLiteral("ifnull((SELECT c FROM uses WHERE n = %1.%2), 0)")
                                  .arg(list, QLatin1String(listNumberField(shared)));
        const QString differs = QStringLiteral("ifnull(UsedNum, -1) <> %1").arg(count);
        set += int(countOf(
            db, uses + QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(list, differs)));
        db.exec(uses +
                QStringLiteral("UPDATE %1 SET UsedNum = %2 WHERE %3").arg(list, count, differs));
    }
    return set;
}

} // namespace

QString RecountReport::summary() const {
    QStringList parts;
    if (showDatesRestored > 0)
        parts << QStringLiteral("%1 show dates were put back for their class results")
                     .arg(showDatesRestored);
    if (countersSet > 0)
        parts << QStringLiteral("%1 usage counts were set to the rows that use them")
                     .arg(countersSet);
    for (const QString &problem : unmended)
        parts << problem;
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

RecountReport recountUsage(Database &db) {
    RecountReport report;
    Transaction transaction(db);
    report.showDatesRestored = restoreShowDates(db);
    report.countersSet = setCounters(db);
    for (const auto &dangling : Dangling)
        if (const qint64 rows = countOf(db, QLatin1String(dangling.sql)); rows > 0)
            report.unmended << QStringLiteral("%1 %2").arg(rows).arg(QLatin1String(dangling.what));
    transaction.commit();
    return report;
}
