#pragma once

#include <QFont>
#include <QString>
#include <functional>

// Maps the Windows font names the windows ask for onto the free fonts installed here, falling
// back on fonts for Chinese, Japanese, Korean and emoji.
void installFontSubstitutions();

// A font of the given point size as it measured on a 96 dpi screen, set in pixels so that the
// fixed pixel layouts keep their proportions whatever the screen's resolution.
QFont layoutFont(const QString &family, int points, bool bold = true);

// The font made a pixel smaller at a time until fits says it fits, no smaller than 8 pixels,
// which stay readable.
QFont shrunkToFit(QFont font, const std::function<bool(const QFont &)> &fits);
