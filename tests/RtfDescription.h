/*
 * Turns a text document into one line per paragraph so that tests can compare what the journal
 * keeps of its formatting. describe walks the blocks in order and hands each one to describeBlock;
 * inside a table it also prints the table's line from tableOf once, and puts the block's cell in
 * front. describeBlock joins fragments of equal format into runs and prefixes what blockProps
 * gathers: alignment, lengths in twips, tab stops and list. Fonts are resolved against the
 * document's default font, so an unset value and the default value read alike.
 */
#pragma once

#include "journal/RtfUnits.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

// A document told in one line per paragraph, with what the journal keeps of its formatting and
// nothing of how the document happens to hold it (fragments, unset versus default values):
//   [centre li=600 fi=360 tabs=2880L,5760R list=disc/1] Arial 12 b:Bold| Arial 12:plain
// Lengths are in twips; runs show the font, the size in points and the styles that are set.
// A picture shows its shown size and its own size in pixels: {picture 48x48 of 8x8}. A table
// starts with a line of its size and cells' right edges, and its paragraphs show their cell:
//   table 2x2 cellx=1000,2000 border=1
//   (0,1) [] Arial 12:text
namespace RtfDescription {

using RtfUnits::twips;

// Left alignment, or no horizontal alignment at all, gives an empty string, which blockProps
// drops, so a plain paragraph shows as [].
inline QString alignmentOf(const QTextBlockFormat &format) {
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        return QStringLiteral("centre");
    if (align & Qt::AlignJustify)
        return QStringLiteral("justify");
    if (align & Qt::AlignRight)
        return QStringLiteral("right");
    return {};
}

inline QString listOf(const QTextList *list) {
    if (!list)
        return {};
    // Disc, circle and square all read as bullet, so the bullet's shape does not count; any other
    // style shows its enum value, followed by the list's indent level.
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
        return QStringLiteral("list=bullet/%1").arg(list->format().indent());
    default:
        return QStringLiteral("list=%1/%2")
            .arg(int(list->format().style()))
            .arg(list->format().indent());
    }
}

inline QString tabsOf(const QList<QTextOption::Tab> &tabs) {
    QStringList stops;
    for (const QTextOption::Tab &tab : tabs)
        stops << QString::number(twips(tab.position)) + QStringLiteral("LRCD").at(int(tab.type));
    return stops.isEmpty() ? QString() : QStringLiteral("tabs=") + stops.join(',');
}

inline QString blockProps(const QTextDocument &document, const QTextBlock &block) {
    const QTextBlockFormat format = block.blockFormat();
    QStringList props;
    props << alignmentOf(format);
    // The margin and the indent levels times the document's indent width add into one li, so an
    // indent made either way reads the same.
    const int left = twips(format.leftMargin() + format.indent() * document.indentWidth());
    // Zero lengths are left out, so an unset margin and a margin of 0 give the same line.
    const auto length = [&](const char *name, int value) {
        if (value != 0)
            props << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(value);
    };
    length("li", left);
    length("ri", twips(format.rightMargin()));
    length("fi", twips(format.textIndent()));
    length("sb", twips(format.topMargin()));
    length("sa", twips(format.bottomMargin()));
    props << tabsOf(format.tabPositions()) << listOf(block.textList());
    // Alignment, tabs and list add empty strings when unset; removing them keeps single spaces
    // between the props that remain.
    props.removeAll(QString());
    return QLatin1Char('[') + props.join(' ') + QLatin1Char(']');
}

// The size shown: a heading pasted from HTML has a size adjustment instead of a size.
inline qreal pointSizeOf(const QTextDocument &document, const QTextCharFormat &format) {
    // Resolving such a format against the default font would show the default size, so the
    // format's own font gives the size here.
    if (format.hasProperty(QTextFormat::FontSizeAdjustment) &&
        !format.hasProperty(QTextFormat::FontPointSize))
        return format.font().pointSizeF();
    return format.font().resolve(document.defaultFont()).pointSizeF();
}

