/*
 * Maps Windows font names onto the installed free fonts and builds pixel-sized fonts for the fixed
 * layouts, which shrunkToFit can then reduce a pixel at a time.
 */
#include "Fonts.h"

#include <QFontInfo>
#include <QStringList>

void installFontSubstitutions() {
    // What the free fonts lack falls back on these: Chinese, Japanese and Korean, and emoji in
    // colour.
    const QStringList fallbacks{QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("Noto Color Emoji")};
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               QStringList{QStringLiteral("Comic Neue")} + fallbacks);
    for (const QString &family : {QStringLiteral("Arial"), QStringLiteral("MS Sans Serif")})
        QFont::insertSubstitutions(family,
                                   QStringList{QStringLiteral("Liberation Sans")} + fallbacks);
}

QFont layoutFont(const QString &family, int points, bool bold) {
    QFont font(family);
    // Points at 96 dpi to pixels, rounded to nearest: 9 points gives (864 + 36) / 72 = 12 pixels,
    // and 16 gives 21.
    font.setPixelSize((points * 96 + 36) / 72);
    font.setBold(bold);
    return font;
}

QFont shrunkToFit(QFont font, const std::function<bool(const QFont &)> &fits) {
    constexpr int SmallestReadablePixels = 8;
    // A font set in points has a pixelSize of -1; the matched size gives the loop a pixel count to
    // step down from.
    font.setPixelSize(QFontInfo(font).pixelSize());
    while (font.pixelSize() > SmallestReadablePixels && !fits(font))
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}
