#include "store/DataMod.h"

#include "store/Busy.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QSysInfo>

namespace {

const QDate LastJournalDate(9999, 12, 31);
// Less room than this on the disk is taken for a full disk when the lock cannot be written.
constexpr qint64 MinimumFreeBytes = 64 * 1024;

// A lock that names no holder (empty, garbled, or cut short by a kill between making and
// writing it) is taken over, unless a live process still holds the file.
bool takeOverUnreadable(QLockFile &lock) {
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app))
        return false;
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

QString lockHolderText(const QLockFile &lock, const QString &folder) {
    const QString path = QFileInfo(folder).absoluteFilePath();
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app) && !host.isEmpty() &&
        host != QSysInfo::machineHostName())
        return QStringLiteral("Haltrin on the computer '%1' (process %2) is using the data folder "
                              "'%3'. Close Haltrin there; if it no longer runs there, delete the "
                              "file '%4' and start again.")
            .arg(host)
            .arg(pid)
            .arg(path, QDir(path).filePath(QStringLiteral("Haltrin.lock")));
    return QStringLiteral("Haltrin is already running with the data folder '%1'").arg(path);
}

// Whatever the database file itself causes at start is for a repair to mend, except what no
// repair can change: a file that may not be written and a full disk.
StoreError offeringRepair(const StoreError &error) {
    if (error.kind() == StoreErrorKind::ReadOnly || error.kind() == StoreErrorKind::DiskFull ||
        error.kind() == StoreErrorKind::Locked)
        return error;
    if (error.message().contains(QLatin1String("--repair")))
        return StoreError(StoreErrorKind::Corrupt, error.message());
    return StoreError(
        StoreErrorKind::Corrupt,
        error.message() +
            QStringLiteral(". Start Haltrin with --repair to repair the database "
                           "file; the damaged file is kept beside the repaired one."));
}

} // namespace

TDataModule1::TDataModule1(const QString &programFolder, MainFormLink *mainForm, QObject *parent)
    : QObject(parent), programFolder_(programFolder), mainForm_(mainForm),
      database_(std::make_unique<Database>(databasePath(programFolder))) {
    Database &db = *database_;
    UserTable = new Table(db, "Users", QString(), this);
    JournalTable = new Table(db, "Journal", QString(), this);
    PhotoTable = new Table(db, "Photos", QString(), this);
    ShowTable = new Table(db, "Shows", "ShowIndex", this);
    ClassTable = new Table(db, "Classes", "ClassNum", this);
    ResultsTable = new Table(db, "Results", "DateIndex", this);
    UserShowTable = new Table(db, "UserShows", QString(), this);
    HorsesTable = new Table(db, "Horses", "HorseNum", this);
    JudgesTable = new Table(db, "Judges", "JudgeNum", this);
    PointSystemsTable = new Table(db, "PointSystems", "PointSystemNum", this);
    PointQuery = new PointsQuery(db, this);
    ResultsTable->addLookupField("ClassName", "ClassNum", "Classes", "ClassNum", "Class");
    ResultsTable->addLookupField("HorseName", "HorseNum", "Horses", "HorseNum", "Horse");

    connect(UserTable, &Table::dataChanged, this, &TDataModule1::UserDataSourceDataChange);
    connect(UserTable, &Table::afterInsert, this, &TDataModule1::UserTableAfterInsert);
    connect(UserShowTable, &Table::dataChanged, this, &TDataModule1::UserShowDataSourceDataChange);
}

TDataModule1::~TDataModule1() {
    DataModule1Destroy();
    // The tables and the points query use the database, so they go before it does.
    const QObjectList owned = children();
    qDeleteAll(owned);
}

QString TDataModule1::dataFolder(const QString &programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("Data"));
}

QString TDataModule1::databasePath(const QString &programFolder) {
    return QDir(dataFolder(programFolder)).filePath(QStringLiteral("HorseData.sqlite3"));
}

// The whole file is read through only when the last program on it did not end cleanly, or when
// opening fails: then the check tells damage from other faults. A sound start reads no more than
// the first user's rows.
void TDataModule1::DataModule1Create() {
    DatabaseBeforeConnect();
    try {
        requireNoHiddenRecords(database_->filePath());
        database_->open();
        database_->requireWhole();
        if (checkWholeFile_) {
            database_->requireSound();
            checkWholeFile_ = false;
            wholeFileChecked_ = true;
        }
        OpenTables();
        FillUserMenu();
    } catch (const StoreError &error) {
        const StoreError found = damageBehind(error);
        CloseTables();
        database_->close();
        throw offeringRepair(found);
    }
}