inline QString pictureOf(const QTextDocument &document, const QTextImageFormat &format) {
    const QImage image =
        document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
    // Without a width set, both shown dimensions fall back to the image's own pixel size.
    const bool sized = format.hasProperty(QTextFormat::ImageWidth);
    return QStringLiteral("{picture %1x%2 of %3x%4}")
        .arg(qRound(sized ? format.width() : image.width()))
        .arg(qRound(sized ? format.height() : image.height()))
        .arg(image.width())
        .arg(image.height());
}

inline QString runProps(const QTextDocument &document, const QTextCharFormat &format) {
    const QFont font = format.font().resolve(document.defaultFont());
    QStringList props{font.family(), QString::number(pointSizeOf(document, format))};
    const auto flag = [&](bool on, const char *name) {
        if (on)
            props << QLatin1String(name);
    };
    // Any weight from DemiBold up counts as bold.
    flag(font.weight() >= QFont::DemiBold, "b");
    flag(font.italic(), "i");
    flag(font.underline(), "u");
    flag(font.strikeOut(), "s");
    flag(format.verticalAlignment() == QTextCharFormat::AlignSuperScript, "super");
    flag(format.verticalAlignment() == QTextCharFormat::AlignSubScript, "sub");
    // Colours are listed only when the format sets them, so a colour the text inherits is not
    // shown.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        props << QStringLiteral("fg=") + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        props << QStringLiteral("bg=") + format.background().color().name();
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        props << QStringLiteral("link=") + format.anchorHref();
    return props.join(' ');
}

// Line breaks show as "/", tabs as "->".
inline QString shownText(QString text) {
    return text.replace(QChar::LineSeparator, QLatin1Char('/')).replace('\t', QStringLiteral("->"));
}

inline QString describeBlock(const QTextDocument &document, const QTextBlock &block) {
    QStringList runs;
    QString props;
    QString text;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        // A picture goes into the current run's text without closing the run or changing its
        // props.
        if (it.fragment().charFormat().isImageFormat()) {
            text += pictureOf(document, it.fragment().charFormat().toImageFormat());
            continue;
        }
        const QString next = runProps(document, it.fragment().charFormat());
        // A run closes only when the props change and text has gathered, so fragments split with
        // equal formatting merge: "Bold" in Arial 12 b followed by "plain" in Arial 12 gives two
        // runs.
        if (next != props && !text.isEmpty()) {
            runs << props + QLatin1Char(':') + shownText(text);
            text.clear();
        }
        props = next;
        text += it.fragment().text();
    }
    if (!text.isEmpty())
        runs << props + QLatin1Char(':') + shownText(text);
    return blockProps(document, block) + QLatin1Char(' ') + runs.join(QStringLiteral("| "));
}

inline QString tableOf(const QTextTable &table) {
    QStringList rights;
    qreal right = 0;
    for (const QTextLength &width : table.format().columnWidthConstraints()) {
        // Column widths add up into right edges, as RTF's cellx gives them: widths 1000 and 1000
        // give 1000,2000.
        right += width.rawValue();
        rights << QString::number(twips(right));
    }
    return QStringLiteral("table %1x%2 cellx=%3 border=%4")
        .arg(table.rows())
        .arg(table.columns())
        .arg(rights.join(','))
        .arg(table.format().border());
}

inline QStringList describe(const QTextDocument &document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Blocks outside any table, or inside a frame that is not a table, are described as plain
        // paragraphs.
        const QTextTable *table = qobject_cast<QTextTable *>(document.frameAt(block.position()));
        if (!table) {
            lines << describeBlock(document, block);
            continue;
        }
        const QTextTableCell cell = table->cellAt(block.position());
        // The table's line is written once, just before the first block of cell (0,0).
        if (cell.row() == 0 && cell.column() == 0 && block.position() == cell.firstPosition())
            lines << tableOf(*table);
        lines << QStringLiteral("(%1,%2) ").arg(cell.row()).arg(cell.column()) +
                     describeBlock(document, block);
    }
    return lines;
}

} // namespace RtfDescription
