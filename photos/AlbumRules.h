#pragma once

#include "store/Table.h"

#include <QString>

// What the photo album's enabling rules look at.
struct AlbumFacts {
    Table::State state = Table::State::Inactive;
    int photoNumber = 0;          // 1-based number of the photo shown, 0 for none
    int photoCount = 0;           // the user's photos
    bool hasCurrentPhoto = false; // the current row has an owner, so there is a photo to act on
    bool pictureFitted = false;   // the picture is drawn scaled down to fit the view
};

namespace AlbumRules {

bool canInsert(const AlbumFacts &facts);
bool canChangeOrDelete(const AlbumFacts &facts);
// Save, Cancel and Photo.
bool canSaveOrCancel(const AlbumFacts &facts);
bool canExit(const AlbumFacts &facts);
bool canGoPrevious(const AlbumFacts &facts);
bool canGoNext(const AlbumFacts &facts);
bool canZoom(const AlbumFacts &facts);
// Whether a click on the number opens the box to type the number of a photo to jump to.
bool canJump(const AlbumFacts &facts);

// The photo a typed number leads to: numbers outside 1 to the count go to the nearer end.
int jumpTarget(int typed, int photoCount);
// The number shown after the photo with the given number was deleted from an album that now
// holds photoCount photos: the following photo moves into place, or the new last one.
int numberAfterDelete(int photoNumber, int photoCount);
// "No Pics", or "3 of 12".
QString photoNumberText(int photoNumber, int photoCount);

} // namespace AlbumRules
