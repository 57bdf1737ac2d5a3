/*
 * Turns a QTextDocument into RTF text and, separately, names what that RTF cannot keep. A Writer
 * first walks every block to gather fonts and colours into tables, then writes the header, the
 * font table, the colour table and the body: tables under the root frame become rows of cells,
 * other frames and blocks become paragraphs. Character formatting is written only where it differs
 * from what was last written, tracked in current_. needsDelimiter_ records whether a control word
 * was just written, so that plain ASCII text after it is preceded by a space. Pictures are written
 * from the bytes they were read with when those were kept, else re-encoded as PNG.
 */
#include "RtfWriter.h"

#include "CodePage.h"
#include "RtfUnits.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>

namespace {

using RtfUnits::ListHangTwips;
using RtfUnits::twips;

constexpr int PictureHexLine = 128; // hex digits to a line, as word processors write them

// The character formatting of a run as the RTF words state it. font and halfPoints start at -1 so
// that the first run always writes \f and \fs. Colour indexes of 0 mean automatic, and vertical is
// 1 for superscript, -1 for subscript and 0 for neither.
struct RunProps {
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;
    int color = 0;
    int background = 0;
};

// A picture as the writer writes it: PNG or JPEG bytes and the picture's own size.
struct EncodedPicture {
    QByteArray bytes;
    bool png = true;
    // In the picture's own pixels; 0x0 when the bytes cannot be read.
    QSize pixels;
};

bool isPng(const QByteArray &bytes) {
    return bytes.startsWith("\x89PNG\r\n\x1a\n");
}

bool isJpeg(const QByteArray &bytes) {
    return bytes.startsWith("\xff\xd8\xff");
}

// Only the header size is read, through a copy because QBuffer takes a non-const byte array. It is
// called only on PNG or JPEG bytes, so a false png means JPEG.
EncodedPicture keptBytes(const QByteArray &bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    const QSize pixels = QImageReader(&buffer).size();
    return {bytes, isPng(bytes), pixels.isValid() ? pixels : QSize(0, 0)};
}

// Accepts the three forms a document image resource takes; anything else gives a null image, which
// callers treat as no picture.
QImage shownImage(const QVariant &resource) {
    switch (resource.userType()) {
    case QMetaType::QImage:
        return resource.value<QImage>();
    case QMetaType::QPixmap:
        return resource.value<QPixmap>().toImage();
    case QMetaType::QByteArray:
        return QImage::fromData(resource.toByteArray());
    default:
        return {};
    }
}

// Only raw bytes in one of the two formats that \pngblip and \jpegblip carry can be written as
// they are.
bool holdsPngOrJpeg(const QVariant &resource) {
    return resource.userType() == QMetaType::QByteArray &&
           (isPng(resource.toByteArray()) || isJpeg(resource.toByteArray()));
}

// The bytes read with the picture when there are any, else the shown image as PNG; empty when
// the document has no picture of that name.
EncodedPicture encodedPicture(const QTextDocument &document, const QString &name) {
    // The kept bytes are tried before the shown resource, so a picture read from RTF goes back
    // with its original bytes even when the shown resource holds a decoded image.
    const QVariant kept =
        document.resource(QTextDocument::ImageResource, RtfUnits::pictureBytesUrl(name));
    const QVariant shown = document.resource(QTextDocument::ImageResource, QUrl(name));
    for (const QVariant &resource : {kept, shown})
        if (holdsPngOrJpeg(resource))
            return keptBytes(resource.toByteArray());
    const QImage image = shownImage(shown);
    if (image.isNull())
        return {};
    // png is true because the image is saved as PNG just below.
    EncodedPicture picture{{}, true, image.size()};
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return picture;
}

// A picture counts as found when a kept-bytes resource exists or the shown resource gives an
// image.
bool hasPicture(const QTextDocument &document, const QString &name) {
    return document.resource(QTextDocument::ImageResource, RtfUnits::pictureBytesUrl(name))
               .isValid() ||
           !shownImage(document.resource(QTextDocument::ImageResource, QUrl(name))).isNull();
}

// The size an image is shown at: the format's, one side alone keeping the picture's proportion.
QSizeF shownSize(const QTextImageFormat &format, QSize pixels) {
    const bool width = format.hasProperty(QTextFormat::ImageWidth);
    const bool height = format.hasProperty(QTextFormat::ImageHeight);
    // With pixels 200x100 the ratio is 0.5: a width of 300 alone gives 300x150, a height of 60
    // alone gives 120x60. A zero width, as from unreadable bytes, makes the ratio 1.
    const qreal ratio = pixels.width() > 0 ? qreal(pixels.height()) / pixels.width() : 1;
    if (width && height)
        return {format.width(), format.height()};
    if (width)
        return {format.width(), format.width() * ratio};
    if (height)
        return {ratio > 0 ? format.height() / ratio : format.height(), format.height()};
    return QSizeF(pixels);
}

// The right edges of a table's cells in twips: fixed and percentage widths as they are, the
// other columns sharing what remains of the page.
QList<int> cellRights(const QTextTable &table) {
    // Constraints missing for later columns are default lengths and count as open columns.
    const QList<QTextLength> constraints = table.format().columnWidthConstraints();
    const int columns = table.columns();
    QList<int> widths(columns, 0);
    int used = 0;
    int open = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
        if (length.type() == QTextLength::FixedLength)
            widths[c] = twips(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            widths[c] = qRound(RtfUnits::PageTextTwips * length.rawValue() / 100);
        else
            ++open;
        used += widths[c];
    }
    // Open columns never get less than 360 twips, even when the sized columns already fill the
    // page. Example: a fixed 96 px column (1440 twips), a 25% column (2340) and one open column
    // give a share of 9360 - 3780 = 5580, so the rights are 1440, 3780 and 9360.
    const int share = open > 0 ? std::max((RtfUnits::PageTextTwips - used) / open, 360) : 0;
    QList<int> rights;
    int right = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
        const bool sized = length.type() == QTextLength::FixedLength ||
                           length.type() == QTextLength::PercentageLength;
        // The running edge is held at MaxTwips, so columns past 22 inches end on the same edge.
        right = std::min(right + (sized ? widths[c] : share), RtfUnits::MaxTwips);
        rights.append(right);
    }
    return rights;
}

