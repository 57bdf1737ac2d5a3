// The shared button picture list: 65 pictures of 32 x 32 pixels, referred to by position.
#pragma once

#include <QImage>

namespace art {

constexpr int buttonCount = 65;
constexpr int buttonSize = 32;

QImage buttonPicture(int position, int scale);

} // namespace art
