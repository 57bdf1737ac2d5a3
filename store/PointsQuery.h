#pragma once

#include "store/Database.h"

#include <QDate>
#include <QObject>
#include <QVariant>
#include <vector>

namespace Points {

// The names of the eight place fields of a point system, for places 1 to 8.
const QStringList &placeFields();
// The points a place earns under a point system whose place fields hold the given values:
// empty for a place outside 1 to 8, an empty place field counting as 0.
QVariant ofPlace(const QVariantList &placeValues, const QVariant &place);

} // namespace Points

// The current user's classes at one show in one calendar year under a point system numbered
// above 1, by class and date, each with the points its place earned. Read-only.
class PointsQuery : public QObject {
    Q_OBJECT

public:
    explicit PointsQuery(Database &db, QObject *parent = nullptr);

    static QString sql();

    void setParams(const QVariant &showNum, int theYear, const QVariant &userNum);
    void prepare() { prepared_ = true; }
    void unprepare() { prepared_ = false; }
    void open();
    void close();
    bool active() const { return active_; }

    void first();
    void next();
    bool eof() const { return eof_; }
    int recordCount() const { return int(rows_.size()); }
    int recordNumber() const { return active_ && !rows_.empty() ? position_ + 1 : 0; }

    // Fields: Date, ShowNum, ClassNum, Place, PointSystemNum, ClassName, Points.
    QVariant value(const QString &field) const;
    QVariant valueAt(int row, const QString &field) const;

signals:
    void rowsChanged();

private:
    struct Row {
        QDate date;
        QVariant showNum, classNum, place, pointSystemNum, className, points;
    };
    static QVariant fieldOf(const Row &row, const QString &field);

    Database &db_;
    QVariant showNum_, userNum_;
    int theYear_ = 0;
    bool prepared_ = false;
    bool active_ = false;
    std::vector<Row> rows_;
    int position_ = 0;
    bool eof_ = true;
};
