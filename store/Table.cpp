/*
 * Keeps a cursor over one table whose row list is only the rowids in the key range, in index
 * order; each row's values are read on demand into a buffer. Stored fields come first in every row
 * list and lookup fields after them, all located through one lower-case name map. Moves, edits and
 * posts pass through placeAt and fetchCurrent, which re-read the current row. Freshness is judged
 * by comparing a remembered value with the database's shared change counter for the table. Every
 * state and row signal is skipped while the controls are disabled, and enableControls sends one
 * full round afterwards.
 */
#include "store/Table.h"

#include "store/Names.h"

#include <algorithm>

namespace {

// Double quotes make SQL read the name as an identifier, so a field named like a keyword still
// works.
QString quoted(const QString &name) {
    return QStringLiteral("\"%1\"").arg(name);
}

QString columnList(const QStringList &fields) {
    QStringList quotedFields;
    for (const QString &field : fields)
        quotedFields << quoted(field);
    return quotedFields.join(',');
}

// Types whose values are integers. checkValue gives SmallInt its own narrow range and the others
// the 32-bit range.
bool isIntegerType(FieldType type) {
    return type == FieldType::Integer || type == FieldType::SmallInt ||
           type == FieldType::AutoInc || type == FieldType::Boolean;
}

// Leading fields as one value, or as a row value when there are several.
QString keyExpression(const QStringList &fields, int from, int count) {
    const QStringList part = fields.mid(from, count);
    // For fields A,B,C with from 1 and count 2 this gives ("B","C"); with count 1 it gives "B".
    // The shape matches placeholders, so comparisons work on whole row values.
    return part.size() == 1 ? quoted(part.first()) : QStringLiteral("(%1)").arg(columnList(part));
}

QString placeholders(int count) {
    QStringList marks(count, QStringLiteral("?"));
    // A count of 3 gives (?,?,?) and a count of 1 gives a bare ?, matching keyExpression for the
    // same count.
    return count == 1 ? marks.first() : QStringLiteral("(%1)").arg(marks.join(','));
}

} // namespace

// An empty index name is looked up like any other name. def_ is initialised before index_ because
// it is declared first, and index_ depends on it.
Table::Table(Database &db, const QString &tableName, const QString &indexName, QObject *parent)
    : QObject(parent), db_(db), def_(Schema::table(tableName)), index_(def_.index(indexName)),
      changes_(db.changeCounter(tableName)) {
    if (!index_)
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("Table '%1' has no index '%2'").arg(tableName, indexName));
    // Stored fields take positions 0 to n-1. addLookupField later adds positions from n upward.
    QStringList names;
    for (const FieldDef &field : def_.fields) {
        fieldPos_.insert(field.name.toLower(), int(names.size()));
        names << field.name;
    }
    // The columns are listed in definition order, so readRow can map result column i to field i.
    selectSql_ =
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(columnList(names), quoted(def_.name));
    // Paired with the detach in the destructor.
    db_.attach(this);
}

Table::~Table() {
    db_.detach(this);
}

// Field names are matched without regard to case. A lookup field gets a position past the stored
// fields.
int Table::fieldIndex(const QString &field) const {
    const auto found = fieldPos_.constFind(field.toLower());
    if (found == fieldPos_.constEnd())
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("%1: Field '%2' not found").arg(def_.name, field));
    return *found;
}

void Table::requireActive() const {
    if (state_ == State::Inactive)
        throw StoreError(
            StoreErrorKind::Engine,
            QStringLiteral("Cannot perform this operation on a closed table '%1'").arg(def_.name));
}

// Moving the cursor first posts nothing: a pending edit must be saved or cancelled.
void Table::requireBrowse() {
    requireActive();
    if (editing())
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("Table '%1' is being edited").arg(def_.name));
    checkFresh();
}

// Once state_ is Browse, reload fills rows_ and placeAt reads the first row.
void Table::open() {
    if (active())
        return;
    if (!db_.tableExists(def_.name))
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("Table '%1' does not exist").arg(def_.name));
    state_ = State::Browse;
    reload();
    placeAt(0);
    // placeAt sets bof_ only for an empty table, so it is set here to report the start on a
    // freshly opened non-empty table.
    bof_ = true;
    if (!controlsDisabled())
        emit stateChanged();
    notifyRows();
    notifyRowChange();
}

