/*
 * Works out the system short date format once, widened to a four-digit year, and formats dates
 * with it. The widened format is cached until fixShortDateFormat is called again.
 */
#include "app/Dates.h"

#include <QLocale>

namespace {

QString &fixedFormat() {
    static QString format;
    return format;
}

} // namespace

QString fourDigitYearFormat(const QString &format) {
    // For example, "d/M/yy" has no "yyyy", so another "yy" is inserted at index 4, giving
    // "d/M/yyyy". A format with no "yy" at all comes back unchanged.
    if (format.contains(QLatin1String("yyyy")))
        return format;
    QString widened = format;
    const qsizetype year = widened.indexOf(QLatin1String("yy"));
    if (year >= 0)
        widened.insert(year, QLatin1String("yy"));
    return widened;
}

void fixShortDateFormat() {
    fixedFormat() = fourDigitYearFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
}

QString shortDateFormat() {
    // An empty cache means the format has not been worked out yet, so an empty widened format is
    // worked out again on every call.
    if (fixedFormat().isEmpty())
        fixShortDateFormat();
    return fixedFormat();
}

QString dateText(const QDate &date) {
    return QLocale::system().toString(date, shortDateFormat());
}
