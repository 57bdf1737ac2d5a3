/*
 * Reads the rows of an SQLite database file straight from its bytes, for when the engine cannot.
 * PageSalvage takes the whole file, trusts the page size in the header when the header looks sound
 * and otherwise guesses it from how pages begin. Table trees are walked from the roots that the
 * schema table on page 1 names, and each leaf cell is decoded and kept only when it fits a table's
 * definition. Pages that no tree reaches and that are not free are then searched as orphans.
 * walkSchema and takeOrphans run once each, and tree_ keeps every page walked so far, so
 * takeOrphans walks every root before it picks orphans.
 */
#include "store/Salvage.h"

#include "store/Schema.h"

#include <QDate>
#include <QSet>
#include <cstring>
#include <optional>
#include <sqlite3.h>

namespace {

constexpr int HeaderSize = 100;
constexpr quint8 InteriorIndexPage = 0x02;
constexpr quint8 InteriorTablePage = 0x05;
constexpr quint8 LeafIndexPage = 0x0a;
constexpr quint8 LeafTablePage = 0x0d;
constexpr int MaxOverflowPages = 1 << 16;

// Reads `bytes` bytes, most significant first; with 2 bytes {0x10, 0x00} it gives 4096.
quint32 bigEndian(const uchar *at, int bytes) {
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | at[i];
    return value;
}

// Fills from the last byte backwards, so 4096 in 2 bytes becomes {0x10, 0x00}.
void putBigEndian(char *at, quint32 value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        at[i] = char(value & 0xff);
}

// Only a power of two from 512 to 65536 passes; x & (x-1) is zero only for powers of two.
bool validPageSize(int size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// Reads a variable-length integer; false when it runs past the end.
bool readVarint(const uchar *&at, const uchar *end, qint64 &value) {
    // Each of the first eight bytes adds its low 7 bits and goes on while its high bit is set; a
    // ninth byte adds all 8 bits. The bytes 0x81 0x00 give (1<<7)|0 = 128.
    quint64 result = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end)
            return false;
        const uchar byte = *at++;
        if (i == 8) {
            result = result << 8 | byte;
            break;
        }
        result = result << 7 | (byte & 0x7f);
        if (!(byte & 0x80))
            break;
    }
    value = qint64(result);
    return true;
}

qint64 signedValue(const uchar *at, int bytes) {
    // Starting from all ones when the top bit is set sign-extends the value: the 2 bytes 0xFF 0xFE
    // give -2.
    quint64 value = at[0] & 0x80 ? ~quint64(0) : 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | at[i];
    return qint64(value);
}

// Serial types below 10 have fixed sizes from the table. Above that, even types are blobs of
// (N-12)/2 bytes and odd types are text of (N-13)/2 bytes, so type 19 is text of (19-12-1)/2 = 3
// bytes.
int bodySize(qint64 serialType) {
    static const int sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (serialType < 10)
        return sizes[serialType];
    return int((serialType - 12 - (serialType & 1)) / 2);
}

// The values of one record, or nothing when its header and body do not fit together exactly.
std::optional<QVariantList> decodeRecord(const QByteArray &payload) {
    const auto *begin = reinterpret_cast<const uchar *>(payload.constData());
    const uchar *end = begin + payload.size();
    const uchar *at = begin;
    qint64 headerSize = 0;
    // The header size counts its own varint, so it is at least 1 and cannot exceed the payload.
    if (!readVarint(at, end, headerSize) || headerSize < 1 || headerSize > payload.size())
        return std::nullopt;
    QList<qint64> types;
    qint64 bodyBytes = 0;
    while (at < begin + headerSize) {
        qint64 type = 0;
        // A type whose value could not fit in the payload is damage, not a value.
        if (!readVarint(at, begin + headerSize, type) || type == 10 || type == 11 || type < 0 ||
            type > 13 + 2 * qint64(payload.size()))
            return std::nullopt;
        types << type;
        bodyBytes += bodySize(type);
    }
    // The header must end exactly where its size says, and header plus bodies must fill the
    // payload to the byte; any gap or overrun means the cell was misread.
    if (at != begin + headerSize || headerSize + bodyBytes != payload.size())
        return std::nullopt;
    QVariantList values;
    for (const qint64 type : types) {
        const int size = bodySize(type);
        if (type == 0)
            values << QVariant();
        else if (type == 8 || type == 9)
            values << QVariant(qlonglong(type - 8));
        else if (type == 7) {
            const quint64 bits = quint64(bigEndian(at, 4)) << 32 | bigEndian(at + 4, 4);
            double number = 0;
            std::memcpy(&number, &bits, sizeof number);
            values << QVariant(number);
        } else if (type < 7)
            values << QVariant(qlonglong(signedValue(at, size)));
        else if (type & 1) {
            const QByteArray utf8(reinterpret_cast<const char *>(at), size);
            const QString text = QString::fromUtf8(utf8);
            // Bytes that do not survive a round trip through UTF-8 are not valid text, and the
            // record is refused rather than kept garbled.
            if (text.toUtf8() != utf8)
                return std::nullopt;
            values << QVariant(text);
        } else
            values << QVariant(QByteArray(reinterpret_cast<const char *>(at), size));
        at += size;
    }
    return values;
}

