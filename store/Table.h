#pragma once

#include "store/Database.h"
#include "store/Schema.h"

#include <QCache>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <vector>

// A cursor over one table: an index in force, an optional key range on it, a current row, and
// the states browse, edit and insert. Every read and walk sees only the rows inside the range,
// in the order of the index. Signals tell the windows when the state or the current row changes;
// they are held back while the controls are disabled.
class Table : public QObject {
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Bookmark = qint64;

    Table(Database &db, const QString &tableName, const QString &indexName = QString(),
          QObject *parent = nullptr);
    ~Table() override;

    const TableDef &def() const { return def_; }
    QString tableName() const { return def_.name; }
    Database &database() const { return db_; }

    void open();
    void close();
    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool browsing() const { return state_ == State::Browse; }
    bool editing() const { return state_ == State::Edit || state_ == State::Insert; }

    // The index in force, by name (empty: the primary index). Switching keeps the current row.
    void setIndexName(const QString &name);
    QString indexName() const { return index_->name; }
    QStringList indexFields() const { return index_->fields; }

    // Keys may name fewer fields than the index has: the range then covers every row whose
    // leading fields fall between them. A closed table keeps the range for when it opens.
    void setRange(const QVariantList &low, const QVariantList &high);
    void cancelRange();
    bool hasRange() const { return ranged_; }

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty();
    int recordCount();
    int recordNumber() const; // 1 for the first row; 0 when there is no current row
    void moveToRecord(int number);
    // Finds the first row whose leading index fields equal the key, inside the range.
    bool findKey(const QVariantList &key);
    // A row of the whole table, range or not, whose case-blind name is the same as name in
    // any capitals (see store/Names.h); 0 when there is none.
    Bookmark rowWithSameName(const QString &name) const;
    Bookmark bookmark() const { return currentRowid_; }
    bool gotoBookmark(Bookmark bookmark);
    void refresh();

    QVariant value(const QString &field) const;
    bool isNull(const QString &field) const { return value(field).isNull(); }
    int asInt(const QString &field) const { return value(field).toInt(); }
    QString asString(const QString &field) const { return value(field).toString(); }
    QDate asDate(const QString &field) const { return value(field).toDate(); }
    bool asBool(const QString &field) const { return value(field).toBool(); }
    void setValue(const QString &field, const QVariant &value);
    void clearValue(const QString &field) { setValue(field, QVariant()); }
    // A field of any row in the range, by position from 0, without moving the cursor (grids).
    QVariant valueAt(int row, const QString &field);
    // One field of every row in the range, in order, read in one pass without the other fields.
    QVariantList columnValues(const QString &field);

    void insert();
    void append() { insert(); }
    void edit();
    void post();
    void cancel();
    void deleteRecord();

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // A display field that is not stored: resultField of the row in lookupTable whose
    // lookupKeyField equals this row's keyField; empty when there is none.
    void addLookupField(const QString &name, const QString &keyField, const QString &lookupTable,
                        const QString &lookupKeyField, const QString &resultField);

    // The database rolled back: pending edits are dropped and rows read again, silently.
    void afterRollback();

signals:
    void stateChanged();
    void dataChanged(const QString &field); // empty: the whole current row changed
    void rowsChanged();                     // rows may have come, gone or moved
    void afterInsert();
    void afterPost();
    void afterDelete();

private:
    struct Lookup {
        QString keyField, sql;
        const quint64 *changes; // of the looked-up table
    };
    quint64 cacheGeneration() const;

    int fieldIndex(const QString &field) const;
    void requireActive() const;
    void requireBrowse();
    void setState(State state);
    void notifyRowChange();
    void notifyRows();
    void checkFresh();
    void reload();
    void fetchCurrent();
    QVariantList readRow(qint64 rowid);
    void fillLookups(QVariantList &row);
    void placeAt(int position);
    void placeOnRowid(qint64 rowid, int fallback);
    QString whereClause(QVariantList &params) const;
    QString orderClause() const;
    QVariant toStorage(const FieldDef &field, const QVariant &value) const;
    QVariant fromStorage(const FieldDef &field, const QVariant &value) const;
    QVariantList keyToStorage(const QVariantList &key) const;
    void checkValue(const FieldDef &field, const QVariant &stored) const;
    void checkRequired() const;
    void checkNameIsFree() const;
    bool orderFieldsChanged() const;
    qint64 writeRow();

    Database &db_;
    const TableDef &def_;
    const IndexDef *index_;
    QHash<QString, int> fieldPos_; // lower-case name to position in a row
    QString selectSql_;
    QList<Lookup> lookups_;

    State state_ = State::Inactive;
    bool ranged_ = false;
    QVariantList rangeLow_, rangeHigh_;

    std::vector<qint64> rows_; // rowids of the range in index order
    const quint64 *changes_;
    quint64 seenChanges_ = 0;
    int position_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    qint64 currentRowid_ = 0;
    QVariantList buffer_;   // the current row, or the row being edited or inserted
    QVariantList original_; // the row as it was when editing began
    int positionBeforeInsert_ = -1;

    QCache<qint64, QVariantList> rowCache_{512}; // rows read by valueAt, by rowid
    quint64 cachedChanges_ = 0;

    int disableCount_ = 0;
};
