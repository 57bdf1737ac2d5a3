#pragma once

#include <QList>

// How show dates and classes count in the usage counters of the shared lists: a row's UsedNum
// counts the show dates and classes that refer to it, and moves only through these functions.

class TDataModule1;
class Table;

// The shared lists whose rows count how often show dates and classes refer to them.
enum class SharedList { Horses, Classes, Shows, Judges, PointSystems };

// One field of a show date (UserShows) or a class (Results) that counts in a list's UsedNum.
struct CountedField {
    SharedList list;
    const char *field;
};
// The one statement of which fields count where, in counting order.
const QList<CountedField> &showDateCounts();
const QList<CountedField> &classCounts();
// A list's table and its number field.
const char *listTable(SharedList list);
const char *listNumberField(SharedList list);

// The number a reference holds before its row exists.
constexpr int NewRow = -1;

// One reference of a row to a shared list, by number.
struct Reference {
    SharedList list;
    int number = NewRow;
};

// The references of a class in counting order: horse, class, judge, point system.
QList<Reference> classReferences(const Table &results);
QList<Reference> newClassReferences();
// The references of a show date in counting order: show, judge, point system.
QList<Reference> showReferences(const Table &userShows);
QList<Reference> newShowReferences();

// Takes one from or adds one to the usage counter of the row the reference finds; a number that
// finds no row counts nowhere. The show list is searched without its range, which is put back.
void countReference(TDataModule1 &data, const Reference &reference, int delta);

// For each reference whose number changed: the new number counts up, then the old one counts
// down unless the row is new. Both lists hold the same lists in the same order.
void countChanges(TDataModule1 &data, const QList<Reference> &before,
                  const QList<Reference> &after);

// Every reference counts down, in order.
void countDown(TDataModule1 &data, const QList<Reference> &references);
