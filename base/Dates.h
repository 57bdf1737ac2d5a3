#pragma once

#include <QDate>
#include <QString>

// A date format that shows four-digit years: "yy" becomes "yyyy", a format with "yyyy" stays.
QString fourDigitYearFormat(const QString &format);

// Takes the system's short date format once, with four-digit years; later changes of the
// system's settings are not followed.
void fixShortDateFormat();

// The short date format every date display uses.
QString shortDateFormat();

// A date as every window shows it.
QString dateText(const QDate &date);

// A date whose year was typed with two digits, read in the hundred years from 1950 to 2049;
// any other date stays as it is.
QDate inCenturyFrom1950(const QDate &date);
