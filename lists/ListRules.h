#pragma once

#include "store/Table.h"

#include <QString>
#include <array>

// What a list editor's enabling rules look at.
struct ListFacts {
    Table::State state = Table::State::Inactive;
    bool hasRow = false;        // the table has a current row with a number
    bool rowProtected = false;  // the current row may be neither changed nor deleted
    bool inTransaction = false; // the show editor holds a transaction open
};

// The enabling rules of the five dataset actions.
bool canInsert(const ListFacts &facts);
bool canChange(const ListFacts &facts);
bool canDelete(const ListFacts &facts);
bool canSaveOrCancel(const ListFacts &facts);

// A name that is empty or made of blanks only.
bool isBlankName(const QString &name);

// The points for 1st to 8th place, as shown in the editor.
using PlacePoints = std::array<int, 8>;

// The first place (2 to 8), checking from 8th upwards, that earns more points than the place
// before it; 0 when the points never rise towards worse places.
int placeOutOfOrder(const PlacePoints &points);
