#include "store/Recount.h"

#include "store/Database.h"
#include "store/Transaction.h"
#include "store/Usage.h"

#include <QHash>
#include <QSet>
#include <array>

namespace {

// A show date's key: the user and the date as stored.
using DateKey = std::pair<qint64, QString>;

// The numbers a table's rows hold, each counted once; NULL stands for none.
QSet<qint64> numbersIn(Database &db, const QString &table, const QString &field) {
    Statement query = db.prepare(QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(field, table));
    QSet<qint64> numbers;
    while (query.step())
        if (!query.columnIsNull(0))
            numbers.insert(query.columnInt64(0));
    return numbers;
}

// References to rows that do not exist, which a recount cannot mend.
enum Dangling { UserOfShowDate, UserOfClass, ShowOfShowDate, ClassOfClass, HorseOfClass };
const char *const DanglingText[] = {
    "show dates of a user that no longer exists",
    "class results of a user that no longer exists",
    "show dates of a show that no longer exists",
    "class results of a class that no longer exists",
    "class results of a horse that no longer exists",
};

// What one pass over the show dates and one over the class results find: the uses of each
// list's rows, the references that point at nothing, the show dates the classes lack.
class Tally {
public:
    explicit Tally(Database &db)
        : db_(db), users_(numbersIn(db, "Users", "UserNum")),
          shows_(numbersIn(db, "Shows", "ShowNum")), classes_(numbersIn(db, "Classes", "ClassNum")),
          horses_(numbersIn(db, "Horses", "HorseNum")) {}

    void countShowDates() {
        Statement rows = db_.prepare(QStringLiteral("SELECT UserNum, Date, %1 FROM UserShows")
                                         .arg(fields(showDateCounts())));
        while (rows.step()) {
            if (!rows.columnIsNull(0) && !rows.columnIsNull(1))
                showDates_.insert({rows.columnInt64(0), rows.column(1).toString()});
            countShowDate(rows, 2);
        }
    }

    // In row order, so the first class of a date without a show date is its lowest number.
    int restoreShowDates() {
        const QList<CountedField> &counted = classCounts();
        Statement rows = db_.prepare(
            QStringLiteral("SELECT UserNum, Date, ShowNum, JudgeNum, PointSystemNum, %1 FROM "
                           "Results ORDER BY rowid")
                .arg(fields(counted)));
        int restored = 0;
        while (rows.step()) {
            countUse(rows, 5, counted);
            refersTo(rows, 0, users_, UserOfClass);
            refersTo(rows, 5 + fieldPosition(counted, SharedList::Classes), classes_, ClassOfClass);
            refersTo(rows, 5 + fieldPosition(counted, SharedList::Horses), horses_, HorseOfClass);
            if (rows.columnIsNull(0) || rows.columnIsNull(1))
                continue;
            const DateKey key{rows.columnInt64(0), rows.column(1).toString()};
            if (showDates_.contains(key))
                continue;
            showDates_.insert(key);
            restoreShowDate(rows);
            ++restored;
        }
        return restored;
    }

    // Sets every counter that differs from its uses; returns how many were set.
    int setCounters() {
        int set = 0;
        for (SharedList list : {SharedList::Shows, SharedList::Classes, SharedList::Horses,
                                SharedList::Judges, SharedList::PointSystems}) {
            const QString table = QLatin1String(listTable(list));
            const QString number = QLatin1String(listNumberField(list));
            Statement rows = db_.prepare(
                QStringLiteral("SELECT \"%1\", UsedNum FROM \"%2\"").arg(number, table));
            QList<std::pair<qint64, qint64>> changes;
            while (rows.step()) {
                const qint64 uses = uses_[int(list)].value(rows.columnInt64(0));
                if (rows.columnIsNull(1) || rows.columnInt64(1) != uses)
                    changes << std::pair{rows.columnInt64(0), uses};
            }
            for (const auto &[row, uses] : changes)
                db_.prepare(QStringLiteral("UPDATE \"%1\" SET UsedNum = ? WHERE \"%2\" = ?")
                                .arg(table, number))
                    .bindAll({uses, row})
                    .run();
            set += int(changes.size());
        }
        return set;
    }

    QStringList unmended() const {
        QStringList problems;
        for (int i = 0; i < int(dangling_.size()); ++i)
            if (dangling_[i] > 0)
                problems << QStringLiteral("%1 %2")
                                .arg(dangling_[i])
                                .arg(QLatin1String(DanglingText[i]));
        return problems;
    }

private:
    static QString fields(const QList<CountedField> &counted) {
        QStringList names;
        for (const CountedField &field : counted)
            names << QLatin1String(field.field);
        return names.join(QStringLiteral(", "));
    }

    static int fieldPosition(const QList<CountedField> &counted, SharedList list) {
        for (int i = 0; i < counted.size(); ++i)
            if (counted[i].list == list)
                return i;
        return -1;
    }

    // A show date's uses and references; its UserNum is column 0, its counted fields from
    // column `from` on.
    void countShowDate(const Statement &row, int from) {
        const QList<CountedField> &counted = showDateCounts();
        countUse(row, from, counted);
        refersTo(row, 0, users_, UserOfShowDate);
        refersTo(row, from + fieldPosition(counted, SharedList::Shows), shows_, ShowOfShowDate);
    }

    void countUse(const Statement &row, int from, const QList<CountedField> &counted) {
        for (int i = 0; i < counted.size(); ++i)
            if (!row.columnIsNull(from + i))
                ++uses_[int(counted[i].list)][row.columnInt64(from + i)];
    }

    void refersTo(const Statement &row, int column, const QSet<qint64> &existing, Dangling kind) {
        if (!row.columnIsNull(column) && !existing.contains(row.columnInt64(column)))
            ++dangling_[kind];
    }

    // The show date of a class result: its user, date, show, judge and point system (columns 0
    // to 4), which count as the show date's uses.
    void restoreShowDate(const Statement &result) {
        QVariantList values;
        for (int i = 0; i < 5; ++i)
            values << result.column(i);
        db_.prepare(QStringLiteral("INSERT INTO UserShows (UserNum, Date, ShowNum, JudgeNum, "
                                   "PointSystemNum) VALUES (?, ?, ?, ?, ?)"))
            .bindAll(values)
            .run();
        Statement added = db_.prepare(
            QStringLiteral("SELECT UserNum, %1 FROM UserShows WHERE rowid = last_insert_rowid()")
                .arg(fields(showDateCounts())));
        if (added.step())
            countShowDate(added, 1);
    }

    Database &db_;
    QSet<qint64> users_, shows_, classes_, horses_;
    QSet<DateKey> showDates_;
    std::array<QHash<qint64, qint64>, 5> uses_; // by SharedList, then by number
    std::array<qint64, std::size(DanglingText)> dangling_{};
};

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

// One pass over the show dates and one over the class results, however many lists they count in.
RecountReport recountUsage(Database &db) {
    RecountReport report;
    Transaction transaction(db);
    Tally tally(db);
    tally.countShowDates();
    report.showDatesRestored = tally.restoreShowDates();
    report.countersSet = tally.setCounters();
    report.unmended = tally.unmended();
    transaction.commit();
    return report;
}
