#include "reports/engine/BandReport.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Lines are measured in pixels of a 96 dpi screen, as the layouts were drawn.
constexpr qreal ScreenDpi = 96;
constexpr int TextFlags = Qt::TextWordWrap;

// The fonts printed text falls back on for the characters its own font lacks: Chinese, Japanese
// and Korean in a font that maps each character to a glyph of its own (in Noto Sans CJK a
// radical shares its glyph with an ideograph, and Qt names the PDF's character by the lower
// code, so a search for 文 fails), and emoji in outline (Qt's PDF writer embeds a colour emoji
// font, but its glyphs are pictures that draw nothing there).
const QStringList PrintFallbackFamilies{QStringLiteral("Droid Sans Fallback"),
                                        QStringLiteral("Symbola")};

// The family the font is drawn in (what a missing family such as Arial or Times New Roman is
// matched with), then the print fallbacks.
QFont printFont(QFont font) {
    font.setFamilies(QStringList{QFontInfo(font).family()} + PrintFallbackFamilies);
    return font;
}

// Gives every font of the document the print fallbacks.
void addPrintFallbacks(QTextDocument &document) {
    document.setDefaultFont(printFont(document.defaultFont()));
    struct Run {
        int start, end;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::FontFamilies) &&
                !format.hasProperty(QTextFormat::FontFamily))
                continue;
            const QStringList families = printFont(format.font()).families();
            format.clearProperty(QTextFormat::FontFamily);
            format.setFontFamilies(families);
            runs.push_back({fragment.position(), fragment.position() + fragment.length(), format});
        }
    QTextCursor cursor(&document);
    for (const Run &run : runs) {
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
}

// The top and bottom of a line of laid-out text, in the document's coordinates.
struct LineSpan {
    qreal top, bottom;
};

std::vector<LineSpan> lineSpans(const QTextDocument &document) {
    std::vector<LineSpan> spans;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        const qreal blockTop = layout->blockBoundingRect(block).top() - lines->boundingRect().top();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            spans.push_back({blockTop + line.y(), blockTop + line.y() + line.height()});
        }
    }
    return spans;
}

// Where a slice of text that begins at top and may reach down to limit should end: at limit,
// or higher up so that no line is cut through. A line taller than the whole slice is cut.
qreal cutBetweenLines(const std::vector<LineSpan> &spans, qreal top, qreal limit) {
    qreal cut = limit;
    for (bool moved = true; moved;) {
        moved = false;
        for (const LineSpan &span : spans)
            if (span.top < cut && span.bottom > cut && span.top > top) {
                cut = span.top;
                moved = true;
            }
    }
    return cut;
}

// Draws the bands of one report down the pages of a device, keeping the place on the page.
class Pager {
public:
    Pager(const BandReport &report, QPainter &painter, QPagedPaintDevice &device,
          const BandReport::Progress &progress)
        : report_(report), painter_(painter), device_(device), progress_(progress),
          dpiX_(device.logicalDpiX()), dpiY_(device.logicalDpiY()) {
        const QMarginsF margins = report.margins();
        body_ = QRectF(margins.left() * dpiX_, margins.top() * dpiY_,
                       device.width() - (margins.left() + margins.right()) * dpiX_,
                       device.height() - (margins.top() + margins.bottom()) * dpiY_);
    }

    bool run() {
        if (!beginPage())
            return false;
        for (int row = 0; row < report_.rowCount(); ++row)
            if (!printBand(report_.detail, row) || !printBand(report_.child, row))
                return false;
        return printBand(report_.summary, -1);
    }

private:
    bool beginPage() {
        if (!progress_(++page_))
            return false;
        if (page_ > 1)
            device_.newPage();
        y_ = body_.top();
        if (report_.pageHeader.used() &&
            (!report_.pageHeader.beforePrint || report_.pageHeader.beforePrint(-1)))
            drawBand(report_.pageHeader, bandHeight(report_.pageHeader));
        bodyTop_ = y_;
        return true;
    }

    bool printBand(const Band &band, int row) {
        if (!band.used() || (band.beforePrint && !band.beforePrint(row)))
            return true;
        if (band.richText())
            return printRichText(band);
        const qreal height = bandHeight(band);
        if (y_ + height > body_.bottom() && y_ > bodyTop_ && !beginPage())
            return false;
        drawBand(band, height);
        return true;
    }

    qreal inchesX(qreal inches) const { return inches * dpiX_; }
    qreal inchesY(qreal inches) const { return inches * dpiY_; }
    qreal pixels(int screenPixels) const { return screenPixels * dpiY_ / ScreenDpi; }

    QRectF placeOf(const BandText &text) const {
        return QRectF(body_.left() + inchesX(text.place.left()), inchesY(text.place.top()),
                      inchesX(text.place.width()), inchesY(text.place.height()));
    }

    qreal textBottom(const BandText &text) const {
        const QRectF place = placeOf(text);
        const QFontMetricsF metrics(text.font, &device_);
        const QRectF needed =
            metrics.boundingRect(QRectF(place.left(), place.top(), place.width(), 1e6),
                                 int(text.alignment) | TextFlags, text.text);
        return place.top() + std::max(place.height(), needed.height());
    }

    qreal bandHeight(const Band &band) const {
        qreal height = inchesY(band.height());
        for (const BandText &text : band.texts())
            height = std::max(height, textBottom(text));
        return height;
    }