// A pending edit is dropped without posting. ranged_ and the range keys stay, so a reopened table
// uses the same range.
void Table::close() {
    if (!active())
        return;
    state_ = State::Inactive;
    rows_.clear();
    buffer_.clear();
    original_.clear();
    position_ = -1;
    currentRowid_ = 0;
    bof_ = eof_ = true;
    rowCache_.clear();
    if (!controlsDisabled())
        emit stateChanged();
}

void Table::setState(State state) {
    state_ = state;
    if (!controlsDisabled())
        emit stateChanged();
}

void Table::notifyRowChange() {
    if (!controlsDisabled())
        emit dataChanged(QString());
}

void Table::notifyRows() {
    if (!controlsDisabled())
        emit rowsChanged();
}

// Switching index drops the range and reloads. The cursor then goes back to the same rowid, or to
// the first row if it has gone.
void Table::setIndexName(const QString &name) {
    requireBrowse();
    const IndexDef *index = def_.index(name);
    if (!index)
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("Table '%1' has no index '%2'").arg(def_.name, name));
    if (index == index_)
        return;
    index_ = index;
    ranged_ = false; // a range belongs to the index it was set on
    const qint64 keep = currentRowid_;
    reload();
    placeOnRowid(keep, 0);
    notifyRows();
    notifyRowChange();
}

// The keys are converted with the field types of the index in force now. For index
// (ShowNum,ClassNum), low {5} and high {5} keep only the rows with ShowNum 5.
void Table::setRange(const QVariantList &low, const QVariantList &high) {
    if (active())
        requireBrowse();
    ranged_ = true;
    rangeLow_ = keyToStorage(low);
    rangeHigh_ = keyToStorage(high);
    if (!active())
        return;
    reload();
    placeAt(0);
    bof_ = true;
    notifyRows();
    notifyRowChange();
}

// The cursor stays on the same row, which the wider row list still holds unless it was deleted
// meanwhile.
void Table::cancelRange() {
    requireBrowse();
    ranged_ = false;
    const qint64 keep = currentRowid_;
    reload();
    placeOnRowid(keep, 0);
    notifyRows();
    notifyRowChange();
}

void Table::first() {
    requireBrowse();
    placeAt(0);
    bof_ = true;
    notifyRowChange();
}

// On an empty table placeAt gives position -1, so the clamp is never reached with an inverted
// range.
void Table::last() {
    requireBrowse();
    placeAt(int(rows_.size()) - 1);
    eof_ = true;
    notifyRowChange();
}

// Reaching the last row through next leaves eof_ false. Only a further next sets it, without
// moving or signalling, which is what a loop of the form while not eof, next needs.
void Table::next() {
    requireBrowse();
    if (position_ + 1 >= int(rows_.size())) {
        eof_ = true;
        return;
    }
    placeAt(position_ + 1);
    notifyRowChange();
}

void Table::prior() {
    requireBrowse();
    if (position_ <= 0) {
        bof_ = true;
        return;
    }
    placeAt(position_ - 1);
    notifyRowChange();
}

// Goes through recordCount, so a stale row list is reloaded first.
bool Table::isEmpty() {
    return recordCount() == 0;
}

int Table::recordCount() {
    requireActive();
    // Skipped while editing, because a reload re-reads buffer_ through placeAt and would wipe the
    // pending edit.
    if (!editing())
        checkFresh();
    return int(rows_.size());
}

int Table::recordNumber() const {
    // Gives 0 in Edit and Insert as well, not only when the table has no rows.
    return state_ == State::Browse && position_ >= 0 ? position_ + 1 : 0;
}

void Table::moveToRecord(int number) {
    requireBrowse();
    // Numbers outside 1 to the row count are ignored: no move, no error.
    if (number < 1 || number > int(rows_.size()))
        return;
    placeAt(number - 1);
    notifyRowChange();
}

