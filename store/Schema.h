#pragma once

#include "store/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

enum class FieldType { Text, AutoInc, Integer, SmallInt, Date, Boolean, Memo };

struct FieldDef {
    QString name;
    FieldType type;
    int size = 0; // characters, for text fields
    bool required = false;
    bool addedByUpgrade = false; // added to tables written before version 3.1, after the others
};

struct IndexDef {
    QString name; // empty for the primary index
    QStringList fields;
    bool unique = false;
    bool caseInsensitive = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes; // the primary index first
    Database::Version version;

    const FieldDef *field(const QString &fieldName) const;
    const IndexDef *index(const QString &indexName) const;
    QString autoIncField() const; // empty when the table has none
    // The fields an upgrade added at the end: rows written before it hold fewer values.
    QList<FieldDef> fieldsAddedByUpgrade() const;
    bool isCaseInsensitive(const QString &fieldName) const;
    // The name field that a unique index keeps apart without regard to letter case; empty when
    // the table has none.
    QString caseBlindNameField() const;
};

namespace Schema {

// The tables in the order they are opened at start.
const QStringList &openOrder();
// The order in which they are closed, upgraded and repaired.
const QStringList &closeOrder();
const TableDef &table(const QString &name);
QString sqlIndexName(const TableDef &def, const IndexDef &index);

// Creates a table with its indexes and version stamp, in one step.
void createTable(Database &db, const TableDef &def);
// Brings tables written by older releases to the current versions.
void upgradeTables(Database &db);
// What is wrong when a table is newer than its version stamp says (stamps of a damaged
// file); empty when every stamp fits its table.
QString staleStamps(Database &db);
// Creates the tables that are missing; returns their names.
QStringList createMissingTables(Database &db);
// Upgrades the older tables, creates the missing ones and puts the built-in point systems into
// an empty list, as every open and repair needs them; returns the names of the tables it created.
QStringList bringUpToDate(Database &db);

} // namespace Schema
