#pragma once

#include <QColor>
#include <QString>

class QTextCursor;

// The formatting commands of the journal's editor on a selection, as a word processor does
// them: a style counts as present only when every character of the selection has it, and a
// command changes nothing but what it names.
namespace TextFormat {

enum class Style { Bold, Italic, Underline };

// Whether every character of the selection has the style; with no selection, whether the
// text typed next would have it.
bool hasStyle(const QTextCursor &cursor, Style style);
// Removes the style from the whole selection when it is present, applies it otherwise.
void toggleStyle(QTextCursor &cursor, Style style);

// The family, size in points and colour reported for the selection: those of its first
// character (of the text typed next when nothing is selected).
QString fontName(const QTextCursor &cursor);
qreal fontSize(const QTextCursor &cursor);
QColor textColor(const QTextCursor &cursor);

void setFontName(QTextCursor &cursor, const QString &family);
void setFontSize(QTextCursor &cursor, qreal points);
void setTextColor(QTextCursor &cursor, const QColor &color);

bool isBulleted(const QTextCursor &cursor);
// Puts the selected paragraphs into a bulleted list, or takes them out of the one they are in.
void toggleBullet(QTextCursor &cursor);

} // namespace TextFormat
