#pragma once

#include <QChar>

// Code page 1252, the "ANSI" code page of the RTF files word processors write in the west.
namespace Cp1252 {

// The character that a byte stands for (bytes the code page leaves undefined stand for themselves).
QChar toUnicode(unsigned char byte);

// The byte that stands for the character, or -1 when the code page lacks it.
int fromUnicode(QChar character);

} // namespace Cp1252
