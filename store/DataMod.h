#pragma once

#include "store/Database.h"
#include "store/FileCheck.h"
#include "store/PointsQuery.h"
#include "store/Repair.h"
#include "store/Table.h"

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <memory>

// What the data module needs of the main window.
class MainFormLink {
public:
    virtual ~MainFormLink() = default;
    // Adds a Users drop-down entry for the current Users row and returns it.
    virtual QObject *AddUserItem() = 0;
    // Closes the per-user windows, and opens them again when reopen is true.
    virtual void CloseUserWindows(bool reopen) = 0;
};

// Owns the database, the ten table objects and the points query for the whole run, keeps the
// per-user tables narrowed to the current user and the current show date, and moves the usage
// counters of the shared lists.
class TDataModule1 : public QObject {
    Q_OBJECT

public:
    explicit TDataModule1(const QString &programFolder, MainFormLink *mainForm = nullptr,
                          QObject *parent = nullptr);
    ~TDataModule1() override;

    static QString dataFolder(const QString &programFolder);
    static QString databasePath(const QString &programFolder);

    // Opens the tables. A failure that the database file causes and a repair can mend comes
    // as a Corrupt error whose message says how to repair.
    void DataModule1Create();
    void DataModule1Destroy();
    // Checks every page of the file in a second thread, unless opening did already; damage
    // found comes as fileDamaged() through the event loop. A repair or closing stops the check.
    void checkFileInBackground();
    void DatabaseBeforeConnect();
    void OpenTables();
    void CloseTables();
    void FillUserMenu();

    void UserDataSourceDataChange(const QString &field);
    void UserShowDataSourceDataChange(const QString &field);
    // Restricts ShowTable (on ShowIndex, browsing) to the show of the current Results row.
    void NarrowShowTable();
    // The name of the current show date's show, also when the date has no class to narrow the
    // shows to it.
    QString ShowNameOfCurrentDate();
    void UserTableAfterInsert();

    void AdjustHorseUsed(int delta) { adjustUsed(HorsesTable, delta); }
    void AdjustClassUsed(int delta) { adjustUsed(ClassTable, delta); }
    void AdjustShowUsed(int delta) { adjustUsed(ShowTable, delta); }
    void AdjustJudgeUsed(int delta) { adjustUsed(JudgesTable, delta); }
    void AdjustPointSystemUsed(int delta) { adjustUsed(PointSystemsTable, delta); }

    bool AllTablesBrowsing() const;
    bool RepairTables();
    const RepairReport &lastRepair() const { return lastRepair_; }

    int PointsForPlace(int place) const;
    QString PointsText(int place) const;
    void OpenPointQuery(const QVariant &showNum, const QDate &date);
    void TotalPoints();
    void ClosePointQuery();

    Database &database() { return *database_; }

signals:
    void fileDamaged(const QString &message);

public:
    QList<Table *> tables() const; // in the order they are closed
    QList<Table *> perUserTables() const;
    QString programFolder() const { return programFolder_; }

    Table *UserTable;
    Table *JournalTable;
    Table *PhotoTable;
    Table *ShowTable;
    Table *ClassTable;
    Table *ResultsTable;
    Table *UserShowTable;
    Table *HorsesTable;
    Table *JudgesTable;
    Table *PointSystemsTable;
    PointsQuery *PointQuery;
    qint32 PointTotal = 0;
    QPointer<QObject> LastUserItem;

private:
    void adjustUsed(Table *table, int delta);
    void placeUsersCursor(const QString &user);
    void narrowToUser(Table *table, const QVariant &userNum);
    StoreError damageBehind(const StoreError &error);
    void stopFileCheck();

    QString programFolder_;
    MainFormLink *mainForm_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<QLockFile> lock_;
    RepairReport lastRepair_;
    bool checkWholeFile_ = false;
    bool wholeFileChecked_ = false;
    QPointer<FileCheck> fileCheck_;
};
