#pragma once

#include "store/Recount.h"

#include <QList>
#include <QString>

// How many rows of one table a repair carried into the fresh file.
struct TableSalvage {
    QString table;
    int rows = 0;
    bool whole = true; // false when the engine could not read all of the table
};

// What a repair of the database file found and did.
struct RepairReport {
    bool damaged = false;
    QString problem;   // what the check found, when damaged
    int rowsSaved = 0; // rows carried into the fresh file
    int rowsLost = 0;  // rows that could not be read or broke a unique index
    QString keptAs;    // where the damaged file was kept
    QList<TableSalvage> tables;
    RecountReport recount; // what was mended in the links and counters of the rows
    QString summary() const;
};

// Checks the database file and rebuilds its indexes; a damaged file is replaced by a fresh one
// holding every row that can still be read, and is kept beside it. The file must not be open.
RepairReport repairDatabaseFile(const QString &path);
