// The program's icon: a blue show rosette with a horse head on its centre.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace art {

// The sizes in pixels the desktop's icon theme asks for.
const QList<int> &iconSizes();

QImage iconPicture(int size);
// The scalable icon as an SVG file.
bool writeIconSvg(const QString &path);

} // namespace art
