/*
 * Defines every table of the record store in code and turns those definitions into the SQL that
 * creates tables, columns and indexes. buildTables fills the list once, through allTables, and
 * Schema::table and the TableDef lookups read from it. bringUpToDate upgrades tables found in
 * older files, then creates the missing ones, then seeds the built-in point systems, and each of
 * these puts its writes into one transaction through inOneStep. Per-table version stamps kept by
 * Database decide which upgrades run, and a stamp that the table's actual columns contradict stops
 * the upgrade with a Corrupt error.
 */
#include "store/Schema.h"

#include "store/Transaction.h"

#include <QFileInfo>
#include <span>

namespace {

FieldDef text(const QString &name, int size, bool required = false) {
    return {name, FieldType::Text, size, required};
}
FieldDef autoInc(const QString &name) {
    return {name, FieldType::AutoInc};
}
FieldDef integer(const QString &name) {
    return {name, FieldType::Integer};
}
FieldDef addedInteger(const QString &name) {
    return {name, FieldType::Integer, 0, false, true};
}

QList<TableDef> buildTables() {
    const Database::Version v30{3, 0};
    const Database::Version v31{3, 1};
    // A unique index over UserNum and Date allows one journal row per user and day; its
    // caseInsensitive flag changes no SQL, because isCaseInsensitive only applies it to Text
    // fields.
    const IndexDef userDate{QString(), {"UserNum", "Date"}, true, true};
    // A shared list: a unique name, an auto number with its own index, a usage counter.
    struct List {
        const char *table, *name, *number, *numberIndex;
        bool required, caseInsensitive;
    };
    // For Shows this yields Show (text of 30, required), ShowNum (auto number), UsedNum, a unique
    // case-blind primary index on Show and a plain index ShowIndex on ShowNum, all stamped 3.0.
    auto sharedList = [](const List &list) {
        return TableDef{
            list.table,
            {text(list.name, 30, list.required), autoInc(list.number), integer("UsedNum")},
            {{QString(), {list.name}, true, list.caseInsensitive},
             {list.numberIndex, {list.number}}},
            {3, 0}};
    };
    TableDef pointSystems = sharedList(
        {"PointSystems", "PointSystem", "PointSystemNum", "PointSystemNum", false, false});
    // CanDelete follows the three shared fields, so the place fields start at position 4, which
    // seedPointSystems relies on when it takes fields.mid(4).
    pointSystems.fields << FieldDef{"CanDelete", FieldType::Boolean};
    for (const char *place :
         {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eigth"})
        pointSystems.fields << integer(place);

    return {
        {"Users",
         // Password holds a salted hash of the typed text (at most 10 characters), not the text.
         {text("User", 30, true),
          autoInc("UserNum"),
          text("Password", 128),
          {"WantPassword", FieldType::Boolean}},
         {{QString(), {"User"}, true, true}},
         v30},
        {"Journal",
         {integer("UserNum"), {"Date", FieldType::Date}, {"Memo", FieldType::Memo}},
         {userDate, {"DateIndex", {"Date"}}},
         v30},
        {"Photos",
         {integer("UserNum"), autoInc("AutoInc"), text("Desc", 250), text("Photo", 250)},
         {{QString(), {"UserNum", "AutoInc"}, true}},
         v30},
        sharedList({"Shows", "Show", "ShowNum", "ShowIndex", true, true}),
        sharedList({"Classes", "Class", "ClassNum", "ClassNum", true, false}),
        {"UserShows",
         {integer("UserNum"),
          {"Date", FieldType::Date},
          integer("ShowNum"),
          addedInteger("JudgeNum"),
          addedInteger("PointSystemNum")},
         {{QString(), {"UserNum", "Date"}, true}},
         v31},
        sharedList({"Horses", "Horse", "HorseNum", "HorseNum", false, false}),
        sharedList({"Judges", "Judge", "JudgeNum", "JudgeNum", false, false}),
        pointSystems,
        {"Results",
         {integer("UserNum"),
          {"Date", FieldType::Date},
          autoInc("AutoInc"),
          integer("ShowNum"),
          integer("ClassNum"),
          integer("HorseNum"),
          {"Place", FieldType::SmallInt},
          integer("NumRiders"),
          addedInteger("JudgeNum"),
          addedInteger("PointSystemNum")},
         {{QString(), {"UserNum", "Date", "AutoInc"}, true}, {"DateIndex", {"UserNum", "Date"}}},
         v31},
    };
}

// Built on the first call and kept for the program's life, so the references and pointers handed
// out by table, field and index stay valid.
const QList<TableDef> &allTables() {
    static const QList<TableDef> tables = buildTables();
    return tables;
}

// For Users.User this gives "\"User\" TEXT COLLATE NOCASE NOT NULL"; Boolean, SmallInt and Integer
// all become INTEGER, and a field's size never reaches the SQL.
QString columnSql(const TableDef &def, const FieldDef &field) {
    QString sql = QStringLiteral("\"%1\" ").arg(field.name);
    switch (field.type) {
    case FieldType::AutoInc:
        // The early return means an auto number never gets COLLATE or NOT NULL.
        return sql + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Date:
        sql += QStringLiteral("TEXT");
        break;
    default:
        sql += QStringLiteral("INTEGER");
        break;
    }
    if (def.isCaseInsensitive(field.name))
        sql += QStringLiteral(" COLLATE NOCASE");
    if (field.required)
        sql += QStringLiteral(" NOT NULL");
    return sql;
}

// For Results the primary index gives CREATE UNIQUE INDEX "Results_Primary" ON "Results"
// ("UserNum","Date","AutoInc").
QString createIndexSql(const TableDef &def, const IndexDef &index) {
    QStringList columns;
    for (const QString &field : index.fields)
        columns << QStringLiteral("\"%1\"").arg(field);
    return QStringLiteral("CREATE %1INDEX \"%2\" ON \"%3\" (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), Schema::sqlIndexName(def, index),
             def.name, columns.join(','));
}

void inOneStep(Database &db, const std::function<void()> &work) {
    Transaction transaction(db);
    // The commit is reached only when work returns normally; an exception leaves it to the
    // Transaction object.
    work();
    transaction.commit();
}

// Results and UserShows gained the judge and point system of a class or show date.
void addUpgradeFields(Database &db, const TableDef &def) {
    // ADD COLUMN puts each new column at the end, which matches the added fields being last in the
    // definition.
    for (const FieldDef &field : def.fieldsAddedByUpgrade())
        db.exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2")
                    .arg(def.name, columnSql(def, field)));
}

void upgradeTable(Database &db, const QString &name) {
    const TableDef &def = Schema::table(name);
    // Only Results and UserShows have added fields. Results stamped 2.x is set to 3.0, gains
    // JudgeNum and PointSystemNum and is stamped 3.1; stamped 3.0 it only gains them; stamped 3.1
    // it returns at once, as does Users at any 3.x.
    const bool gainsJudge = !def.fieldsAddedByUpgrade().isEmpty();
    const Database::Version found = db.version(name);
    const bool older = found.major < 3;
    if (!older && !(gainsJudge && found.minor == 0))
        return;
    // A stamp older than the table itself comes from a damaged file: upgrading again would fail
    // half way, so the file goes to a repair.
    if (const QString stale = Schema::staleStamps(db); !stale.isEmpty())
        throw StoreError(StoreErrorKind::Corrupt, stale);
    // The interim 3.0 stamp, the new columns and the final stamp commit together, so a failure
    // cannot leave columns without their stamp.
    inOneStep(db, [&] {
        if (older)
            db.setVersion(name, {3, 0});
        if (gainsJudge) {
            addUpgradeFields(db, def);
            db.setVersion(name, def.version);
        }
    });
}

struct InitialPointSystem {
    const char *name;
    bool canDelete;
    QList<int> points; // for 1st place downwards; missing places stay empty
};

// Seeding an empty list in this order hands out numbers 1 to 3, so "Points are Not Used" is number
// 1, the number beginNew falls back to.
const InitialPointSystem InitialPointSystems[] = {
    {"Points are Not Used", false, {}},
    {"First Place gets 6 Points", true, {6, 5, 4, 3, 2, 1}},
    {"First Place gets 8 Points", true, {8, 7, 6, 5, 4, 3, 2, 1}},
};

// How many built-in systems a file was given: the numbers handed out, when the list has rows.
qint64 seededPointSystems(Database &db) {
    Statement rows = db.prepare(QStringLiteral("SELECT count(*) FROM PointSystems"));
    // A list with no rows counts as unseeded whatever the sequence says, so all three systems go
    // in again and get numbers after the last one handed out.
    if (!rows.step() || rows.columnInt64(0) == 0)
        return 0;
    Statement handedOut =
        db.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name='PointSystems'"));
    // With rows present but no sequence row, this also gives 0.
    return handedOut.step() ? handedOut.columnInt64(0) : 0;
}

// The built-in systems go in together. A file whose seeding was cut short by older releases
// (fewer numbers handed out than there are built-in systems) gets the rest.
void seedPointSystems(Database &db) {
    const qint64 seeded = seededPointSystems(db);
    // With 1 handed out, seeding resumes at the 6-point system and inserts two rows; with 3 or
    // more, nothing is done.
    if (seeded >= qint64(std::size(InitialPointSystems)))
        return;
    // The place fields follow the name, its number, the usage counter and CanDelete.
    const QList<FieldDef> &fields = Schema::table(QStringLiteral("PointSystems")).fields;
    QStringList places;
    // Skips PointSystem, PointSystemNum, UsedNum and CanDelete, leaving the eight place fields.
    for (const FieldDef &field : fields.mid(4))
        places << QStringLiteral("\"%1\"").arg(field.name);
    inOneStep(db, [&] {
        for (const InitialPointSystem &system :
             std::span(InitialPointSystems).subspan(std::size_t(seeded))) {
            // For the 6-point system the values are the name, true, then 6, 5, 4, 3, 2, 1 and two
            // nulls for the last two places.
            QVariantList values{QString::fromLatin1(system.name), system.canDelete};
            for (int place = 0; place < places.size(); ++place)
                values << (place < system.points.size() ? QVariant(system.points[place])
                                                        : QVariant());
            // Two placeholders plus one per place field gives ten, matching the ten values;
            // PointSystemNum is left out so the engine numbers the row.
            db.prepare(QStringLiteral("INSERT INTO PointSystems (PointSystem, CanDelete, %1) "
                                      "VALUES (?, ?%2)")
                           .arg(places.join(','), QStringLiteral(",?").repeated(places.size())))
                .bindAll(values)
                .run();
        }
    });
    // Reached only after the inserts have committed and only when some system was actually seeded.
    db.noteWrite(QStringLiteral("PointSystems"));
}

} // namespace

// Letter case is ignored and the first match wins; the pointer points into fields.
const FieldDef *TableDef::field(const QString &fieldName) const {
    for (const FieldDef &f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// An empty name matches the primary index, whose name is empty.
const IndexDef *TableDef::index(const QString &indexName) const {
    for (const IndexDef &i : indexes)
        if (i.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

QList<FieldDef> TableDef::fieldsAddedByUpgrade() const {
    QList<FieldDef> added;
    for (const FieldDef &f : fields)
        if (f.addedByUpgrade)
            added << f;
    return added;
}

QString TableDef::autoIncField() const {
    for (const FieldDef &f : fields)
        if (f.type == FieldType::AutoInc)
            return f.name;
    return {};
}

// True for User in Users and Show in Shows; false for Class, whose index is not case-blind, and
// for any non-Text field even inside a case-blind index.
bool TableDef::isCaseInsensitive(const QString &fieldName) const {
    const FieldDef *f = field(fieldName);
    if (!f || f->type != FieldType::Text)
        return false;
    for (const IndexDef &i : indexes)
        if (i.caseInsensitive && i.fields.contains(f->name))
            return true;
    return false;
}

// Users gives User and Shows gives Show; every other table gives empty, and indexes over several
// fields never qualify.
QString TableDef::caseBlindNameField() const {
    for (const IndexDef &i : indexes)
        if (i.unique && i.caseInsensitive && i.fields.size() == 1)
            return i.fields.first();
    return {};
}

namespace Schema {

const QStringList &openOrder() {
    static const QStringList order{"Users",     "Journal", "Photos", "Shows",        "Classes",
                                   "UserShows", "Horses",  "Judges", "PointSystems", "Results"};
    return order;
}

// Differs from openOrder only in where Results falls, right after Photos.
const QStringList &closeOrder() {
    static const QStringList order{"Users",   "Journal",   "Photos", "Results", "Shows",
                                   "Classes", "UserShows", "Horses", "Judges",  "PointSystems"};
    return order;
}

// Unlike the field and index lookups, the table name must match exactly, including letter case.
const TableDef &table(const QString &name) {
    for (const TableDef &def : allTables())
        if (def.name == name)
            return def;
    throw StoreError(StoreErrorKind::Engine, QStringLiteral("Unknown table '%1'").arg(name));
}

QString sqlIndexName(const TableDef &def, const IndexDef &index) {
    // SQLite index names share one namespace per database, so Journal's and Results' DateIndex
    // become Journal_DateIndex and Results_DateIndex.
    return def.name + '_' + (index.name.isEmpty() ? QStringLiteral("Primary") : index.name);
}

void createTable(Database &db, const TableDef &def) {
    inOneStep(db, [&] {
        QStringList columns;
        for (const FieldDef &field : def.fields)
            columns << columnSql(def, field);
        db.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(def.name, columns.join(", ")));
        for (const IndexDef &index : def.indexes)
            db.exec(createIndexSql(def, index));
        // A new table is stamped with its current version, so upgradeTable leaves it alone.
        db.setVersion(def.name, def.version);
    });
}

void upgradeTables(Database &db) {
    // Judges and PointSystems first appeared in the current version.
    for (const char *name :
         {"Users", "Journal", "Photos", "Results", "Shows", "Classes", "UserShows", "Horses"})
        if (db.tableExists(name))
            upgradeTable(db, name);
}

QString staleStamps(Database &db) {
    for (const TableDef &def : allTables()) {
        const QList<FieldDef> added = def.fieldsAddedByUpgrade();
        // Results stamped 3.0 (or with any stamp of minor 0) that already has a JudgeNum column is
        // reported; the first such table found ends the search.
        if (added.isEmpty() || !db.tableExists(def.name) || db.version(def.name).minor > 0 ||
            !db.columnNames(def.name).contains(added.first().name, Qt::CaseInsensitive))
            continue;
        return QStringLiteral("The version stamps in the database file '%1' are damaged: the "
                              "table %2 is newer than its stamp says")
            .arg(QFileInfo(db.filePath()).absoluteFilePath(), def.name);
    }
    return {};
}

QStringList createMissingTables(Database &db) {
    QStringList created;
    // Missing tables are created in openOrder.
    for (const QString &name : openOrder())
        if (!db.tableExists(name)) {
            createTable(db, table(name));
            created << name;
        }
    return created;
}

QStringList bringUpToDate(Database &db) {
    // Upgrades run first, so only existing tables are upgraded before missing ones are created at
    // their current versions; seeding comes last because it reads and writes PointSystems, which
    // may only now exist.
    upgradeTables(db);
    const QStringList created = createMissingTables(db);
    seedPointSystems(db);
    return created;
}

} // namespace Schema
