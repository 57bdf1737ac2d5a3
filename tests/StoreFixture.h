#pragma once

#include "store/DataMod.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A fresh program folder with its data module, and short ways to add rows to it.
class StoreFixture {
public:
    StoreFixture() { reopen(); }

    QString folder() const { return dir_.path(); }
    QString databasePath() const { return TDataModule1::databasePath(folder()); }
    TDataModule1 &data() { return *data_; }

    void reopen() {
        data_.reset();
        data_ = std::make_unique<TDataModule1>(folder());
        data_->DataModule1Create();
    }
    void closeData() { data_.reset(); }

    // Inserts a row into a table of the data module, field by field, and returns the new
    // row's auto number (or 0 when the table has none).
    int add(Table *table, const QVariantMap &fields) {
        table->insert();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            table->setValue(it.key(), it.value());
        table->post();
        const QString autoInc = table->def().autoIncField();
        return autoInc.isEmpty() ? 0 : table->asInt(autoInc);
    }
    int addUser(const QString &name) { return add(data_->UserTable, {{"User", name}}); }
    void addShowDate(int user, const QDate &date, int show, int pointSystem = 1) {
        add(data_->UserShowTable, {{"UserNum", user},
                                   {"Date", date},
                                   {"ShowNum", show},
                                   {"PointSystemNum", pointSystem}});
    }
    int addResult(int user, const QDate &date, int show, int classNum, int place,
                  const QVariant &pointSystem) {
        return add(data_->ResultsTable, {{"UserNum", user},
                                         {"Date", date},
                                         {"ShowNum", show},
                                         {"ClassNum", classNum},
                                         {"Place", place},
                                         {"NumRiders", 10},
                                         {"PointSystemNum", pointSystem}});
    }
    bool chooseUser(const QString &name) { return data_->UserTable->findKey({name}); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<TDataModule1> data_;
};

// The values of one field over every row a table shows, in its order.
inline QVariantList columnOf(Table *table, const QString &field) {
    QVariantList values;
    for (int row = 0; row < table->recordCount(); ++row)
        values << table->valueAt(row, field);
    return values;
}

// The shared lists whose usage counters differ from the rows that refer to them.
inline QStringList wrongCounters(Database &db) {
    const char *const references[][3] = {{"Shows", "ShowNum", "SELECT ShowNum n FROM UserShows"},
                                         {"Classes", "ClassNum", "SELECT ClassNum n FROM Results"},
                                         {"Horses", "HorseNum", "SELECT HorseNum n FROM Results"},
                                         {"Judges", "JudgeNum",
                                          "SELECT JudgeNum n FROM UserShows UNION ALL "
                                          "SELECT JudgeNum FROM Results"},
                                         {"PointSystems", "PointSystemNum",
                                          "SELECT PointSystemNum n FROM UserShows UNION "
                                          "ALL SELECT PointSystemNum FROM Results"}};
    QStringList wrong;
    for (const auto &[list, number, rows] : references) {
        Statement count = db.prepare(
            QString("SELECT count(*) FROM %1 WHERE ifnull(UsedNum, 0) <> (SELECT count(*) "
                    "FROM (%3) WHERE n = %1.%2)")
                .arg(list, number, rows));
        if (count.step() && count.columnInt64(0) != 0)
            wrong << list;
    }
    return wrong;
}

// Runs a raw statement on a database file, outside the program's tables.
void execOn(const QString &path, const QString &sql);
