#pragma once

#include <QString>
#include <QStringList>

class Database;

// What a recount after a salvage set right, and what it could only report.
struct RecountReport {
    int countersSet = 0;       // usage counters that did not match the rows referring to them
    int showDatesRestored = 0; // show dates put back for classes whose show date was gone
    QStringList unmended;      // references that point at nothing, in words
    QString summary() const;   // empty when nothing was wrong
};

// Sets every usage counter of the shared lists to the number of rows that refer to it, and
// gives every class result whose show date is gone its show date back (the date, show, judge
// and point system are in the result row). Runs in one transaction.
RecountReport recountUsage(Database &db);
