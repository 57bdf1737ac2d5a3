// The journal's formatting toolbar pictures: 20 x 20, by name.
#pragma once

#include <QImage>
#include <QStringList>

namespace art {

constexpr int toolbarSize = 20;

// bold, italic, underline, color, cut, copy, paste, undo, redo
QStringList toolbarNames();
QImage toolbarPicture(const QString &name, int scale);

} // namespace art