// Checks every ancestor, not just the parent, so a table in a frame inside a cell still counts.
bool insideTable(const QTextFrame &frame) {
    for (const QTextFrame *outer = frame.parentFrame(); outer; outer = outer->parentFrame())
        if (qobject_cast<const QTextTable *>(outer))
            return true;
    return false;
}

bool hasJoinedCells(const QTextTable &table) {
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                return true;
        }
    return false;
}

// Where the shown size of a pasted heading is: Qt gives headings a size adjustment, not a size.
qreal shownPointSize(const QTextCharFormat &format, const QFont &font) {
    // When a heading has only a size adjustment, the format's own font is used rather than the one
    // resolved against the document's default.
    const bool adjusted = format.hasProperty(QTextFormat::FontSizeAdjustment) &&
                          !format.hasProperty(QTextFormat::FontPointSize) &&
                          !format.hasProperty(QTextFormat::FontPixelSize);
    const qreal points = adjusted ? format.font().pointSizeF() : font.pointSizeF();
    if (points > 0)
        return points;
    // A pixel size is taken at 0.75 points per pixel (96 to the inch), so 16 px gives 12 points;
    // 12 points when neither size is known.
    return font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 12.0;
}

// These three styles are all written as the same bullet mark in the Symbol font.
bool isBulletStyle(QTextListFormat::Style style) {
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

// Any other style, decimal included, is written as decimal numbering.
QString numberingWords(QTextListFormat::Style style) {
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return QStringLiteral("\\pnlvlbody\\pnlcltr");
    case QTextListFormat::ListUpperAlpha:
        return QStringLiteral("\\pnlvlbody\\pnucltr");
    case QTextListFormat::ListLowerRoman:
        return QStringLiteral("\\pnlvlbody\\pnlcrm");
    case QTextListFormat::ListUpperRoman:
        return QStringLiteral("\\pnlvlbody\\pnucrm");
    default:
        return QStringLiteral("\\pnlvlbody\\pndec");
    }
}

// Used once per write. The font and colour tables grow as formats are seen, so collectTables must
// finish before run writes either table.
class Writer {
public:
    explicit Writer(const QTextDocument &document) : document_(document) {
        // The default font takes index 0, matching \deff0 in the header.
        fontIndex(document.defaultFont().family());
        colors_.append(QRgb(0)); // index 0 stands for the automatic colour
        collectTables();
    }

