#include "store/Recount.h"

#include "store/Database.h"

namespace {

// Each shared list with the rows that count as its uses.
const struct {
    const char *list, *number, *uses;
} Counted[] = {
    {"Shows", "ShowNum", "SELECT ShowNum n FROM UserShows"},
    {"Classes", "ClassNum", "SELECT ClassNum n FROM Results"},
    {"Horses", "HorseNum", "SELECT HorseNum n FROM Results"},
    {"Judges", "JudgeNum",
     "SELECT JudgeNum n FROM UserShows UNION ALL SELECT JudgeNum FROM Results"},
    {"PointSystems", "PointSystemNum",
     "SELECT PointSystemNum n FROM UserShows UNION ALL SELECT PointSystemNum FROM Results"},
};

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

// Each list's uses are counted once, grouped by number, before the list's rows are compared.
int setCounters(Database &db) {
    int set = 0;
    for (const auto &counted : Counted) {
        const QString uses =
            QStringLiteral("WITH uses(n, c) AS MATERIALIZED (SELECT n, count(*) FROM (%1) GROUP "
                           "BY n) ")
                .arg(QLatin1String(counted.uses));
        const QString list = QLatin1String(counted.list);
        const QString count = QStringLiteral("ifnull((SELECT c FROM uses WHERE n = %1.%2), 0)")
                                  .arg(list, QLatin1String(counted.number));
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
    db.startTransaction();
    try {
        report.showDatesRestored = restoreShowDates(db);
        report.countersSet = setCounters(db);
        for (const auto &dangling : Dangling)
            if (const qint64 rows = countOf(db, QLatin1String(dangling.sql)); rows > 0)
                report.unmended << QStringLiteral("%1 %2").arg(rows).arg(
                    QLatin1String(dangling.what));
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    return report;
}