bool isText(const QVariant &value) {
    return value.typeId() == QMetaType::QString;
}

bool isInteger(const QVariant &value) {
    return value.typeId() == QMetaType::LongLong;
}

bool fits(const FieldDef &field, const QVariant &value, qint64 rowid) {
    // An AutoInc field may be null even when required, because the engine stores the row number in
    // place of the key column.
    if (value.isNull())
        return !field.required || field.type == FieldType::AutoInc;
    switch (field.type) {
    case FieldType::AutoInc:
        // The key is accepted only when it equals the cell's row number.
        return isInteger(value) && value.toLongLong() == rowid;
    case FieldType::Text:
        return isText(value) && value.toString().size() <= field.size;
    case FieldType::Memo:
        return isText(value);
    case FieldType::Date:
        return isText(value) && QDate::fromString(value.toString(), Qt::ISODate).isValid();
    default:
        return isInteger(value);
    }
}

// The row in the table's field order when the record has the table's shape.
std::optional<QVariantList> asRowOf(const TableDef &def, qint64 rowid, const QVariantList &record) {
    // Rows written before an upgrade lack the fields it added. With 6 fields, 2 of them added by
    // an upgrade, records of 4 to 6 values are accepted and padded with nulls.
    const int fields = int(def.fields.size());
    if (record.size() > fields || record.size() < fields - def.fieldsAddedByUpgrade().size())
        return std::nullopt;
    QVariantList row = record;
    while (row.size() < fields)
        row << QVariant();
    for (int i = 0; i < fields; ++i) {
        if (!fits(def.fields[i], row[i], rowid))
            return std::nullopt;
        // The key takes the row number, because the record holds null there.
        if (def.fields[i].type == FieldType::AutoInc)
            row[i] = QVariant(qlonglong(rowid));
    }
    return row;
}

// A row of the schema table: type, name, table name, root page, statement.
bool isSchemaRow(const QVariantList &record) {
    // Views and triggers carry root 0 and indexes have their own roots, so only the shape is
    // checked here; walkSchema picks out the tables.
    return record.size() == 5 && isText(record[0]) && isText(record[1]) && isText(record[2]) &&
           (isInteger(record[3]) || record[3].isNull()) &&
           (isText(record[4]) || record[4].isNull());
}

const QStringList &ourTables() {
    return Schema::openOrder();
}

} // namespace

namespace {

// One page of the file and the way to read its cells.
class PageReader {
public:
    PageReader(const QByteArray &file, int pageSize) : file_(file), pageSize_(pageSize) {}

    // A partial page at the end of the file is not counted.
    quint32 pageCount() const { return quint32(file_.size() / pageSize_); }
    const uchar *page(quint32 number) const {
        // Pages are numbered from 1, so a zero pointer or one past the end yields null and ends a
        // chain.
        if (number < 1 || number > pageCount())
            return nullptr;
        return reinterpret_cast<const uchar *>(file_.constData()) + qint64(number - 1) * pageSize_;
    }
    // Page 1 begins with the file header, and its b-tree header comes after it.
    static int headerOffset(quint32 number) { return number == 1 ? HeaderSize : 0; }

