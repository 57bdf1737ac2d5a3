#pragma once

// The tests' one oracle for the usage counters, written in SQL and sharing no code with the
// store's counting: a shared list row's UsedNum is the number of show dates and classes that
// refer to it.

#include "store/Database.h"

#include <QStringList>

struct CountedList {
    const char *table, *key;
    QStringList referrers;
};

inline const QList<CountedList> &countedLists() {
    static const QList<CountedList> lists{
        {"Shows", "ShowNum", {"UserShows"}},
        {"Classes", "ClassNum", {"Results"}},
        {"Horses", "HorseNum", {"Results"}},
        {"Judges", "JudgeNum", {"UserShows", "Results"}},
        {"PointSystems", "PointSystemNum", {"UserShows", "Results"}}};
    return lists;
}

// The number of rows that refer to the list row aliased l, as an SQL expression.
inline QString referenceCount(const CountedList &list) {
    QStringList counts;
    for (const QString &referrer : list.referrers)
        counts << QStringLiteral("(SELECT COUNT(*) FROM %1 r WHERE r.%2 = l.%2)")
                      .arg(referrer, QLatin1String(list.key));
    return counts.join(" + ");
}

// Every usage counter that differs from the rows referring to it; empty when all are right.
inline QStringList usageFaults(Database &db) {
    QStringList faults;
    for (const CountedList &list : countedLists()) {
        Statement query = db.prepare(
            QStringLiteral("SELECT l.%1, IFNULL(l.UsedNum, 0), %2 FROM %3 l")
                .arg(QLatin1String(list.key), referenceCount(list), QLatin1String(list.table)));
        while (query.step())
            if (query.column(1).toInt() != query.column(2).toInt())
                faults << QStringLiteral("%1 %2: UsedNum %3, referred to %4 times")
                              .arg(QLatin1String(list.table), query.column(0).toString(),
                                   query.column(1).toString(), query.column(2).toString());
    }
    return faults;
}

// Sets every usage counter from the rows, for fixtures written straight into the tables.
inline void setUsageFromRows(Database &db) {
    for (const CountedList &list : countedLists())
        db.exec(QStringLiteral("UPDATE %1 AS l SET UsedNum = %2")
                    .arg(QLatin1String(list.table), referenceCount(list)));
}
