#pragma once

#include "store/StoreError.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class Database;
class Table;

// A prepared statement borrowed from the connection's cache; reset and returned when it dies.
class Statement {
public:
    Statement(Database &db, sqlite3_stmt *stmt, bool cached);
    Statement(Statement &&other) noexcept;
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement &operator=(Statement &&) = delete;

    Statement &bind(int position, const QVariant &value); // position counts from 1
    Statement &bindAll(const QVariantList &values);
    bool step(); // true while a row is there
    void run();  // steps to the end, for statements that return no rows
    QVariant column(int index) const;
    qint64 columnInt64(int index) const;
    bool columnIsNull(int index) const;
    int columnCount() const;

private:
    Database *db_;
    sqlite3_stmt *stmt_;
    bool cached_;
};

// The connection to one SQLite file, with the version stamps of its tables and a change
// counter per table that lets every cursor notice writes made through another one.
class Database {
public:
    explicit Database(QString filePath);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Salvage: read-only, and reading the tables past damage in the schema.
    enum class Mode { ReadWrite, ReadOnly, Salvage };
    void open(Mode mode = Mode::ReadWrite);
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    QString filePath() const { return filePath_; }
    sqlite3 *handle() const { return handle_; }
    // Ends what the connection runs now with an error; safe from any thread while it is open.
    void interrupt();

    Statement prepare(const QString &sql);
    void exec(const QString &sql); // one or more statements without parameters
    qint64 lastInsertRowid() const;

    void startTransaction();
    void commit(); // on disk when it returns: the connection runs with synchronous=FULL
    void rollback();
    bool inTransaction() const;

    // Fails with a clear message naming the file when its pages are damaged. Reads every page.
    void requireSound();
    // Fails the same way when the file is shorter than the pages its header counts, as a copy
    // cut short leaves it. Reads no page.
    void requireWhole();

    bool tableExists(const QString &table);
    QStringList columnNames(const QString &table);
    struct Version {
        int major = 0;
        int minor = 0;
    };
    Version version(const QString &table);
    void setVersion(const QString &table, Version version);

    // A counter per table that rises with every write to it.
    const quint64 *changeCounter(const QString &table);
    void noteWrite(const QString &table);
    void noteWriteToAll();

    // Cursors hear of a roll-back so that they drop what they hold of rolled-back rows.
    void attach(Table *table);
    void detach(Table *table);

    [[noreturn]] void fail(int code) const;
    [[noreturn]] void fail(int code, const QString &context) const;

private:
    friend class Statement;
    void giveBack(sqlite3_stmt *stmt);
    void finalizeAll();
    void ensureVersionTable();
    void requireWritable();

    QString filePath_;
    sqlite3 *handle_ = nullptr;
    QHash<QString, sqlite3_stmt *> idle_; // cached statements not in use, by their text
    QHash<sqlite3_stmt *, QString> cachedText_;
    std::unordered_map<std::string, quint64> counters_;
    std::vector<Table *> tables_;
};
