#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class TDataModule1;

// What the results window tells of one class result.
struct ClassFacts {
    QVariant place;                // empty, 0 for did not place, or 1 to 8
    std::optional<QString> points; // "6 Points", when the class earned points under a system
    std::optional<QString> horse;  // the horse's name, when the horse exists
    int riders = 0;
    std::optional<QString> judge; // the judge's name, when the judge exists
};

// The facts of the current class of the results table, looking its point system, horse and
// judge up in their lists (which moves those lists' cursors).
ClassFacts factsOfCurrentClass(TDataModule1 &data);

// The class told in the first person, lines broken by carriage returns:
// "I came in 3rd Place\r\rI got 4 Points\r\rThe Horse I was Riding on was\rDusty …".
QString describeClass(const ClassFacts &facts);