// The damage the file's own check finds behind a failed open, or the failure itself.
StoreError TDataModule1::damageBehind(const StoreError &error) {
    if (!database_->isOpen() || error.kind() == StoreErrorKind::ReadOnly ||
        error.kind() == StoreErrorKind::DiskFull || error.kind() == StoreErrorKind::Locked)
        return error;
    try {
        database_->requireSound();
    } catch (const StoreError &damage) {
        return damage;
    }
    return error;
}

void TDataModule1::checkFileInBackground() {
    if (wholeFileChecked_ || fileCheck_)
        return;
    fileCheck_ = new FileCheck(database_->filePath(), this);
    connect(fileCheck_, &FileCheck::damaged, this, &TDataModule1::fileDamaged);
    fileCheck_->start();
}

// Also from a slot of the check's own signal (a repair chosen when it found damage), so the
// object goes later.
void TDataModule1::stopFileCheck() {
    if (!fileCheck_)
        return;
    fileCheck_->stop();
    fileCheck_->deleteLater();
    fileCheck_ = nullptr;
}

void TDataModule1::DataModule1Destroy() {
    stopFileCheck();
    CloseTables();
    database_->close();
    lock_.reset();
}

// The folder is made before the first connection, and taken so that no second copy of the
// program works on the same records.
void TDataModule1::DatabaseBeforeConnect() {
    const QString folder = dataFolder(programFolder_);
    if (!QDir().mkpath(folder))
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("Cannot create the data folder '%1'")
                             .arg(QFileInfo(folder).absoluteFilePath()));
    if (lock_)
        return;
    const QString lockPath = QDir(folder).filePath(QStringLiteral("Haltrin.lock"));
    // A lock file that is there before we take it was left by a program that did not end.
    const bool leftBehind = QFileInfo::exists(lockPath);
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    if (lock->tryLock(0) ||
        (lock->error() == QLockFile::LockFailedError && takeOverUnreadable(*lock))) {
        lock_ = std::move(lock);
        checkWholeFile_ = leftBehind;
        return;
    }
    if (lock->error() == QLockFile::LockFailedError)
        throw StoreError(StoreErrorKind::Locked, lockHolderText(*lock, folder));
    if (QStorageInfo(folder).bytesAvailable() < MinimumFreeBytes)
        throw StoreError(StoreErrorKind::DiskFull,
                         QStringLiteral("The disk that holds the data folder '%1' is full. Make "
                                        "room on it, then start Haltrin again.")
                             .arg(QFileInfo(folder).absoluteFilePath()));
    throw StoreError(StoreErrorKind::Engine, QStringLiteral("Cannot write in the data folder '%1'")
                                                 .arg(QFileInfo(folder).absoluteFilePath()));
}

void TDataModule1::OpenTables() {
    Schema::bringUpToDate(*database_);
    // Until a user is chosen the per-user tables hold no rows, so opening them reads none.
    for (Table *table : perUserTables())
        table->setRange({}, {});
    for (const QString &name : Schema::openOrder())
        for (Table *table : tables())
            if (table->tableName() == name)
                table->open();
}

void TDataModule1::CloseTables() {
    for (Table *table : tables())
        table->close();
    PointQuery->close();
}

QList<Table *> TDataModule1::perUserTables() const {
    return {JournalTable, PhotoTable, UserShowTable, ResultsTable};
}

QList<Table *> TDataModule1::tables() const {
    return {UserTable,  JournalTable,  PhotoTable,  ResultsTable, ShowTable,
            ClassTable, UserShowTable, HorsesTable, JudgesTable,  PointSystemsTable};
}

// Walks the users in name order, one drop-down entry each, then goes back to the first. The walk
// holds the users' data changes back, so the per-user tables are narrowed once, to the first
// user, instead of to every user in turn.
void TDataModule1::FillUserMenu() {
    UserTable->disableControls();
    try {
        while (!UserTable->eof() && !UserTable->isEmpty()) {
            if (mainForm_)
                LastUserItem = mainForm_->AddUserItem();
            UserTable->next();
        }
        UserTable->first();
    } catch (...) {
        UserTable->enableControls();
        throw;
    }
    UserTable->enableControls();
}

