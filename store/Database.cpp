/*
 * Wraps one SQLite connection and the statements borrowed from it. Database::prepare hands out
 * Statement objects from a cache keyed by SQL text. Each Statement binds, steps and reads columns,
 * and when destroyed returns its handle through giveBack, which resets it and files it as idle
 * again. Every engine error goes through fail, which maps the extended code to a StoreErrorKind
 * with kindOf and throws StoreError. open must succeed before prepare is used, and close finalizes
 * the idle statements.
 */
#include "store/Database.h"

#include "store/Table.h"

#include <QDate>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

const char *const VersionTable = "TableVersions";

// Checks the full extended code first for the constraint kinds, then its low byte, which is the
// primary code. SQLITE_CORRUPT_VTAB masks to SQLITE_CORRUPT and gives Corrupt, while
// SQLITE_CONSTRAINT_CHECK, whose primary code is not listed, gives Engine.
StoreErrorKind kindOf(int extendedCode) {
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return StoreErrorKind::KeyViolation;
    case SQLITE_CONSTRAINT_NOTNULL:
        return StoreErrorKind::FieldRequired;
    default:
        break;
    }
    switch (extendedCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return StoreErrorKind::Corrupt;
    case SQLITE_READONLY:
        return StoreErrorKind::ReadOnly;
    case SQLITE_FULL:
        return StoreErrorKind::DiskFull;
    default:
        return StoreErrorKind::Engine;
    }
}

} // namespace

Statement::Statement(Database &db, sqlite3_stmt *stmt, bool cached)
    : db_(&db), stmt_(stmt), cached_(cached) {}

Statement::Statement(Statement &&other) noexcept
    : db_(other.db_), stmt_(other.stmt_), cached_(other.cached_) {
    // Nulling the source's handle makes its destructor do nothing, so the handle is given back or
    // finalized once.
    other.stmt_ = nullptr;
}

Statement::~Statement() {
    if (!stmt_)
        return;
    // Every Statement made by prepare is cached, and giveBack resets it and clears its bindings
    // for the next borrower.
    if (cached_)
        db_->giveBack(stmt_);
    else
        sqlite3_finalize(stmt_);
}

Statement &Statement::bind(int position, const QVariant &value) {
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else {
        // All integer and boolean types are bound as 64-bit integers, true as 1; any type not
        // listed goes in as its string form.
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, position, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, position, value.toDouble());
            break;
        case QMetaType::QDate: {
            // Dates are stored as ISO yyyy-MM-dd text, which compares in date order.
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since text dies at the end of this
            // block.
            const QByteArray text = value.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(stmt_, position, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, position, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        }
    }
    // A failed bind throws at once, so chained calls after it never run.
    if (rc != SQLITE_OK)
        db_->fail(rc);
    return *this;
}

Statement &Statement::bindAll(const QVariantList &values) {
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The reset leaves the statement ready to run again before fail throws; the destructor that
    // runs during unwinding then returns it to the cache.
    sqlite3_reset(stmt_);
    db_->fail(sqlite3_extended_errcode(db_->handle()));
}

void Statement::run() {
    while (step()) {
    }
}

QVariant Statement::column(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, index));
    // TEXT and BLOB both come back as a QString decoded from UTF-8. The text pointer is fetched
    // before the byte count, as SQLite requires for a valid length.
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, index));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, index)));
    }
    }
}

qint64 Statement::columnInt64(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

bool Statement::columnIsNull(int index) const {
    return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

Database::Database(QString filePath) : filePath_(std::move(filePath)) {}

Database::~Database() {
    close();
}

void Database::open(Mode mode) {
    // An open connection is kept as it is, whatever mode is asked.
    if (handle_)
        return;
    // Salvage, like ReadOnly, opens without write access; ReadWrite creates the file when it is
    // missing.
    const int flags =
        mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    const int rc = sqlite3_open_v2(filePath_.toUtf8().constData(), &handle_, flags, nullptr);
    // sqlite3_open_v2 can allocate a handle even when it fails, so the message is taken from it
    // when present and the handle is closed anyway.
    if (rc != SQLITE_OK) {
        const QString message = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_))
                                        : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(handle_);
        handle_ = nullptr;
        // Extended codes are not switched on yet, so rc here is a primary code for kindOf.
        throw StoreError(kindOf(rc), QStringLiteral("Cannot open the database file '%1': %2")
                                         .arg(QFileInfo(filePath_).absoluteFilePath(), message));
    }
    // From here on every error code is extended, which kindOf needs for its constraint cases. The
    // busy timeout waits up to 2000 ms for another connection's lock before failing.
    sqlite3_extended_result_codes(handle_, 1);
    sqlite3_busy_timeout(handle_, 2000);
    try {
        if (mode == Mode::Salvage)
            exec(QStringLiteral("PRAGMA writable_schema=ON"));
        // Reading the schema here finds a file that is no database before anything else.
        exec(QStringLiteral("PRAGMA foreign_keys=OFF; PRAGMA synchronous=FULL;"
                            "SELECT count(*) FROM sqlite_master;"));
        if (mode == Mode::ReadWrite)
            requireWritable();
        if (mode == Mode::ReadWrite)
            ensureVersionTable();
    } catch (...) {
        // Closing before rethrowing leaves isOpen false after any failed open, so a later open
        // starts afresh.
        close();
        throw;
    }
}

