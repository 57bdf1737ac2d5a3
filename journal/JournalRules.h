#pragma once

#include "store/Table.h"

#include <QDate>
#include <QList>

// What the journal window's enabling rules look at. Positions in the user's journal are the
// entries' dates: a user has one entry per date and the entries go in date order. A null date
// is no position.
struct JournalFacts {
    Table::State state = Table::State::Inactive;
    bool hasEntries = false;
    QDate current, first, last;
};

// The first and last of the user's entries.
struct EntryBounds {
    QDate first, last;
    bool operator==(const EntryBounds &) const = default;
};

// What the toolbar's clipboard and history buttons look at.
struct EditorFacts {
    bool readOnly = true;
    bool hasSelection = false;
    bool clipboardFits = false; // the clipboard holds something the editor can paste
    bool canUndo = false;
    bool canRedo = false;
};

namespace JournalRules {

// Edit or insert: the entry is open for writing.
bool editing(const JournalFacts &facts);
bool browsing(const JournalFacts &facts);
// The editor is shown when there is an entry to show or one is being written; the notice
// "No Journal Entries" otherwise.
bool showsEditor(const JournalFacts &facts);
bool canInsert(const JournalFacts &facts);
// Change, and with it Delete and Print.
bool canChange(const JournalFacts &facts);
// Save, Cancel and Spell, and the toolbar is shown.
bool canSaveOrCancel(const JournalFacts &facts);
// Exit and the list of dates.
bool canExit(const JournalFacts &facts);
bool canGoPrevious(const JournalFacts &facts);
bool canGoNext(const JournalFacts &facts);

// The bounds once the entry at current was saved as a new entry.
EntryBounds boundsAfterSave(const EntryBounds &bounds, const QDate &current);
// The bounds once the entry at deleted was deleted and the journal stands on newCurrent (null
// when the journal is now empty).
EntryBounds boundsAfterDelete(const EntryBounds &bounds, const QDate &deleted,
                              const QDate &newCurrent);

bool canCut(const EditorFacts &facts);
bool canCopy(const EditorFacts &facts);
bool canPaste(const EditorFacts &facts);
// Undo and Redo change the text, so they wait for the entry to be opened.
bool canUndo(const EditorFacts &facts);
bool canRedo(const EditorFacts &facts);

// The sizes the size list offers, in points.
const QList<int> &fontSizes();
// The entry of the size list for a size in points written as a whole number; -1 when the list
// has no such size.
int fontSizeIndex(qreal points);

} // namespace JournalRules