void TDataModule1::narrowToUser(Table *table, const QVariant &userNum) {
    if (!table->browsing())
        return;
    if (table == JournalTable)
        table->setRange({userNum}, {userNum, LastJournalDate});
    else
        table->setRange({userNum}, {userNum});
}

void TDataModule1::UserDataSourceDataChange(const QString &field) {
    if (!field.isEmpty())
        return;
    const QVariant userNum = UserTable->value("UserNum");
    for (Table *table : {JournalTable, PhotoTable, UserShowTable})
        narrowToUser(table, userNum);
    // Narrowing the show dates moved to the user's first one, whose data change narrowed the
    // classes to that date; widening them to all of the user's classes would read them all. A
    // user without show dates sees whatever classes are theirs.
    if (!UserShowTable->browsing() || UserShowTable->controlsDisabled() || UserShowTable->isEmpty())
        narrowToUser(ResultsTable, userNum);
    if (mainForm_)
        mainForm_->CloseUserWindows(true);
}

void TDataModule1::UserShowDataSourceDataChange(const QString &field) {
    if (!field.isEmpty() || !UserShowTable->browsing())
        return;
    if (ResultsTable->browsing()) {
        const QVariantList key{UserShowTable->value("UserNum"), UserShowTable->value("Date")};
        ResultsTable->setRange(key, key);
    }
    NarrowShowTable();
}

void TDataModule1::NarrowShowTable() {
    if (ShowTable->browsing()) {
        const int showNum = ResultsTable->asInt("ShowNum");
        ShowTable->setRange({showNum}, {showNum});
    }
}

QString TDataModule1::ShowNameOfCurrentDate() {
    const int showNum = UserShowTable->asInt("ShowNum");
    if (ShowTable->asInt("ShowNum") == showNum)
        return ShowTable->asString("Show");
    ShowTable->cancelRange(); // a date without classes narrows the shows to none
    const QString name = ShowTable->findKey({showNum}) ? ShowTable->asString("Show") : QString();
    NarrowShowTable();
    return name;
}

void TDataModule1::UserTableAfterInsert() {
    UserTable->setValue("WantPassword", true);
}

void TDataModule1::adjustUsed(Table *table, int delta) {
    table->edit();
    table->setValue("UsedNum", table->asInt("UsedNum") + delta);
    table->post();
}

bool TDataModule1::AllTablesBrowsing() const {
    for (const Table *table : tables())
        if (!table->browsing())
            return false;
    return true;
}

bool TDataModule1::RepairTables() {
    BusyGuard busy;
    stopFileCheck(); // the repair checks the file itself
    const QString user = UserTable->asString("User");
    try {
        CloseTables();
        database_->close();
        lastRepair_ = repairDatabaseFile(database_->filePath());
        database_->open();
        OpenTables();
        placeUsersCursor(user);
    } catch (...) {
        try {
            database_->open();
            OpenTables();
            placeUsersCursor(user);
        } catch (...) { // the first error is the one worth reporting
        }
        throw;
    }
    return true;
}

// Back on the remembered user, or on the first one; either move narrows the per-user tables.
void TDataModule1::placeUsersCursor(const QString &user) {
    if (user.isEmpty() || !UserTable->findKey({user}))
        UserTable->first();
}

int TDataModule1::PointsForPlace(int place) const {
    QVariantList placeValues;
    for (const QString &field : Points::placeFields())
        placeValues << PointSystemsTable->value(field);
    return Points::ofPlace(placeValues, place).toInt();
}

QString TDataModule1::PointsText(int place) const {
    const int points = PointsForPlace(place);
    return points == 1 ? QStringLiteral("1 Point") : QStringLiteral("%1 Points").arg(points);
}

void TDataModule1::OpenPointQuery(const QVariant &showNum, const QDate &date) {
    PointQuery->close();
    PointQuery->setParams(showNum, date.year(), UserTable->value("UserNum"));
    PointQuery->prepare();
    PointQuery->open();
}

void TDataModule1::TotalPoints() {
    PointTotal = 0;
    for (PointQuery->first(); !PointQuery->eof(); PointQuery->next())
        PointTotal += PointQuery->value("Points").toInt();
    PointQuery->first();
}

void TDataModule1::ClosePointQuery() {
    PointQuery->close();
    PointQuery->unprepare();
}