// LIMIT 1 under the index order returns the first matching row. For index (ShowNum,ClassNum), key
// {7} gives "ShowNum"=? and key {7,3} gives ("ShowNum","ClassNum")=(?,?).
bool Table::findKey(const QVariantList &key) {
    requireBrowse();
    if (key.isEmpty() || key.size() > index_->fields.size())
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("%1: a key of %2 fields does not fit the index")
                             .arg(def_.name)
                             .arg(key.size()));
    QVariantList params;
    QString where = whereClause(params);
    where += where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
    where += QStringLiteral("%1=%2").arg(keyExpression(index_->fields, 0, int(key.size())),
                                         placeholders(int(key.size())));
    // The key values follow the range values, in the same order as their placeholders in the built
    // text.
    params += keyToStorage(key);
    Statement query = db_.prepare(QStringLiteral("SELECT rowid FROM %1%2%3 LIMIT 1")
                                      .arg(quoted(def_.name), where, orderClause()));
    query.bindAll(params);
    if (!query.step())
        return false;
    const qint64 rowid = query.columnInt64(0);
    const auto found = std::find(rows_.begin(), rows_.end(), rowid);
    // A rowid that the row list does not hold returns false and leaves the cursor where it was.
    if (found == rows_.end())
        return false;
    placeAt(int(found - rows_.begin()));
    notifyRowChange();
    return true;
}

Table::Bookmark Table::rowWithSameName(const QString &name) const {
    const QString field = def_.caseBlindNameField();
    // Gives 0 when the table has no case-blind name field.
    return field.isEmpty() ? 0 : rowWithFoldedName(db_, def_.name, field, name);
}

// SQLite's own case rule folds only A to Z, so the rule for all other letters is kept here, in
// the write's own transaction. A row keeps its name when other fields change, even where an
// older book holds two names that differ only in accented capitals.
void Table::checkNameIsFree() const {
    const QString field = def_.caseBlindNameField();
    if (field.isEmpty())
        return;
    const int position = fieldIndex(field);
    // An edit that keeps the name is not checked, so a row that already shares a name keeps being
    // writable.
    if (state_ == State::Edit && buffer_[position] == original_[position])
        return;
    const Bookmark other = rowWithSameName(buffer_[position].toString());
    // While editing, a match on the row itself is no clash. While inserting, any match is one.
    if (other != 0 && (state_ == State::Insert || other != currentRowid_))
        throw StoreError(StoreErrorKind::KeyViolation,
                         QStringLiteral("Key violation: %1.%2 already holds '%3' in other capitals")
                             .arg(def_.name, field, buffer_[position].toString()));
}

// A bookmark is a rowid. It is found only while that row lies inside the current range.
bool Table::gotoBookmark(Bookmark bookmark) {
    requireBrowse();
    const auto found = std::find(rows_.begin(), rows_.end(), bookmark);
    if (found == rows_.end())
        return false;
    placeAt(int(found - rows_.begin()));
    notifyRowChange();
    return true;
}

void Table::refresh() {
    requireBrowse();
    const qint64 keep = currentRowid_;
    reload();
    // If the row has gone, the cursor keeps its position number, clamped to the new row count.
    placeOnRowid(keep, position_);
    notifyRows();
    notifyRowChange();
}

QVariant Table::value(const QString &field) const {
    // QList::value gives a null QVariant when the position is out of bounds, as with the empty
    // buffer of a closed table.
    return buffer_.value(fieldIndex(field));
}

void Table::setValue(const QString &field, const QVariant &value) {
    const int position = fieldIndex(field);
    if (!editing())
        throw StoreError(StoreErrorKind::NotEditing,
                         QStringLiteral("%1: the table is not in edit or insert mode (field '%2')")
                             .arg(def_.name, field));
    // Lookup fields sit past the stored fields and are read-only.
    if (position >= def_.fields.size())
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("%1: field '%2' cannot be changed").arg(def_.name, field));
    const FieldDef &def = def_.fields[position];
    // Converting to storage form and back normalises the value. An empty text becomes null, so
    // checkRequired later treats it as missing.
    const QVariant stored = toStorage(def, value);
    checkValue(def, stored);
    buffer_[position] = fromStorage(def, stored);
    // Looked-up values are filled again so that a changed key field shows its new result at once.
    fillLookups(buffer_);
    if (!controlsDisabled())
        emit dataChanged(def.name);
}