// The engine opens a file it may not write for reading alone; that is said now, not at the
// first save that fails.
void Database::requireWritable() {
    // sqlite3_db_readonly gives 1 for read-only, 0 for writable and -1 for no such database; only
    // 1 throws.
    if (sqlite3_db_readonly(handle_, "main") != 1)
        return;
    throw StoreError(StoreErrorKind::ReadOnly,
                     QStringLiteral("The database file '%1' can be read but not written. Give "
                                    "your user the right to write it and its folder, then start "
                                    "Haltrin again.")
                         .arg(QFileInfo(filePath_).absoluteFilePath()));
}

void Database::interrupt() {
    // The running statement then ends with SQLITE_INTERRUPT, which kindOf maps to Engine.
    sqlite3_interrupt(handle_);
}

void Database::close() {
    if (!handle_)
        return;
    // Only idle statements are finalized here; sqlite3_close_v2 defers the real close while any
    // borrowed statement still lives.
    finalizeAll();
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

void Database::finalizeAll() {
    for (sqlite3_stmt *stmt : std::as_const(idle_))
        sqlite3_finalize(stmt);
    idle_.clear();
    cachedText_.clear();
}

Statement Database::prepare(const QString &sql) {
    if (!handle_)
        throw StoreError(StoreErrorKind::Engine, QStringLiteral("The database is not open"));
    // take removes the statement from idle_, so one handle is never lent twice. A second request
    // for the same text while the first is out prepares a new handle.
    if (sqlite3_stmt *stmt = idle_.take(sql))
        return Statement(*this, stmt, true);
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(handle_, text.constData(), int(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(sqlite3_extended_errcode(handle_));
    // The handle is recorded only after the check, because fail throws and a failed handle is
    // never entered.
    cachedText_.insert(stmt, sql);
    return Statement(*this, stmt, true);
}

void Database::giveBack(sqlite3_stmt *stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // The text was recorded by prepare. If an idle copy is already filed under it, this handle is
    // surplus.
    const QString text = cachedText_.value(stmt);
    if (idle_.contains(text)) { // a second copy was made while the first was in use
        cachedText_.remove(stmt);
        sqlite3_finalize(stmt);
        return;
    }
    idle_.insert(text, stmt);
}

void Database::exec(const QString &sql) {
    char *error = nullptr;
    const int rc = sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The message buffer is freed unread; fail takes the text from sqlite3_errmsg instead.
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        fail(sqlite3_extended_errcode(handle_));
}

qint64 Database::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(handle_);
}

void Database::startTransaction() {
    // BEGIN IMMEDIATE takes the write lock now, so a lock held elsewhere shows up here, under the
    // busy timeout, rather than at the first write.
    if (inTransaction())
        throw StoreError(StoreErrorKind::Engine, QStringLiteral("A transaction is already active"));
    exec(QStringLiteral("BEGIN IMMEDIATE"));
}

void Database::commit() {
    exec(QStringLiteral("COMMIT"));
}

void Database::rollback() {
    // The engine may already have rolled back after some errors, so ROLLBACK runs only while a
    // transaction is open. The counters and tables are told either way.
    if (inTransaction())
        exec(QStringLiteral("ROLLBACK"));
    // Raising every counter makes each cursor reread, as any table may hold rolled-back writes.
    noteWriteToAll();
    for (Table *table : tables_)
        table->afterRollback();
}

bool Database::inTransaction() const {
    // Autocommit off means a transaction is open; a closed connection counts as having none.
    return handle_ && sqlite3_get_autocommit(handle_) == 0;
}

void Database::requireSound() {
    Statement check = prepare(QStringLiteral("PRAGMA quick_check"));
    // quick_check gives the single row "ok" for a sound file; otherwise its first row describes
    // the damage. No row at all passes.
    if (!check.step() || check.column(0).toString() == QLatin1String("ok"))
        return;
    throw StoreError(StoreErrorKind::Corrupt,
                     QStringLiteral("The database file '%1' is damaged (%2). Start Haltrin with "
                                    "--repair to recover it.")
                         .arg(QFileInfo(filePath_).absoluteFilePath(), check.column(0).toString()));
}

void Database::requireWhole() {
    Statement size = prepare(QStringLiteral(
        "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()"));
    // For 100 pages of 4096 bytes, counted is 409600, and a file of 400000 bytes throws. A missing
    // row gives 0, which always passes.
    const qint64 counted = size.step() ? size.columnInt64(0) : 0;
    if (QFileInfo(filePath_).size() >= counted)
        return;
    throw StoreError(StoreErrorKind::Corrupt,
                     QStringLiteral("The database file '%1' is damaged (it ends after %2 of its "
                                    "%3 bytes). Start Haltrin with --repair to recover it.")
                         .arg(QFileInfo(filePath_).absoluteFilePath())
                         .arg(QFileInfo(filePath_).size())
                         .arg(counted));
}

bool Database::tableExists(const QString &table) {
    Statement query =
        prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1"));
    query.bind(1, table);
    return query.step();
}

QStringList Database::columnNames(const QString &table) {
    Statement query = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    query.bind(1, table);
    QStringList names;
    while (query.step())
        names << query.column(0).toString();
    return names;
}

void Database::ensureVersionTable() {
    // NOCASE on TableName lets one stamp serve a name in any capitals. Because it is the key,
    // setVersion's INSERT OR REPLACE overwrites the old stamp.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (TableName TEXT PRIMARY KEY COLLATE "
                        "NOCASE, Major INTEGER NOT NULL, Minor INTEGER NOT NULL)")
             .arg(QLatin1String(VersionTable)));
}