    // The payload of the leaf cell at `offset`, with its overflow pages; false when it does
    // not fit in the file.
    bool readCell(quint32 number, int offset, qint64 &rowid, QByteArray &payload, int &cellEnd,
                  QSet<quint32> &overflowPages) const {
        const uchar *base = page(number);
        const uchar *end = base + pageSize_;
        const uchar *at = base + offset;
        qint64 size = 0;
        if (!readVarint(at, end, size) || !readVarint(at, end, rowid) || size < 1 || size > 1 << 30)
            return false;
        // The whole page is taken as usable, so no reserved bytes are assumed at the end of a
        // page.
        const qint64 usable = pageSize_;
        const qint64 maxLocal = usable - 35;
        const qint64 minLocal = (usable - 12) * 32 / 255 - 23;
        qint64 local = size;
        // A payload too big for the page keeps part locally and the rest in overflow pages. With
        // 4096-byte pages, maxLocal is 4061 and minLocal is 489; a 5000-byte payload gives k = 489
        // + 4511 % 4092 = 908, so 908 bytes stay local, followed by a 4-byte first overflow page
        // number.
        if (size > maxLocal) {
            const qint64 k = minLocal + (size - minLocal) % (usable - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        const qint64 extra = local < size ? 4 : 0;
        if (at + local + extra > end)
            return false;
        payload = QByteArray(reinterpret_cast<const char *>(at), int(local));
        cellEnd = int(at + local + extra - base);
        if (local == size)
            return true;
        quint32 next = bigEndian(at + local, 4);
        for (int hops = 0; payload.size() < size && hops < MaxOverflowPages; ++hops) {
            const uchar *overflow = page(next);
            // The overflow set lives for the whole walk, so a page claimed by two cells, or a
            // chain that loops, makes the cell fail instead of being read twice.
            if (!overflow || overflowPages.contains(next))
                return false;
            overflowPages.insert(next);
            // Each overflow page starts with the next page's number and carries up to usable-4
            // bytes of payload.
            const qint64 take = std::min<qint64>(size - payload.size(), usable - 4);
            payload.append(reinterpret_cast<const char *>(overflow + 4), int(take));
            next = bigEndian(overflow, 4);
        }
        return payload.size() == size;
    }

private:
    const QByteArray &file_;
    int pageSize_;
};

} // namespace

PageSalvage::PageSalvage(QByteArray file) : file_(std::move(file)) {
    const auto *bytes = reinterpret_cast<const uchar *>(file_.constData());
    // Header checks: the page size, no reserved bytes per page, the text encoding field, and a
    // schema format from 1 to 4. A stored page size of 1 stands for 65536.
    if (file_.size() >= HeaderSize && file_.startsWith(QByteArray("SQLite format 3\0", 16))) {
        const int size = int(bigEndian(bytes + 16, 2));
        pageSize_ = size == 1 ? 65536 : size;
        headerSound_ = validPageSize(pageSize_) && bytes[20] == 0 && bytes[56] <= 1 &&
                       bigEndian(bytes + 44, 4) >= 1 && bigEndian(bytes + 44, 4) <= 4;
    }
    if (headerSound_)
        return;
    // Most pages of a database begin as b-tree pages do; the size that makes them do wins.
    pageSize_ = 0;
    int bestPages = 0;
    // Every page after the first is counted when its first byte is a b-tree page type. On a tie
    // the earlier size in this list is kept, so 4096 wins over the others.
    for (const int size : {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512}) {
        // At least two pages are needed, because page 1 starts with the header and is not counted.
        if (file_.size() < 2 * size)
            continue;
        int pages = 0;
        for (qint64 at = size; at < file_.size(); at += size)
            if (QList<uchar>{InteriorIndexPage, InteriorTablePage, LeafIndexPage, LeafTablePage}
                    .contains(bytes[at]))
                ++pages;
        if (pages > bestPages) {
            bestPages = pages;
            pageSize_ = size;
        }
    }
}

QByteArray PageSalvage::withSoundHeader() const {
    if (pageSize_ == 0)
        return {};
    QByteArray copy = file_;
    // Truncating to whole pages makes the page count written below match the file.
    copy.truncate(file_.size() - file_.size() % pageSize_);
    char *header = copy.data();
    std::memset(header, 0, HeaderSize);
    std::memcpy(header, "SQLite format 3", 16);
    putBigEndian(header + 16, pageSize_ == 65536 ? 1 : quint32(pageSize_), 2);
    header[18] = header[19] = 1; // rollback journal
    header[21] = 64;             // the payload fractions every file has
    header[22] = header[23] = 32;
    putBigEndian(header + 24, 1, 4); // change counter
    putBigEndian(header + 28, quint32(copy.size() / pageSize_), 4);
    putBigEndian(header + 40, 1, 4); // schema cookie
    putBigEndian(header + 44, 4, 4); // schema format
    putBigEndian(header + 56, 1, 4); // UTF-8
    putBigEndian(header + 92, 1, 4); // the page count above is valid for change 1
    putBigEndian(header + 96, SQLITE_VERSION_NUMBER, 4);
    return copy;
}

// Walks one table tree from its root; a page whose header is damaged is searched for cells
// that `take` accepts, starting at every byte.
void PageSalvage::walkTree(quint32 root, const Take &take) {
    if (pageSize_ == 0)
        return;
    const PageReader reader(file_, pageSize_);
    QSet<quint32> seen; // so that no page is read twice and a cycle ends
    QList<quint32> pending{root};
    QSet<quint32> overflow;
    while (!pending.isEmpty()) {
        const quint32 number = pending.takeLast();
        const uchar *page = reader.page(number);
        if (!page || seen.contains(number))
            continue;
        seen.insert(number);
        const int header = PageReader::headerOffset(number);
        const quint8 type = page[header];
        const int cells = int(bigEndian(page + header + 3, 2));
        // An interior table page has a 12-byte header, because its right-most child pointer
        // follows the 8 bytes that a leaf has.
        const int pointers = header + (type == InteriorTablePage ? 12 : 8);
        // A page counts as sound only when it is a table page whose cell pointer array fits inside
        // it. Index pages and damaged headers go to the byte-by-byte search.
        const bool sound = (type == InteriorTablePage || type == LeafTablePage) &&
                           pointers + 2 * cells <= pageSize_;
        auto takeCell = [&](int offset, int *cellEnd) {
            qint64 rowid = 0;
            QByteArray payload;
            int end = 0;
            if (!reader.readCell(number, offset, rowid, payload, end, overflow))
                return false;
            const std::optional<QVariantList> record = decodeRecord(payload);
            if (!record || !take(rowid, *record))
                return false;
            if (cellEnd)
                *cellEnd = end;
            return true;
        };
        if (!sound) {
            // After a cell is taken, the search jumps to that cell's end; otherwise it moves on by
            // one byte.
            for (int offset = header + 8; offset < pageSize_ - 2;) {
                int end = 0;
                offset = takeCell(offset, &end) ? end : offset + 1;
            }
            continue;
        }
        for (int i = 0; i < cells; ++i) {
            const int offset = int(bigEndian(page + pointers + 2 * i, 2));
            // A pointer into the header area or into the last 4 bytes cannot hold a cell and is
            // skipped.
            if (offset < pointers || offset >= pageSize_ - 4)
                continue;
            if (type == LeafTablePage)
                takeCell(offset, nullptr);
            else
                pending << bigEndian(page + offset, 4);
        }
        if (type == InteriorTablePage)
            pending << bigEndian(page + header + 8, 4);
    }
    // All pages seen are recorded, even those whose cells take refused, so that takeOrphans does
    // not treat them as orphans.
    tree_.unite(seen);
    tree_.unite(overflow);
}

void PageSalvage::walkSchema() {
    if (schemaWalked_)
        return;
    schemaWalked_ = true;
    walkTree(1, [this](qint64, const QVariantList &record) {
        if (!isSchemaRow(record))
            return false;
        const qint64 root = record[3].toLongLong();
        // Root 1 is the schema table itself, and root 0 belongs to views and triggers, so only
        // real table roots are kept.
        if (record[0].toString() == QLatin1String("table") && root > 1)
            roots_.insert(record[1].toString(), quint32(root));
        return true;
    });
}

PageSalvage::Rows PageSalvage::treeRows(const QString &table) {
    walkSchema();
    Rows rows;
    if (!roots_.contains(table))
        return rows;
    // Rows are kept only when they fit this table's definition; the table must be one that Schema
    // knows.
    const TableDef &def = Schema::table(table);
    walkTree(roots_.value(table), [&](qint64 rowid, const QVariantList &record) {
        const std::optional<QVariantList> row = asRowOf(def, rowid, record);
        if (row)
            rows.insert(rowid, *row);
        return row.has_value();
    });
    return rows;
}

QSet<quint32> PageSalvage::freePages() const {
    QSet<quint32> free;
    const PageReader reader(file_, pageSize_);
    const auto *bytes = reinterpret_cast<const uchar *>(file_.constData());
    // The free list is a chain of trunk pages starting from the page number at header offset 32.
    // Each trunk holds the next trunk's number, a leaf count and the leaf page numbers.
    for (quint32 trunk = bigEndian(bytes + 32, 4); const uchar *page = reader.page(trunk);
         trunk = bigEndian(page, 4)) {
        // A trunk seen before ends the walk, so a looping chain stops.
        if (free.contains(trunk))
            break;
        free.insert(trunk);
        // The count is capped so that the leaf numbers read stay inside the trunk page.
        const quint32 leaves = std::min<quint32>(bigEndian(page + 4, 4), pageSize_ / 4 - 2);
        for (quint32 i = 0; i < leaves; ++i)
            free.insert(bigEndian(page + 8 + 4 * i, 4));
    }
    return free;
}

// Pages that no tree reaches, are not free, and hold rows of exactly one table's shape.
void PageSalvage::takeOrphans() {
    if (orphansTaken_)
        return;
    orphansTaken_ = true;
    // Without a sound header the page size is only a guess and the free list pointer cannot be
    // relied on, so no orphans are searched.
    if (!headerSound_ || pageSize_ == 0)
        return;
    walkSchema();
    for (auto it = roots_.cbegin(); it != roots_.cend(); ++it)
        walkTree(it.value(), [](qint64, const QVariantList &) { return true; });
    const QSet<quint32> free = freePages();
    const PageReader reader(file_, pageSize_);
    // tree_ grows after each orphan walk, so pages reached through an earlier orphan's interior
    // page are skipped here.
    for (quint32 number = 2; number <= reader.pageCount(); ++number) {
        if (tree_.contains(number) || free.contains(number))
            continue;
        const quint8 type = reader.page(number)[0];
        if (type == InteriorIndexPage || type == LeafIndexPage)
            continue;
        walkTree(number, [this](qint64 rowid, const QVariantList &record) {
            std::optional<QVariantList> only;
            QString owner;
            for (const QString &name : ourTables()) {
                if (std::optional<QVariantList> row = asRowOf(Schema::table(name), rowid, record)) {
                    if (only)
                        return false; // two tables have this shape: whose it is is unknown
                    only = row;
                    owner = name;
                }
            }
            // A record is taken only when exactly one table has its shape.
            if (only)
                orphans_[owner].insert(rowid, *only);
            return only.has_value();
        });
    }
}

PageSalvage::Rows PageSalvage::rowsOf(const QString &table) {
    // Rows found in the tree are kept over orphan rows that have the same row number.
    Rows rows = treeRows(table);
    takeOrphans();
    const Rows orphans = orphans_.value(table);
    for (auto it = orphans.cbegin(); it != orphans.cend(); ++it)
        if (!rows.contains(it.key()))
            rows.insert(it.key(), it.value());
    return rows;
}

QHash<QString, qint64> PageSalvage::sequences() {
    walkSchema();
    QHash<QString, qint64> highest;
    // Tables without an auto number leave the sequence table empty or missing, and then no
    // counters are returned.
    if (!roots_.contains(QStringLiteral("sqlite_sequence")))
        return highest;
    walkTree(roots_.value(QStringLiteral("sqlite_sequence")),
             [&](qint64, const QVariantList &record) {
                 // A sequence row holds the table name and its highest number; a later row with
                 // the same name replaces an earlier one.
                 const bool fits = record.size() == 2 && isText(record[0]) && isInteger(record[1]);
                 if (fits)
                     highest.insert(record[0].toString(), record[1].toLongLong());
                 return fits;
             });
    return highest;
}
