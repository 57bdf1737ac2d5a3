#pragma once

#include <QFont>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <deque>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// A text of a band, placed in inches from the band's top left corner. A text wider than its
// place wraps onto further lines, and the band grows with it.
struct BandText {
    QString name;
    QRectF place;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString text;
};

// One band of a report: texts, lines along its top or bottom edge (in pixels of 1/96 inch),
// and at most one rich text that fills the band's width, grows with its content and continues
// on the following pages. A band with a rich text keeps its height as space above the text on every
// page.
class Band {
public:
    explicit Band(qreal heightInches = 0) : heightInches_(heightInches) {}

    BandText &addText(const QString &name, const QRectF &placeInches, const QFont &font,
                      Qt::Alignment alignment = Qt::AlignLeft);
    // The text of that name; throws std::out_of_range, naming it, when none was added.
    BandText &text(const QString &name);
    const std::deque<BandText> &texts() const { return texts_; }

    void setHeight(qreal inches) { heightInches_ = inches; }
    qreal height() const { return heightInches_; }
    void setLineAbove(int pixels) { lineAbove_ = pixels; }
    void setLineBelow(int pixels) { lineBelow_ = pixels; }
    int lineAbove() const { return lineAbove_; }
    int lineBelow() const { return lineBelow_; }
    void setRichText(const QTextDocument *document) { richText_ = document; }
    const QTextDocument *richText() const { return richText_; }

    // A band without texts, lines or rich text is left out of the report.
    bool used() const;

    // Fills in the texts just before the band prints, for the data row at hand (-1 outside
    // the rows); returning false leaves the band out this time.
    std::function<bool(int row)> beforePrint;

private:
    qreal heightInches_;
    std::deque<BandText> texts_; // a deque keeps references to its texts valid
    int lineAbove_ = 0;
    int lineBelow_ = 0;
    const QTextDocument *richText_ = nullptr;
};

// A report of bands printed down the pages: the page header on top of every page, a detail
// band for each data row, a child band after each detail band that decides for itself whether
// it prints, and a summary after the last row. A band that does not fit on the rest of a page
// goes to the next one; a rich text band is split between lines and continues there.
class BandReport {
public:
    // Told as each page begins, with its number; false cancels the job.
    using Progress = std::function<bool(int page)>;

    Band pageHeader, detail, child, summary;

    void setMargins(const QMarginsF &inches) { marginsInches_ = inches; }
    QMarginsF margins() const { return marginsInches_; }
    void setRowCount(int rows) { rowCount_ = rows; }
    int rowCount() const { return rowCount_; }

    // Draws the whole report with a painter already open on the device, whose coordinates
    // cover the whole sheet. Returns false when the progress callback cancelled the job.
    bool render(QPainter &painter, QPagedPaintDevice &device, const Progress &progress) const;

private:
    QMarginsF marginsInches_{0.25, 0.5, 0.25, 0.5};
    int rowCount_ = 0;
};
