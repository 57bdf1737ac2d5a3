/*
 * Keeps the system's short date format, widened to four-digit years, in one static that every date
 * display shares. The format is taken on first use or by fixShortDateFormat. Separately, years
 * typed with two digits are read into 1950 to 2049.
 */
#include "base/Dates.h"

#include <QLocale>

namespace {

QString &fixedFormat() {
    static QString format;
    return format;
}

} // namespace

QString fourDigitYearFormat(const QString &format) {
    if (format.contains(QLatin1String("yyyy")))
        return format;
    QString widened = format;
    // Only the first "yy" is widened, so "d/M/yy" gives "d/M/yyyy".
    const qsizetype year = widened.indexOf(QLatin1String("yy"));
    if (year >= 0)
        widened.insert(year, QLatin1String("yy"));
    return widened;
}

void fixShortDateFormat() {
    fixedFormat() = fourDigitYearFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
}

QString shortDateFormat() {
    if (fixedFormat().isEmpty())
        fixShortDateFormat();
    return fixedFormat();
}

QString dateText(const QDate &date) {
    return QLocale::system().toString(date, shortDateFormat());
}

QDate inCenturyFrom1950(const QDate &date) {
    if (!date.isValid() || date.year() < 0 || date.year() > 99)
        return date;
    // Example: year 49 becomes 2049 and year 50 becomes 1950.
    return date.addYears(date.year() < 50 ? 2000 : 1900);
}