    void drawLine(qreal top, int screenPixels) {
        painter_.fillRect(QRectF(body_.left(), top, body_.width(), pixels(screenPixels)),
                          Qt::black);
    }

    void drawTexts(const Band &band) {
        painter_.setPen(Qt::black);
        for (const BandText &text : band.texts()) {
            if (text.text.isEmpty())
                continue;
            QRectF place = placeOf(text).translated(0, y_);
            place.setBottom(y_ + textBottom(text));
            painter_.setFont(text.font);
            painter_.drawText(place, int(text.alignment) | TextFlags, text.text);
        }
    }

    void drawBand(const Band &band, qreal height) {
        drawTexts(band);
        if (band.lineAbove() > 0)
            drawLine(y_, band.lineAbove());
        if (band.lineBelow() > 0)
            drawLine(y_ + height - pixels(band.lineBelow()), band.lineBelow());
        y_ += height;
    }

    // Lays the text out for this device at the band's width and prints it slice by slice,
    // each slice ending between two lines, beginning a new page for every further slice.
    bool printRichText(const Band &band) {
        std::unique_ptr<QTextDocument> document(band.richText()->clone());
        addPrintFallbacks(*document);
        document->documentLayout()->setPaintDevice(&device_);
        document->setDocumentMargin(0);
        document->setTextWidth(body_.width());
        const std::vector<LineSpan> spans = lineSpans(*document);
        const qreal height = document->size().height();
        const qreal space = inchesY(band.height());
        const qreal firstLine = spans.empty() ? 0 : spans.front().bottom;
        if (y_ > bodyTop_ && y_ + space + firstLine > body_.bottom() && !beginPage())
            return false;
        drawTexts(band);
        y_ += space;
        for (qreal top = 0;;) {
            qreal bottom = std::min(height, top + body_.bottom() - y_);
            if (bottom < height)
                bottom = cutBetweenLines(spans, top, bottom);
            drawSlice(*document, top, bottom);
            y_ += bottom - top;
            top = bottom;
            if (top >= height)
                return true;
            if (!beginPage())
                return false;
            y_ += space;
        }
    }

    // Draws the lines of the text from top to bottom. Qt's layout also draws the line above
    // its clip (clipped out of the picture, yet still in the PDF's text), so a paragraph that
    // began on an earlier page is hidden from the layout and drawn here line by line instead.
    void drawSlice(QTextDocument &document, qreal top, qreal bottom) {
        painter_.save();
        painter_.translate(body_.left(), y_ - top);
        const QRectF slice(0, top, body_.width(), bottom - top);
        painter_.setClipRect(slice);
        painter_.setPen(Qt::black);
        const std::vector<QTextBlock> goingOn = blocksGoingOn(document, top);
        for (QTextBlock block : goingOn)
            block.setVisible(false);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = slice.adjusted(0, 1, 0, -1); // a line of the next slice stays out
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter_, context);
        for (QTextBlock block : goingOn) {
            block.setVisible(true);
            drawLinesWithin(document, block, top, bottom);
        }
        painter_.restore();
    }

    // The blocks that begin above the top and go on below it.
    static std::vector<QTextBlock> blocksGoingOn(const QTextDocument &document, qreal top) {
        std::vector<QTextBlock> blocks;
        QAbstractTextDocumentLayout *layout = document.documentLayout();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QRectF rect = layout->blockBoundingRect(block);
            if (rect.top() < top && rect.bottom() > top)
                blocks.push_back(block);
        }
        return blocks;
    }

    // Draws the lines of the block that reach into the slice below its top: those that begin
    // in it, and a line too tall for any page, cut at the page's edge.
    void drawLinesWithin(const QTextDocument &document, const QTextBlock &block, qreal top,
                         qreal bottom) {
        const QTextLayout *lines = block.layout();
        const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft() -
                               lines->boundingRect().topLeft();
        const qreal onePixel = 1;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal lineTop = origin.y() + line.y();
            if (lineTop + line.height() > top + onePixel && lineTop < bottom - onePixel)
                line.draw(&painter_, origin);
        }
    }

    const BandReport &report_;
    QPainter &painter_;
    QPagedPaintDevice &device_;
    const BandReport::Progress &progress_;
    const qreal dpiX_, dpiY_;
    QRectF body_;
    qreal y_ = 0;
    qreal bodyTop_ = 0; // below the page header
    int page_ = 0;
};

} // namespace

BandText &Band::addText(const QString &name, const QRectF &placeInches, const QFont &font,
                        Qt::Alignment alignment) {
    return texts_.emplace_back(BandText{name, placeInches, printFont(font), alignment, QString()});
}

BandText &Band::text(const QString &name) {
    const auto found = std::find_if(texts_.begin(), texts_.end(),
                                    [&](const BandText &text) { return text.name == name; });
    if (found == texts_.end())
        throw std::out_of_range("the band has no text named " + name.toStdString());
    return *found;
}

bool Band::used() const {
    return !texts_.empty() || lineAbove_ > 0 || lineBelow_ > 0 || richText_;
}

bool BandReport::render(QPainter &painter, QPagedPaintDevice &device,
                        const Progress &progress) const {
    const Progress always = [](int) { return true; };
    Pager pager(*this, painter, device, progress ? progress : always);
    return pager.run();
}
