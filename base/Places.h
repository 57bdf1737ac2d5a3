#pragma once

#include <QString>

// The wording of places and riders, shared by the results window and the reports.
namespace Places {

// "st", "nd", "rd" for 1 to 3, "th" for 4 to 10; nothing for any other number.
QString OrdinalSuffix(int number);
// "3rd Place".
QString PlaceText(int place);
QString DidNotPlaceText();
// "3rd Place", or "did not Place" for no place (0 or less), as the reports word a class.
QString PlaceOrNotText(int place);
// "12 Riders in the Class", "1 Rider in the Class".
QString RidersText(int riders);

} // namespace Places
