#pragma once

#include <QString>

// What a repair of the database file found and did.
struct RepairReport {
    bool damaged = false;
    QString problem;   // what the check found, when damaged
    int rowsSaved = 0; // rows carried into the fresh file
    int rowsLost = 0;  // rows that could not be read or broke a unique index
    QString keptAs;    // where the damaged file was kept
    QString summary() const;
};

// Checks the database file and rebuilds its indexes; a damaged file is replaced by a fresh one
// holding every row that can still be read, and is kept beside it. The file must not be open.
RepairReport repairDatabaseFile(const QString &path);
