#include "store/Schema.h"

#include "store/Transaction.h"
#include <QFileInfo>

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

QList<TableDef> buildTables() {
    const Database::Version v30{3, 0};
    const Database::Version v31{3, 1};
    const IndexDef userDate{QString(), {"UserNum", "Date"}, true, true};
    // A shared list: a unique name, an auto number with its own index, a usage counter.
    struct List {
        const char *table, *name, *number, *numberIndex;
        bool required, caseInsensitive;
    };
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
          integer("JudgeNum"),
          integer("PointSystemNum")},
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
          integer("JudgeNum"),
          integer("PointSystemNum")},
         {{QString(), {"UserNum", "Date", "AutoInc"}, true}, {"DateIndex", {"UserNum", "Date"}}},
         v31},
    };
}

const QList<TableDef> &allTables() {
    static const QList<TableDef> tables = buildTables();
    return tables;
}

QString columnSql(const TableDef &def, const FieldDef &field) {
    QString sql = QStringLiteral("\"%1\" ").arg(field.name);
    switch (field.type) {
    case FieldType::AutoInc:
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
    work();
    transaction.commit();
}

// Results and UserShows gained the judge and point system of a class or show date.
void addJudgeAndPointSystem(Database &db, const QString &table) {
    for (const char *field : {"JudgeNum", "PointSystemNum"})
        db.exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" INTEGER").arg(table, field));
}

void upgradeTable(Database &db, const QString &name) {
    const bool gainsJudge = name == QLatin1String("Results") || name == QLatin1String("UserShows");
    const Database::Version found = db.version(name);
    const bool older = found.major < 3;
    if (!older && !(gainsJudge && found.minor == 0))
        return;
    // A stamp older than the table itself comes from a damaged file: upgrading again would fail
    // half way, so the file goes to a repair.
    if (const QString stale = Schema::staleStamps(db); !stale.isEmpty())
        throw StoreError(StoreErrorKind::Corrupt, stale);
    inOneStep(db, [&] {
        if (older)
            db.setVersion(name, {3, 0});
        if (gainsJudge) {
            addJudgeAndPointSystem(db, name);
            db.setVersion(name, {3, 1});
        }
    });
}

} // namespace

const FieldDef *TableDef::field(const QString &fieldName) const {
    for (const FieldDef &f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const IndexDef *TableDef::index(const QString &indexName) const {
    for (const IndexDef &i : indexes)
        if (i.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

QString TableDef::autoIncField() const {
    for (const FieldDef &f : fields)
        if (f.type == FieldType::AutoInc)
            return f.name;
    return {};
}

bool TableDef::isCaseInsensitive(const QString &fieldName) const {
    const FieldDef *f = field(fieldName);
    if (!f || f->type != FieldType::Text)
        return false;
    for (const IndexDef &i : indexes)
        if (i.caseInsensitive && i.fields.contains(f->name))
            return true;
    return false;
}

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

const QStringList &closeOrder() {
    static const QStringList order{"Users",   "Journal",   "Photos", "Results", "Shows",
                                   "Classes", "UserShows", "Horses", "Judges",  "PointSystems"};
    return order;
}

const TableDef &table(const QString &name) {
    for (const TableDef &def : allTables())
        if (def.name == name)
            return def;
    throw StoreError(StoreErrorKind::Engine, QStringLiteral("Unknown table '%1'").arg(name));
}

QString sqlIndexName(const TableDef &def, const IndexDef &index) {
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
    for (const char *name : {"Results", "UserShows"}) {
        if (!db.tableExists(name) || db.version(name).minor > 0 ||
            !db.columnNames(name).contains(QStringLiteral("JudgeNum"), Qt::CaseInsensitive))
            continue;
        return QStringLiteral("The version stamps in the database file '%1' are damaged: the "
                              "table %2 is newer than its stamp says")
            .arg(QFileInfo(db.filePath()).absoluteFilePath(), QLatin1String(name));
    }
    return {};
}

void createMissingTables(Database &db) {
    for (const QString &name : openOrder())
        if (!db.tableExists(name))
            createTable(db, table(name));
}

} // namespace Schema
