/*
 * Builds the translated place and rider-count texts, all in the Places translation context.
 */
#include "base/Places.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("Places", text);
}

} // namespace

namespace Places {

QString OrdinalSuffix(int number) {
    switch (number) {
    case 1:
        return tr("st");
    case 2:
        return tr("nd");
    case 3:
        return tr("rd");
    default:
        // Example: 4 gives "4th Place"; numbers outside 1 to 10 get no suffix.
        return number >= 4 && number <= 10 ? tr("th") : QString();
    }
}

QString PlaceText(int place) {
    return tr("%1%2 Place").arg(place).arg(OrdinalSuffix(place));
}

QString DidNotPlaceText() {
    return tr("did not Place");
}

QString PlaceOrNotText(int place) {
    // A place of zero or below reads as did not Place.
    return place > 0 ? PlaceText(place) : DidNotPlaceText();
}

QString RidersText(int riders) {
    if (riders == 1)
        return tr("1 Rider in the Class");
    return tr("%1 Riders in the Class").arg(riders);
}

} // namespace Places