QVariant Table::valueAt(int row, const QString &field) {
    requireActive();
    if (!editing())
        checkFresh();
    if (row < 0 || row >= int(rows_.size()))
        return {};
    const qint64 rowid = rows_[size_t(row)];
    // A row being inserted is none of the stored rows: only an edited row shows its changes.
    if (rowid == currentRowid_ && state_ == State::Edit)
        return value(field);
    // The cache is dropped as soon as any write to this table or to a lookup table changes the
    // summed counters.
    if (cachedChanges_ != cacheGeneration()) {
        rowCache_.clear();
        cachedChanges_ = cacheGeneration();
    }
    QVariantList *cached = rowCache_.object(rowid);
    if (!cached) {
        // QCache takes ownership of the list. With a cost of 1 each, up to 512 rows stay cached.
        cached = new QVariantList(readRow(rowid));
        rowCache_.insert(rowid, cached);
    }
    return cached->value(fieldIndex(field));
}

QVariantList Table::columnValues(const QString &field) {
    requireActive();
    if (!editing())
        checkFresh();
    const int position = fieldIndex(field);
    // Lookup fields have no column to select.
    if (position >= def_.fields.size())
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("%1: field '%2' is not stored").arg(def_.name, field));
    QVariantList params;
    // It uses the same WHERE and ORDER BY as reload, so the values line up with rows_ and valueAt
    // positions.
    Statement query = db_.prepare(QStringLiteral("SELECT %1 FROM %2%3%4")
                                      .arg(quoted(def_.fields[position].name), quoted(def_.name),
                                           whereClause(params), orderClause()));
    query.bindAll(params);
    QVariantList values;
    values.reserve(qsizetype(rows_.size()));
    while (query.step())
        values << fromStorage(def_.fields[position], query.column(0));
    return values;
}

// position_ and currentRowid_ keep pointing at the prior row, so cancel and post can return there.
void Table::insert() {
    requireBrowse();
    positionBeforeInsert_ = position_;
    original_.clear();
    // Every slot is null, including the lookup slots.
    buffer_ = QVariantList(def_.fields.size() + lookups_.size());
    setState(State::Insert);
    notifyRowChange();
    // afterInsert is emitted even while the controls are disabled.
    emit afterInsert();
}

void Table::edit() {
    requireBrowse();
    if (position_ < 0)
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("%1: there is no row to edit").arg(def_.name));
    fetchCurrent(); // edit what is stored now, not what was read before
    original_ = buffer_;
    setState(State::Edit);
    notifyRowChange();
}

// The required check comes first, then the name check, then each value's conversion and range
// check.
void Table::post() {
    requireActive();
    if (!editing())
        return;
    checkRequired();
    checkNameIsFree();
    for (int i = 0; i < def_.fields.size(); ++i)
        checkValue(def_.fields[i], toStorage(def_.fields[i], buffer_[i]));
    const bool wasInsert = state_ == State::Insert;
    // An insert, or an edit that changes an index field, may move the row, so the whole list is
    // reloaded. Otherwise the existing order stands.
    const bool reorder = wasInsert || orderFieldsChanged();
    const qint64 rowid = writeRow();
    db_.noteWrite(def_.name);
    if (reorder) {
        reload();
    } else {
        // The counter is taken after noteWrite, so a later checkFresh does not reload for this
        // cursor's own write.
        seenChanges_ = *changes_;
        rowCache_.clear();
    }
    state_ = State::Browse;
    // A row that lands outside the range is not in rows_. The cursor then falls back to its old
    // position, clamped.
    placeOnRowid(rowid, wasInsert ? positionBeforeInsert_ : position_);
    if (!controlsDisabled())
        emit stateChanged();
    if (reorder)
        notifyRows();
    notifyRowChange();
    // afterPost is emitted even while the controls are disabled.
    emit afterPost();
}

void Table::cancel() {
    if (!editing())
        return;
    // After an insert the cursor returns to the row it was on. placeAt then re-reads the stored
    // values over the buffer.
    const int back = state_ == State::Insert ? positionBeforeInsert_ : position_;
    state_ = State::Browse;
    placeAt(back);
    if (!controlsDisabled())
        emit stateChanged();
    notifyRowChange();
}

