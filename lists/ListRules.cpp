/*
 * Pure rules deciding from a ListFacts snapshot which list-editor actions are enabled, plus the
 * blank-name and place-order checks, with no widgets involved.
 */
#include "lists/ListRules.h"

bool canInsert(const ListFacts &facts) {
    return facts.state == Table::State::Browse;
}

bool canChange(const ListFacts &facts) {
    return canInsert(facts) && facts.hasRow && !facts.rowProtected;
}

bool canDelete(const ListFacts &facts) {
    return canChange(facts) && !facts.inTransaction;
}

bool canSaveOrCancel(const ListFacts &facts) {
    return facts.state == Table::State::Edit || facts.state == Table::State::Insert;
}

bool isBlankName(const QString &name) {
    return name.trimmed().isEmpty();
}

// Pairs are checked from 7th and 8th upwards; for 10,8,6,6,7,3,2,1 it returns 5, since 5th earns 7
// against 4th's 6. Equal points pass.
int placeOutOfOrder(const PlacePoints &points) {
    for (int place = int(points.size()); place >= 2; --place)
        if (points[place - 2] < points[place - 1])
            return place;
    return 0;
}
