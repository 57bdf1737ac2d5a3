/*
 * Reads a user's results for one show and year, with their class names and point systems, into
 * memory and walks them like a cursor. setParams stores the parameters, open runs the query and
 * fills rows_, first and next move position_ and set eof_, and value reads a field of the current
 * row by name. close empties the rows.
 */
#include "store/PointsQuery.h"

namespace {

QVariant numberOrEmpty(const QVariant &value) {
    // NULL stays empty rather than becoming 0, so a missing number can be told apart.
    return value.isNull() ? QVariant() : QVariant(value.toInt());
}

} // namespace

namespace Points {

const QStringList &placeFields() {
    static const QStringList fields{"First", "Second", "Third",   "Fourth",
                                    "Fifth", "Sixth",  "Seventh", "Eigth"};
    return fields;
}

QVariant ofPlace(const QVariantList &placeValues, const QVariant &place) {
    const int number = place.isNull() ? 0 : place.toInt();
    if (number < 1 || number > 8)
        return {};
    // Place 3 takes element 2 of placeValues.
    return placeValues.value(number - 1).toInt();
}

} // namespace Points

PointsQuery::PointsQuery(Database &db, QObject *parent) : QObject(parent), db_(db) {}

QString PointsQuery::sql() {
    return QStringLiteral(
        "SELECT r.Date, r.ShowNum, r.ClassNum, r.Place, r.PointSystemNum, c.Class, "
        "p.PointSystemNum, p.First, p.Second, p.Third, p.Fourth, p.Fifth, p.Sixth, p.Seventh, "
        "p.Eigth FROM Results r "
        "LEFT JOIN Classes c ON c.ClassNum = r.ClassNum "
        "LEFT JOIN PointSystems p ON p.PointSystemNum = r.PointSystemNum "
        "WHERE r.UserNum = ?1 AND r.ShowNum = ?2 AND r.PointSystemNum > 1 "
        "AND r.Date BETWEEN ?3 AND ?4 ORDER BY r.ClassNum, r.Date, r.AutoInc");
}

void PointsQuery::setParams(const QVariant &showNum, int theYear, const QVariant &userNum) {
    showNum_ = showNum;
    theYear_ = theYear;
    userNum_ = userNum;
}

void PointsQuery::open() {
    // prepare only sets a flag; the statement itself comes from the connection's cache on each
    // open.
    if (!prepared_)
        prepare();
    Statement query = db_.prepare(sql());
    // The dates bind as ISO text, so BETWEEN compares the stored date text from the first to the
    // last day of theYear_.
    query.bindAll({userNum_, showNum_, QDate(theYear_, 1, 1), QDate(theYear_, 12, 31)});
    rows_.clear();
    while (query.step()) {
        Row row{QDate::fromString(query.column(0).toString(), Qt::ISODate),
                numberOrEmpty(query.column(1)),
                numberOrEmpty(query.column(2)),
                numberOrEmpty(query.column(3)),
                numberOrEmpty(query.column(4)),
                query.column(5),
                {}};
        // With the LEFT JOIN, a row whose point system is missing has these columns NULL and keeps
        // empty points.
        if (!query.column(6).isNull()) { // the point system exists
            QVariantList placeValues;
            for (int i = 0; i < 8; ++i)
                placeValues << query.column(7 + i);
            row.points = Points::ofPlace(placeValues, row.place);
        }
        rows_.push_back(std::move(row));
    }
    active_ = true;
    position_ = 0;
    eof_ = rows_.empty();
    emit rowsChanged();
}

void PointsQuery::close() {
    active_ = false;
    rows_.clear();
    position_ = 0;
    eof_ = true;
    emit rowsChanged();
}

void PointsQuery::first() {
    position_ = 0;
    eof_ = rows_.empty();
}

void PointsQuery::next() {
    // At the last row the position stays where it is and only eof_ is set, so value still reads
    // that row.
    if (position_ + 1 < int(rows_.size()))
        ++position_;
    else
        eof_ = true;
}

QVariant PointsQuery::value(const QString &field) const {
    return valueAt(position_, field);
}

QVariant PointsQuery::valueAt(int row, const QString &field) const {
    if (row < 0 || row >= int(rows_.size()))
        return {};
    return fieldOf(rows_[size_t(row)], field);
}

QVariant PointsQuery::fieldOf(const Row &row, const QString &field) {
    const auto is = [&](const char *name) {
        // Field names match in any capitals, and an unknown name throws.
        return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("Date"))
        return row.date;
    if (is("ShowNum"))
        return row.showNum;
    if (is("ClassNum"))
        return row.classNum;
    if (is("Place"))
        return row.place;
    if (is("PointSystemNum"))
        return row.pointSystemNum;
    if (is("ClassName"))
        return row.className;
    if (is("Points"))
        return row.points;
    throw StoreError(StoreErrorKind::Engine,
                     QStringLiteral("PointQuery: Field '%1' not found").arg(field));
}