// In Insert only the new row is dropped. In Edit the pending changes are dropped and the stored
// row is deleted.
void Table::deleteRecord() {
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit)
        cancel();
    requireBrowse();
    if (position_ < 0)
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("%1: there is no row to delete").arg(def_.name));
    db_.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(def_.name)))
        .bind(1, currentRowid_)
        .run();
    db_.noteWrite(def_.name);
    // The row is removed from the list in place instead of by a reload, and the counter is synced
    // so no reload follows.
    rows_.erase(rows_.begin() + position_);
    seenChanges_ = *changes_;
    rowCache_.clear();
    // The same position now holds the next row. With three rows and position 2 deleted, min(2,1)
    // moves the cursor to 1. An emptied list gives -1.
    placeAt(std::min(position_, int(rows_.size()) - 1));
    notifyRows();
    notifyRowChange();
    emit afterDelete();
}

void Table::disableControls() {
    // Calls nest: each disable needs its own enable.
    ++disableCount_;
}

void Table::enableControls() {
    // An extra enable at 0 is ignored. Signals are sent only on the last enable and only when the
    // table is open.
    if (disableCount_ == 0 || --disableCount_ > 0 || !active())
        return;
    emit stateChanged();
    emit rowsChanged();
    emit dataChanged(QString());
}

void Table::addLookupField(const QString &name, const QString &keyField, const QString &lookupTable,
                           const QString &lookupKeyField, const QString &resultField) {
    // The name map treats the new field like a stored one, at the next position after the stored
    // fields and earlier lookups.
    fieldPos_.insert(name.toLower(), int(def_.fields.size() + lookups_.size()));
    lookups_ << Lookup{keyField,
                       QStringLiteral("SELECT %1 FROM %2 WHERE %3=? LIMIT 1")
                           .arg(quoted(resultField), quoted(lookupTable), quoted(lookupKeyField)),
                       db_.changeCounter(lookupTable)};
}

// Cached rows hold looked-up values too, so writes to those tables make them stale as well.
quint64 Table::cacheGeneration() const {
    // With an own count of 10 and one lookup table at 4, the sum is 14. A write to either one
    // raises it.
    quint64 generation = *changes_;
    for (const Lookup &lookup : lookups_)
        generation += *lookup.changes;
    return generation;
}

// No signals are emitted. Setting Browse before reload keeps the re-read row from being treated as
// an edit.
void Table::afterRollback() {
    if (!active())
        return;
    if (editing())
        state_ = State::Browse;
    const qint64 keep = currentRowid_;
    reload();
    placeOnRowid(keep, position_);
}

// Rows written through another cursor, or a roll-back, make the row list stale.
void Table::checkFresh() {
    if (seenChanges_ == *changes_)
        return;
    const qint64 keep = currentRowid_;
    reload();
    // If the row has gone, the cursor keeps its position number.
    placeOnRowid(keep, position_);
}

// Only the list is refreshed. Callers must place the cursor afterwards, because position_ may now
// lie past the end or on another row.
void Table::reload() {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT rowid FROM %1%2%3")
                            .arg(quoted(def_.name), whereClause(params), orderClause());
    Statement query = db_.prepare(sql);
    query.bindAll(params);
    rows_.clear();
    while (query.step())
        rows_.push_back(query.columnInt64(0));
    seenChanges_ = *changes_;
    rowCache_.clear();
}