Database::Version Database::version(const QString &table) {
    // In ReadOnly and Salvage modes the version table is never made, so its absence reads as
    // version 0.0, like a table never stamped.
    if (!tableExists(QLatin1String(VersionTable)))
        return {};
    Statement query = prepare(QStringLiteral("SELECT Major, Minor FROM %1 WHERE TableName=?1")
                                  .arg(QLatin1String(VersionTable)));
    query.bind(1, table);
    if (!query.step())
        return {};
    return {int(query.columnInt64(0)), int(query.columnInt64(1))};
}

void Database::setVersion(const QString &table, Version version) {
    prepare(
        QStringLiteral("INSERT OR REPLACE INTO %1 (TableName, Major, Minor) VALUES (?1, ?2, ?3)")
            .arg(QLatin1String(VersionTable)))
        .bindAll({table, version.major, version.minor})
        .run();
}

const quint64 *Database::changeCounter(const QString &table) {
    // operator[] makes a counter at 0 for a new table. Pointers to unordered_map elements survive
    // rehashing, so a caller may keep this one. Lowering the name lets "Users" and "users" share
    // one counter.
    return &counters_[table.toLower().toStdString()];
}

void Database::noteWrite(const QString &table) {
    ++counters_[table.toLower().toStdString()];
}

void Database::noteWriteToAll() {
    // Only tables that already have a counter are raised; a later changeCounter for another table
    // starts at 0.
    for (auto &entry : counters_)
        ++entry.second;
}

void Database::attach(Table *table) {
    tables_.push_back(table);
}

void Database::detach(Table *table) {
    std::erase(tables_, table);
}

void Database::fail(int code) const {
    fail(code, QString());
}

void Database::fail(int code, const QString &context) const {
    QString message = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_))
                              : QString::fromUtf8(sqlite3_errstr(code));
    const StoreErrorKind kind = kindOf(code);
    // Damage found while the program runs, where no start offers the repair: say where it is.
    if (kind == StoreErrorKind::Corrupt)
        message = QStringLiteral("The database file '%1' is damaged (%2). Click Utility|Repair "
                                 "Data, or start Haltrin with --repair, to recover it")
                      .arg(QFileInfo(filePath_).absoluteFilePath(), message);
    else if (kind == StoreErrorKind::DiskFull)
        message = QStringLiteral("The disk that holds '%1' is full (%2). Make room on it, then "
                                 "try again.")
                      .arg(QFileInfo(filePath_).absoluteFilePath(), message);
    else if (kind == StoreErrorKind::KeyViolation)
        message = QStringLiteral("Key violation: %1").arg(message);
    // With context "Saving", a key violation reads "Saving: Key violation: " followed by the
    // engine's message.
    if (!context.isEmpty())
        message = context + QStringLiteral(": ") + message;
    throw StoreError(kind, message);
}
