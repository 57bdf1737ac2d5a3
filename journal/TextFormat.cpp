/*
 * Reads and applies character and list formatting through a QTextCursor for the editor's commands.
 * A style query looks at every text fragment that the selection overlaps. Font, size and colour
 * are read from the first selected character, falling back to the document's default font. Each
 * setter merges a format that carries a single property, so all other formatting stays as it is.
 */
#include "journal/TextFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace TextFormat {

namespace {

bool formatHas(const QTextCharFormat &format, Style style) {
    switch (style) {
    case Style::Bold:
        // Any weight from Bold up counts as bold.
        return format.fontWeight() >= QFont::Bold;
    case Style::Italic:
        return format.fontItalic();
    case Style::Underline:
        return format.fontUnderline();
    }
    return false;
}

QTextCharFormat formatWith(Style style, bool on) {
    // Only the one property is set, so merging this format changes nothing else.
    QTextCharFormat format;
    switch (style) {
    case Style::Bold:
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case Style::Italic:
        format.setFontItalic(on);
        break;
    case Style::Underline:
        format.setFontUnderline(on);
        break;
    }
    return format;
}

// Calls visit with the format of each run of characters inside the selection until it
// returns false; returns whether every run was visited.
template <typename Visit> bool everyRun(const QTextCursor &cursor, Visit visit) {
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QTextDocument *document = cursor.document();
    // Walks the blocks from the one holding the start until a block begins at or after the end,
    // and tests only fragments that overlap the selection; when none overlaps, the result is true.
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool overlaps =
                fragment.position() < end && fragment.position() + fragment.length() > start;
            if (overlaps && !visit(fragment.charFormat()))
                return false;
        }
    }
    return true;
}

// The format of the selection's first character, or of the text typed next.
QTextCharFormat firstFormat(const QTextCursor &cursor) {
    if (!cursor.hasSelection())
        return cursor.charFormat();
    QTextCursor first(cursor.document());
    // A cursor reports the format of the character before it, so start + 1 gives the first
    // selected character.
    first.setPosition(cursor.selectionStart() + 1);
    return first.charFormat();
}

} // namespace

bool hasStyle(const QTextCursor &cursor, Style style) {
    if (!cursor.hasSelection())
        return formatHas(cursor.charFormat(), style);
    return everyRun(cursor,
                    [style](const QTextCharFormat &format) { return formatHas(format, style); });
}

void toggleStyle(QTextCursor &cursor, Style style) {
    // Example: on a selection that is only half bold the style is absent, so the command makes all
    // of it bold, and a second press makes all of it normal.
    cursor.mergeCharFormat(formatWith(style, !hasStyle(cursor, style)));
}

QString fontName(const QTextCursor &cursor) {
    const QTextCharFormat format = firstFormat(cursor);
    // Unset families give an empty list, and then the document's default family is reported.
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.first();
    return cursor.document()->defaultFont().family();
}

qreal fontSize(const QTextCursor &cursor) {
    const qreal points = firstFormat(cursor).fontPointSize();
    // An unset size reads as 0 and falls back to the default font's size.
    return points > 0 ? points : cursor.document()->defaultFont().pointSizeF();
}

QColor textColor(const QTextCursor &cursor) {
    const QTextCharFormat format = firstFormat(cursor);
    // Without an explicit foreground brush, the colour is reported as black.
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                            : QColor(Qt::black);
}

void setFontName(QTextCursor &cursor, const QString &family) {
    QTextCharFormat format;
    format.setFontFamilies({family});
    cursor.mergeCharFormat(format);
}

void setFontSize(QTextCursor &cursor, qreal points) {
    QTextCharFormat format;
    format.setFontPointSize(points);
    cursor.mergeCharFormat(format);
}

void setTextColor(QTextCursor &cursor, const QColor &color) {
    QTextCharFormat format;
    format.setForeground(color);
    cursor.mergeCharFormat(format);
}

bool isBulleted(const QTextCursor &cursor) {
    const QTextList *list = cursor.currentList();
    // Only disc lists count, so a numbered list is not bulleted.
    return list && list->format().style() == QTextListFormat::ListDisc;
}

void toggleBullet(QTextCursor &cursor) {
    // A single edit block, so each toggle is undone in one step.
    cursor.beginEditBlock();
    // Whatever list the cursor is in, bulleted or not, has the selected blocks taken out of it.
    if (QTextList *list = cursor.currentList()) {
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        const QTextDocument *document = cursor.document();
        for (QTextBlock block = document->findBlock(start);
             block.isValid() && block.position() <= end; block = block.next()) {
            list->remove(block);
            QTextCursor inBlock(block);
            QTextBlockFormat format = block.blockFormat();
            // The indent is reset so that paragraphs taken out of the list return to the margin.
            format.setIndent(0);
            inBlock.setBlockFormat(format);
        }
    } else {
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        cursor.createList(format);
    }
    cursor.endEditBlock();
}

} // namespace TextFormat
