/*
 * Decides which album controls are enabled, using only an AlbumFacts snapshot, and does the
 * numbering for jumps, deletions and the photo label. Every rule except canSaveOrCancel needs the
 * table to be browsing, and canSaveOrCancel needs Edit or Insert. The functions read only their
 * arguments and share no state.
 */
#include "photos/AlbumRules.h"

#include <QCoreApplication>
#include <algorithm>

namespace AlbumRules {

namespace {

bool browsing(const AlbumFacts &facts) {
    return facts.state == Table::State::Browse;
}

} // namespace

bool canInsert(const AlbumFacts &facts) {
    return browsing(facts);
}

bool canChangeOrDelete(const AlbumFacts &facts) {
    return browsing(facts) && facts.hasCurrentPhoto;
}

bool canSaveOrCancel(const AlbumFacts &facts) {
    return facts.state == Table::State::Edit || facts.state == Table::State::Insert;
}

bool canExit(const AlbumFacts &facts) {
    return browsing(facts);
}

bool canGoPrevious(const AlbumFacts &facts) {
    return browsing(facts) && facts.photoNumber > 1;
}

bool canGoNext(const AlbumFacts &facts) {
    return browsing(facts) && facts.photoNumber < facts.photoCount;
}

bool canZoom(const AlbumFacts &facts) {
    // Zoom is offered only while a picture is drawn scaled down.
    return browsing(facts) && facts.photoCount >= 1 && facts.pictureFitted;
}

bool canJump(const AlbumFacts &facts) {
    return browsing(facts) && facts.photoCount >= 2;
}

int jumpTarget(int typed, int photoCount) {
    // With 12 photos, typing 0 gives 1 and typing 40 gives 12. An empty album gives 0, because
    // clamp needs 1 to be no more than photoCount.
    return photoCount < 1 ? 0 : std::clamp(typed, 1, photoCount);
}

int numberAfterDelete(int photoNumber, int photoCount) {
    // Deleting photo 5 of 12 leaves 11 photos and keeps 5. Deleting photo 12 gives 11. Deleting
    // the only photo gives 0, which photoNumberText shows as "No Pics".
    return std::min(photoNumber, photoCount);
}

QString photoNumberText(int photoNumber, int photoCount) {
    if (photoCount <= 0)
        return QCoreApplication::translate("TPhotoAlbumForm", "No Pics");
    return QCoreApplication::translate("TPhotoAlbumForm", "%1 of %2")
        .arg(photoNumber)
        .arg(photoCount);
}

} // namespace AlbumRules
