/*
 * Decides, from plain facts and without touching widgets, what the journal window shows and
 * enables. From the table state, whether entries exist and the current, first and last dates, it
 * answers which buttons work and whether the editor or the empty notice shows. It also moves the
 * first and last dates after a save or delete, and decides the clipboard and history commands from
 * EditorFacts. The size list and its lookup serve the toolbar's size combo.
 */
#include "journal/JournalRules.h"

#include <cmath>

namespace JournalRules {

bool editing(const JournalFacts &facts) {
    return facts.state == Table::State::Edit || facts.state == Table::State::Insert;
}

bool browsing(const JournalFacts &facts) {
    return facts.state == Table::State::Browse;
}

bool showsEditor(const JournalFacts &facts) {
    return facts.hasEntries || editing(facts);
}

bool canInsert(const JournalFacts &facts) {
    // True in every state but Edit and Insert, Inactive included.
    return !editing(facts);
}

bool canChange(const JournalFacts &facts) {
    return !editing(facts) && facts.hasEntries;
}

bool canSaveOrCancel(const JournalFacts &facts) {
    return editing(facts);
}

bool canExit(const JournalFacts &facts) {
    return browsing(facts);
}

// Any null date disables the step. Current 3 May with first 1 May allows it; current equal to
// first does not.
bool canGoPrevious(const JournalFacts &facts) {
    return browsing(facts) && facts.current.isValid() && facts.first.isValid() &&
           facts.current > facts.first;
}

bool canGoNext(const JournalFacts &facts) {
    return browsing(facts) && facts.current.isValid() && facts.last.isValid() &&
           facts.current < facts.last;
}

// Widens the bounds to take in the saved date: bounds 1 May to 10 May with 20 May saved become 1
// May to 20 May.
EntryBounds boundsAfterSave(const EntryBounds &bounds, const QDate &current) {
    EntryBounds after = bounds;
    if (!after.first.isValid() || current < after.first)
        after.first = current;
    if (current > after.last)
        after.last = current;
    return after;
}

// The neighbour that takes a deleted end's place becomes that end; an entry in between leaves
// both ends as they are.
EntryBounds boundsAfterDelete(const EntryBounds &bounds, const QDate &deleted,
                              const QDate &newCurrent) {
    // With bounds 1 May to 10 May, deleting 1 May and standing on 4 May gives 4 May to 10 May.
    // When newCurrent is null and the deleted entry was both ends, both become null.
    EntryBounds after = bounds;
    if (deleted == bounds.first)
        after.first = newCurrent;
    if (deleted == bounds.last)
        after.last = newCurrent;
    return newCurrent.isValid() ? boundsAfterSave(after, newCurrent) : after;
}

bool canCut(const EditorFacts &facts) {
    return facts.hasSelection && !facts.readOnly;
}

bool canCopy(const EditorFacts &facts) {
    return facts.hasSelection;
}

bool canPaste(const EditorFacts &facts) {
    return facts.clipboardFits && !facts.readOnly;
}

bool canUndo(const EditorFacts &facts) {
    return facts.canUndo && !facts.readOnly;
}

bool canRedo(const EditorFacts &facts) {
    return facts.canRedo && !facts.readOnly;
}

// Built once on first call; the returned reference stays valid for the rest of the program.
const QList<int> &fontSizes() {
    static const QList<int> sizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

// Rounds half away from zero before the lookup: 10.5 points becomes 11, index 3; 13 points is not
// listed, so -1.
int fontSizeIndex(qreal points) {
    return int(fontSizes().indexOf(int(std::lround(points))));
}

} // namespace JournalRules