// For index (ShowNum,ClassNum) with low {5,2} and high {5,9}, equal is 1, which gives "ShowNum"=?
// AND "ClassNum">=? AND "ClassNum"<=?.
QString Table::whereClause(QVariantList &params) const {
    if (!ranged_)
        return {};
    const QStringList &fields = index_->fields;
    // Leading fields where both ends agree become equalities, which the index serves best.
    int equal = 0;
    // Null never counts as equal, since SQL =NULL matches nothing.
    while (equal < rangeLow_.size() && equal < rangeHigh_.size() &&
           rangeLow_[equal] == rangeHigh_[equal] && !rangeLow_[equal].isNull())
        ++equal;
    QStringList terms;
    for (int i = 0; i < equal; ++i) {
        terms << QStringLiteral("%1=?").arg(quoted(fields[i]));
        params << rangeLow_[i];
    }
    // Low {5} and high {5} need equalities only, so nothing more is added.
    if (rangeLow_.size() == equal && rangeHigh_.size() == equal && equal > 0)
        return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    auto bound = [&](const QVariantList &key, const char *op) {
        // A key no longer than the equal prefix gives no bound. With low {5} and high {5,9}, only
        // "ClassNum"<=? follows.
        const int count = int(key.size()) - equal;
        if (count <= 0)
            return;
        terms << QStringLiteral("%1%2%3").arg(keyExpression(fields, equal, count),
                                              QLatin1String(op), placeholders(count));
        params += key.mid(equal);
    };
    bound(rangeLow_, ">=");
    bound(rangeHigh_, "<=");
    if (terms.isEmpty()) // a range with no key at all, or one of empty values, holds no rows
        terms << QStringLiteral("0");
    return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

QString Table::orderClause() const {
    // rowid breaks ties, so rows with equal keys come in the same order in reload, findKey and
    // columnValues.
    return QStringLiteral(" ORDER BY %1,rowid").arg(columnList(index_->fields));
}

void Table::placeAt(int position) {
    // std::clamp is reached only with a non-empty list, so its lower bound never exceeds its upper
    // bound.
    position_ = rows_.empty() ? -1 : std::clamp(position, 0, int(rows_.size()) - 1);
    bof_ = eof_ = rows_.empty();
    fetchCurrent();
}

void Table::placeOnRowid(qint64 rowid, int fallback) {
    const auto found = std::find(rows_.begin(), rows_.end(), rowid);
    placeAt(found != rows_.end() ? int(found - rows_.begin()) : fallback);
}

void Table::fetchCurrent() {
    // A currentRowid_ of 0 stands for no row, and gives an all-null buffer.
    currentRowid_ = position_ >= 0 ? rows_[size_t(position_)] : 0;
    buffer_ =
        currentRowid_ ? readRow(currentRowid_) : QVariantList(def_.fields.size() + lookups_.size());
}

QVariantList Table::readRow(qint64 rowid) {
    Statement query = db_.prepare(selectSql_);
    query.bind(1, rowid);
    QVariantList row(def_.fields.size() + lookups_.size());
    // If the row has gone meanwhile, the stored fields stay null.
    if (query.step())
        for (int i = 0; i < def_.fields.size(); ++i)
            row[i] = fromStorage(def_.fields[i], query.column(i));
    fillLookups(row);
    return row;
}

void Table::fillLookups(QVariantList &row) {
    for (int i = 0; i < lookups_.size(); ++i) {
        const QVariant key = row[fieldIndex(lookups_[i].keyField)];
        QVariant result;
        // A null key, or no matching row, leaves the result null.
        if (!key.isNull()) {
            Statement query = db_.prepare(lookups_[i].sql);
            query.bind(1, key);
            if (query.step())
                result = query.column(0);
        }
        row[int(def_.fields.size()) + i] = result;
    }
}

// Dates are stored as ISO text and booleans as 1 or 0. An empty text becomes null. Every other
// type must parse as an integer: 12 becomes 12, and abc throws.
QVariant Table::toStorage(const FieldDef &field, const QVariant &value) const {
    if (value.isNull())
        return {};
    switch (field.type) {
    case FieldType::Date: {
        const QDate date = value.typeId() == QMetaType::QDate
                               ? value.toDate()
                               : QDate::fromString(value.toString(), Qt::ISODate);
        if (!date.isValid())
            throw StoreError(StoreErrorKind::Engine,
                             QStringLiteral("%1: '%2' is not a valid date for field '%3'")
                                 .arg(def_.name, value.toString(), field.name));
        return date.toString(Qt::ISODate);
    }
    case FieldType::Boolean:
        return qlonglong(value.toBool() ? 1 : 0);
    case FieldType::Text:
    case FieldType::Memo: {
        const QString text = value.toString();
        return text.isEmpty() ? QVariant() : QVariant(text); // an empty text is no value
    }
    default: {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (!ok)
            throw StoreError(StoreErrorKind::Engine,
                             QStringLiteral("%1: '%2' is not a valid number for field '%3'")
                                 .arg(def_.name, value.toString(), field.name));
        return number;
    }
    }
}

QVariant Table::fromStorage(const FieldDef &field, const QVariant &value) const {
    if (value.isNull())
        return {};
    switch (field.type) {
    case FieldType::Date:
        // Integer types come back as int. checkValue keeps stored values within 32 bits.
        return QDate::fromString(value.toString(), Qt::ISODate);
    case FieldType::Boolean:
        return value.toLongLong() != 0;
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString();
    default:
        return int(value.toLongLong());
    }
}

QVariantList Table::keyToStorage(const QVariantList &key) const {
    QVariantList stored;
    // Key parts beyond the index's field count are dropped. Each part is converted with the type
    // of its own index field.
    for (int i = 0; i < key.size() && i < index_->fields.size(); ++i)
        stored << toStorage(*def_.field(index_->fields[i]), key[i]);
    return stored;
}

void Table::checkValue(const FieldDef &field, const QVariant &stored) const {
    if (stored.isNull())
        return;
    // Length is counted in QString units. Memo fields have no length limit here.
    if (field.type == FieldType::Text && stored.toString().size() > field.size)
        throw StoreError(StoreErrorKind::FieldTooLong,
                         QStringLiteral("%1: the value for field '%2' is longer than %3 "
                                        "characters")
                             .arg(def_.name, field.name)
                             .arg(field.size));
    // A NUL or a line break in a name would slip past the unique indexes that compare names
    // without case, and no field of ours shows one.
    const auto isControl = [](QChar c) { return c.category() == QChar::Other_Control; };
    if (field.type == FieldType::Text && std::ranges::any_of(stored.toString(), isControl))
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("%1: the value for field '%2' holds a control character "
                                        "(such as a tab or a line break); type it without")
                             .arg(def_.name, field.name));
    // For text and date values this gives 0, so the range test below only bites on integer types.
    const qlonglong number = stored.toLongLong();
    const bool outOfRange =
        (field.type == FieldType::SmallInt && (number < -32768 || number > 32767)) ||
        (isIntegerType(field.type) && field.type != FieldType::SmallInt &&
         (number < INT32_MIN || number > INT32_MAX));
    if (outOfRange)
        throw StoreError(StoreErrorKind::Engine,
                         QStringLiteral("%1: %2 is out of range for field '%3'")
                             .arg(def_.name)
                             .arg(number)
                             .arg(field.name));
}

