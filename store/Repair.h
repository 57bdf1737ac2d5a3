#pragma once

#include "store/Recount.h"

#include <QList>
#include <QString>
#include <QStringList>

// How many rows of one table a repair carried into the fresh file.
struct TableSalvage {
    QString table;
    int rows = 0;
    bool whole = true; // false when the engine could not read all of the table
};

// What a repair of the database file found and did.
struct RepairReport {
    bool damaged = false;
    QString problem;       // what the check found, when damaged
    int rowsSaved = 0;     // rows carried into the fresh file
    int rowsLost = 0;      // rows that could not be read or broke a unique index
    QString keptAs;        // where the damaged file was kept
    QString takenBackFrom; // the kept copy the records came from, when the file was missing
    QList<TableSalvage> tables;
    QStringList tablesMade; // tables that were missing from a sound file and were made anew
    RecountReport recount;  // what was mended in the links and counters of the rows
    QString summary() const;
};

// The copies that repairs kept beside the database file (damaged files and unfinished fresh
// ones), the newest first.
QStringList keptCopiesOf(const QString &path);

// Refuses to go on when the database file is missing while a repair's copy of it is there: a
// new empty record book would hide the records. Says what is there and how to go on.
void requireNoHiddenRecords(const QString &path);

// Checks the whole database file, every index against its table. A sound file gets its missing
// tables made and its counters recounted; a damaged file is replaced by a fresh one holding every
// row that can still be read, and is kept beside it. When the file is missing and a kept copy is
// there, the records are taken back from the newest copy, which stays. The file must not be open.
RepairReport repairDatabaseFile(const QString &path);