    QString run() {
        out_ += QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0");
        writeFontTable();
        writeColorTable();
        out_ += QStringLiteral("\\uc1\n");
        // Only the root frame's direct children are walked here; tables nested in a cell are
        // reached through that cell's blocks.
        for (auto it = document_.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame()))
                writeTable(*table);
            else if (const QTextFrame *frame = it.currentFrame())
                writeBlocks(*frame, false, QStringLiteral("\\par"));
            else
                writeBlock(it.currentBlock(), false, QStringLiteral("\\par"));
        }
        out_ += QStringLiteral("}\n");
        return out_;
    }

private:
    // resolve fills each property the format leaves unset from the document's default font.
    QFont fontOf(const QTextCharFormat &format) const {
        return format.font().resolve(document_.defaultFont());
    }

    int fontIndex(const QString &family) {
        const auto found = fontIndexes_.constFind(family);
        if (found != fontIndexes_.constEnd())
            return *found;
        fonts_.append(family);
        fontIndexes_.insert(family, int(fonts_.size() - 1));
        return int(fonts_.size() - 1);
    }

    // The alpha is dropped. An explicit black gets its own entry, because index 0 stays automatic
    // and is never in colorIndexes_.
    int colorIndex(const QBrush &brush) {
        if (brush.style() == Qt::NoBrush)
            return 0;
        const QRgb rgb = brush.color().rgb() & 0xFFFFFF;
        const auto found = colorIndexes_.constFind(rgb);
        if (found != colorIndexes_.constEnd())
            return *found;
        colors_.append(rgb);
        colorIndexes_.insert(rgb, int(colors_.size() - 1));
        return int(colors_.size() - 1);
    }

    // Registers the run's font and colours as a side effect, which is why collectTables calls it
    // and drops the result. Sizes are clamped to 2..3276 half-points, so 10.5 points gives \fs21;
    // DemiBold and heavier count as bold.
    RunProps propsOf(const QTextCharFormat &format) {
        const QFont font = fontOf(format);
        RunProps props;
        props.font = fontIndex(font.family());
        props.halfPoints =
            std::clamp(qRound(shownPointSize(format, font) * 2), 2, RtfUnits::MaxHalfPoints);
        props.bold = font.weight() >= QFont::DemiBold;
        props.italic = font.italic();
        props.underline = font.underline();
        props.strike = font.strikeOut();
        const auto vertical = format.verticalAlignment();
        props.vertical = vertical == QTextCharFormat::AlignSuperScript ? 1
                         : vertical == QTextCharFormat::AlignSubScript ? -1
                                                                       : 0;
        // A colour is written only when the format sets one; otherwise the run is automatic.
        props.color =
            format.hasProperty(QTextFormat::ForegroundBrush) ? colorIndex(format.foreground()) : 0;
        props.background =
            format.hasProperty(QTextFormat::BackgroundBrush) ? colorIndex(format.background()) : 0;
        return props;
    }

    // Fonts and colours in the order of first use, so the tables are written before the text.
    void collectTables() {
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            // The Symbol font is added only when some list uses a bullet style; otherwise
            // symbolFont_ stays -1.
            if (block.textList() && isBulletStyle(block.textList()->format().style()))
                symbolFont_ = fontIndex(QStringLiteral("Symbol"));
            for (auto it = block.begin(); !it.atEnd(); ++it)
                propsOf(it.fragment().charFormat());
        }
    }

    // The Symbol font is written with charset 2, all others with 0. The space after the charset
    // already ends that word, hence the reset before the name.
    void writeFontTable() {
        out_ += QStringLiteral("{\\fonttbl");
        for (int i = 0; i < fonts_.size(); ++i) {
            const bool symbol = i == symbolFont_;
            out_ += QStringLiteral("{\\f%1\\fnil\\fcharset%2 ").arg(i).arg(symbol ? 2 : 0);
            needsDelimiter_ = false;
            writeText(fonts_[i]);
            out_ += QStringLiteral(";}");
        }
        out_ += QStringLiteral("}\n");
    }

    void writeColorTable() {
        // The lone ";" is the empty entry for index 0, the automatic colour, which is why the loop
        // starts at 1.
        out_ += QStringLiteral("{\\colortbl ;");
        for (int i = 1; i < colors_.size(); ++i)
            out_ += QStringLiteral("\\red%1\\green%2\\blue%3;")
                        .arg(qRed(colors_[i]))
                        .arg(qGreen(colors_[i]))
                        .arg(qBlue(colors_[i]));
        out_ += QStringLiteral("}\n");
    }

    // Sets needsDelimiter_ so that ASCII text written next is parted from the word by a space.
    void word(const QString &controlWord) {
        out_ += controlWord;
        needsDelimiter_ = true;
    }

    // A table as rows of cells with their right edges; a table inside a cell is written as the
    // lines of that cell.
    void writeTable(const QTextTable &table) {
        // The edges are computed once, but RTF needs the row definition before every row, so each
        // row repeats it. With a border, every cell gets single 10-twip lines on all four sides.
        const QList<int> rights = cellRights(table);
        const bool borders = table.format().border() > 0;
        for (int row = 0; row < table.rows(); ++row) {
            word(QStringLiteral("\\trowd\\trgaph%1").arg(RtfUnits::CellPaddingTwips));
            for (const int right : rights) {
                if (borders)
                    word(QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                                        "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"));
                word(QStringLiteral("\\cellx%1").arg(right));
            }
            out_ += '\n';
            for (int column = 0; column < table.columns(); ++column) {
                const QTextTableCell cell = table.cellAt(row, column);
                // A joined cell is written only at its top-left position; each position it covers
                // gets an empty cell, so the count of \cell still matches the count of \cellx.
                if (cell.row() == row && cell.column() == column) {
                    writeBlocks(cell, true, QStringLiteral("\\cell"));
                } else { // covered by a joined cell
                    word(QStringLiteral("\\pard\\intbl\\cell"));
                    out_ += '\n';
                }
            }
            word(QStringLiteral("\\row"));
            out_ += '\n';
            needsDelimiter_ = false;
        }
    }

    // The paragraphs of a cell or frame, the last one ending with the given word.
    template <class Part> void writeBlocks(const Part &part, bool inTable, const QString &lastEnd) {
        // Part is a frame or a table cell. Blocks are chosen by position, so the blocks of a table
        // nested in a cell are written as that cell's lines, and only the last one ends with the
        // given word.
        const QTextBlock last = document_.findBlock(part.lastPosition());
        for (QTextBlock block = document_.findBlock(part.firstPosition()); block.isValid();
             block = block.next()) {
            const bool isLast = block.position() >= last.position();
            writeBlock(block, inTable, isLast ? lastEnd : QStringLiteral("\\par"));
            if (isLast)
                break;
        }
    }

    void writeBlock(const QTextBlock &block, bool inTable, const QString &end) {
        const QTextBlockFormat format = block.blockFormat();
        // \pard resets the paragraph properties each time, so every property is written again;
        // zero lengths are left out because they equal the reset values.
        word(QStringLiteral("\\pard"));
        if (inTable)
            word(QStringLiteral("\\intbl"));
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        // Left and leading alignment write nothing, as left is the reset value.
        if (align & Qt::AlignHCenter)
            word(QStringLiteral("\\qc"));
        else if (align & Qt::AlignJustify)
            word(QStringLiteral("\\qj"));
        else if (align & Qt::AlignRight)
            word(QStringLiteral("\\qr"));
        QTextList *list = block.textList();
        // With margin 0, indent 1 and an indent width of 40 px, left is 600 twips. A list item
        // also adds its list's indent and hangs its first line by 360, e.g. \li600\fi-360.
        int left = twips(format.leftMargin() + format.indent() * document_.indentWidth());
        int first = twips(format.textIndent());
        if (list) {
            left += twips(list->format().indent() * document_.indentWidth());
            first -= ListHangTwips;
        }
        writeLength(QStringLiteral("\\li"), left);
        writeLength(QStringLiteral("\\ri"), twips(format.rightMargin()));
        writeLength(QStringLiteral("\\fi"), first);
        writeLength(QStringLiteral("\\sb"), twips(format.topMargin()));
        writeLength(QStringLiteral("\\sa"), twips(format.bottomMargin()));
        writeTabs(format.tabPositions());
        if (list)
            writeListMark(block, *list);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                // An image fragment can hold several adjacent object replacement characters
                // sharing one format, each of them a picture.
                for (int i = 0; i < it.fragment().length(); ++i)
                    writePicture(format.toImageFormat());
                continue;
            }
            // Only the properties that changed since the last run are written before the text.
            writeRunFormat(format);
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                writeLink(format.anchorHref(), it.fragment().text());
            else
                writeText(it.fragment().text());
        }
        word(end);
        out_ += '\n';
        needsDelimiter_ = false;
    }

    // A picture with no bytes is skipped without a word; unkept reports it. \picw and \pich are in
    // the picture's pixels, the goals are the shown size in twips, and readers ignore the newlines
    // in the hex.
    void writePicture(const QTextImageFormat &format) {
        const EncodedPicture picture = encodedPicture(document_, format.name());
        if (picture.bytes.isEmpty())
            return;
        const QSizeF shown = shownSize(format, picture.pixels);
        out_ += QStringLiteral("{\\pict%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5\n")
                    .arg(picture.png ? QLatin1String("\\pngblip") : QLatin1String("\\jpegblip"))
                    .arg(picture.pixels.width())
                    .arg(picture.pixels.height())
                    .arg(twips(shown.width()))
                    .arg(twips(shown.height()));
        const QByteArray hex = picture.bytes.toHex();
        for (qsizetype i = 0; i < hex.size(); i += PictureHexLine) {
            out_ += QLatin1StringView(hex.constData() + i,
                                      std::min<qsizetype>(PictureHexLine, hex.size() - i));
            out_ += '\n';
        }
        out_ += '}';
        needsDelimiter_ = false;
    }

    void writeLength(const QString &controlWord, int value) {
        if (value != 0)
            word(controlWord + QString::number(value));
    }

    // The tab kind comes before its \tx; left tabs need no kind word.
    void writeTabs(const QList<QTextOption::Tab> &tabs) {
        for (const QTextOption::Tab &tab : tabs) {
            if (tab.type == QTextOption::RightTab)
                word(QStringLiteral("\\tqr"));
            else if (tab.type == QTextOption::CenterTab)
                word(QStringLiteral("\\tqc"));
            else if (tab.type == QTextOption::DelimiterTab)
                word(QStringLiteral("\\tqdec"));
            word(QStringLiteral("\\tx%1").arg(twips(tab.position)));
        }
    }

    // The older bullet form rich edit controls write: the mark as text for simple readers,
    // then what it stands for.
    void writeListMark(const QTextBlock &block, const QTextList &list) {
        const QTextListFormat::Style style = list.format().style();
        // An indent of 2 is written as \ilvl1, since RTF counts levels from 0.
        if (list.format().indent() > 1)
            word(QStringLiteral("\\ilvl%1").arg(list.format().indent() - 1));
        // The visible \pntext copy of the mark comes first for simple readers, then the \pn group
        // that says how it is numbered.
        if (isBulletStyle(style)) {
            out_ += QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0"
                                   "{\\pntxtb\\'b7}}")
                        .arg(symbolFont_);
        } else {
            out_ += QStringLiteral("{\\pntext\\f0 ");
            needsDelimiter_ = false;
            writeText(list.itemText(block));
            out_ += QStringLiteral("\\tab}{\\*\\pn%1\\pnstart1\\pnindent0{\\pntxta .}}")
                        .arg(numberingWords(style));
        }
        needsDelimiter_ = false;
    }

    // current_ carries over between paragraphs, because \pard resets only paragraph properties and
    // leaves character formatting as it was.
    void writeRunFormat(const QTextCharFormat &format) {
        const RunProps props = propsOf(format);
        if (props.font != current_.font)
            word(QStringLiteral("\\f%1").arg(props.font));
        if (props.halfPoints != current_.halfPoints)
            word(QStringLiteral("\\fs%1").arg(props.halfPoints));
        writeToggle(QStringLiteral("\\b"), QStringLiteral("\\b0"), props.bold, current_.bold);
        writeToggle(QStringLiteral("\\i"), QStringLiteral("\\i0"), props.italic, current_.italic);
        writeToggle(QStringLiteral("\\ul"), QStringLiteral("\\ulnone"), props.underline,
                    current_.underline);
        writeToggle(QStringLiteral("\\strike"), QStringLiteral("\\strike0"), props.strike,
                    current_.strike);
        if (props.vertical != current_.vertical)
            word(props.vertical > 0   ? QStringLiteral("\\super")
                 : props.vertical < 0 ? QStringLiteral("\\sub")
                                      : QStringLiteral("\\nosupersub"));
        if (props.color != current_.color)
            word(QStringLiteral("\\cf%1").arg(props.color));
        if (props.background != current_.background)
            word(QStringLiteral("\\highlight%1").arg(props.background));
        current_ = props;
    }

    void writeToggle(const QString &on, const QString &off, bool wanted, bool now) {
        if (wanted != now)
            word(wanted ? on : off);
    }

    // Escaped forms end by themselves, so no space is needed after them.
    void escape(const QString &escaped) {
        out_ += escaped;
        needsDelimiter_ = false;
    }

    // A link as the field word processors write, its text's format set outside the field's group
    // so that the formats written after it still follow from what is written before.
    void writeLink(const QString &address, const QString &text) {
        // Quotes in the address become %22 so they do not end the quoted HYPERLINK argument early.
        out_ += QStringLiteral("{\\field{\\*\\fldinst HYPERLINK \"");
        needsDelimiter_ = false;
        writeText(QString(address).replace(u'"', QStringLiteral("%22")));
        out_ += QStringLiteral("\"}{\\fldrslt ");
        needsDelimiter_ = false;
        writeText(text);
        out_ += QStringLiteral("}}");
        needsDelimiter_ = false;
    }

    void writeText(const QString &text) {
        for (const QChar c : text)
            writeChar(c);
    }

    void writeChar(QChar c) {
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
            escape(QStringLiteral("\\") + c);
            return;
        case '\t':
            word(QStringLiteral("\\tab"));
            return;
        case QChar::LineSeparator:
            word(QStringLiteral("\\line"));
            return;
        case QChar::Nbsp:
            escape(QStringLiteral("\\~"));
            return;
        case 0x2011:
            escape(QStringLiteral("\\_"));
            return;
        // Images are written from their fragments in writeBlock, and paragraph ends are written as
        // \par, so both characters are dropped here.
        case QChar::ObjectReplacementCharacter:
        case QChar::ParagraphSeparator:
            return;
        default:
            break;
        }
        // Any other control character below 0x20 is dropped.
        if (c.unicode() < 0x20)
            return;
        if (c.unicode() < 0x80) {
            // After a word such as \b, the letter x comes out as "\b x", so the reader does not
            // take x as part of the word.
            if (needsDelimiter_)
                out_ += ' ';
            out_ += c;
            needsDelimiter_ = false;
            return;
        }
        if (const int byte = CodePage::western().fromUnicode(c); byte >= 0) {
            escape(hexByte(byte));
            return;
        }
        escape(QStringLiteral("\\u%1").arg(qint16(c.unicode())) + hexByte(fallbackByte(c)));
    }

    // Two hex digits with a leading zero, so 7 becomes \'07.
    static QString hexByte(int byte) {
        return QStringLiteral("\\'%1").arg(byte, 2, 16, QChar('0'));
    }

    // What a reader without Unicode shows instead: the letter without its accent, or "?".
    static int fallbackByte(QChar c) {
        const QString decomposed = c.decomposition();
        if (!decomposed.isEmpty()) {
            // Only the first character of the decomposition is used, and only when it maps to a
            // byte of 0x20 or more.
            const int byte = CodePage::western().fromUnicode(decomposed.front());
            if (byte >= 0x20)
                return byte;
        }
        return '?';
    }

    const QTextDocument &document_;
    QString out_;
    // The position in this list is the \f number.
    QStringList fonts_;
    QHash<QString, int> fontIndexes_;
    // The position in this list is the \cf or \highlight number; entry 0 stands for automatic.
    QList<QRgb> colors_;
    QHash<QRgb, int> colorIndexes_;
    int symbolFont_ = -1;
    // The character formatting as last written, compared against each new run.
    RunProps current_;
    bool needsDelimiter_ = false;
};

} // namespace

// A fresh Writer per call, so no tables or formatting state carry over between documents.
QString RtfWriter::write(const QTextDocument &document) {
    return Writer(document).run();
}

// Each kind is named once, in the order first found. Pictures are checked through block fragments,
// tables through a depth-first walk of the frame tree that uses the list as a stack.
QStringList RtfWriter::unkept(const QTextDocument &document) {
    QStringList lost;
    const auto note = [&lost](const QString &what) {
        if (!lost.contains(what))
            lost << what;
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() && !hasPicture(document, format.toImageFormat().name()))
                note(QStringLiteral("pictures that cannot be found"));
        }
    QList<const QTextFrame *> frames{document.rootFrame()};
    while (!frames.isEmpty()) {
        const QTextFrame *frame = frames.takeLast();
        for (const QTextFrame *child : frame->childFrames())
            frames.append(child);
        const auto *table = qobject_cast<const QTextTable *>(frame);
        if (!table)
            continue;
        if (insideTable(*table))
            note(RtfUnits::nestedTablesText());
        if (hasJoinedCells(*table))
            note(QStringLiteral("joined table cells (their text is kept)"));
    }
    return lost;
}