// Only stored fields are checked. A text emptied through setValue is already null here.
void Table::checkRequired() const {
    for (int i = 0; i < def_.fields.size(); ++i)
        if (def_.fields[i].required && buffer_[i].isNull())
            throw StoreError(
                StoreErrorKind::FieldRequired,
                QStringLiteral("Field '%1' must have a value").arg(def_.fields[i].name));
}

// Post calls this only for Edit, because the || at the call skips it for inserts, whose original_
// is empty.
bool Table::orderFieldsChanged() const {
    for (const QString &field : index_->fields) {
        const int position = fieldIndex(field);
        if (buffer_[position] != original_[position])
            return true;
    }
    return false;
}

qint64 Table::writeRow() {
    QStringList names;
    QVariantList values;
    for (int i = 0; i < def_.fields.size(); ++i) {
        const FieldDef &field = def_.fields[i];
        // On update the AutoInc number is left out, so it never changes after insert.
        if (state_ == State::Edit && field.type == FieldType::AutoInc)
            continue;
        names << field.name;
        values << toStorage(field, buffer_[i]);
    }
    if (state_ == State::Insert) {
        db_.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(quoted(def_.name), columnList(names),
                             QStringList(names.size(), QStringLiteral("?")).join(',')))
            .bindAll(values)
            .run();
        // The new rowid lets post place the cursor on the inserted row.
        return db_.lastInsertRowid();
    }
    QStringList assignments;
    for (const QString &name : names)
        assignments << QStringLiteral("%1=?").arg(quoted(name));
    // The rowid goes last to match the final placeholder in WHERE rowid=?.
    values << currentRowid_;
    db_.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                    .arg(quoted(def_.name), assignments.join(',')))
        .bindAll(values)
        .run();
    return currentRowid_;
}
