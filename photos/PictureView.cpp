/*
 * Paints one picture centred in the widget on a light page colour, or a red heading over grey
 * wrapped text in its place, and reports left clicks. setPicture and showNotice replace each
 * other: a new picture drops the notice, and a notice first clears the picture. The drawn
 * rectangle comes from the picture's own size, not the decoded image's, so an image decoded
 * smaller is stretched onto it.
 */
#include "photos/PictureView.h"

#include "photos/PictureFile.h"
#include "ui/Fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>

namespace {

const QColor PageColour(247, 245, 240);
constexpr int NoticeMargin = 12;

} // namespace

// The view paints every pixel itself, so Qt's back buffer needs no clearing first and the
// picture never flickers while it changes.
PictureView::PictureView(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Clearing the heading means paintEvent draws this picture and no notice.
void PictureView::setPicture(const QImage &image, const QSize &ownSize) {
    image_ = image;
    ownSize_ = ownSize;
    heading_.clear();
    detail_.clear();
    update();
}

void PictureView::clearPicture() {
    setPicture(QImage(), QSize());
}

// clearPicture's update() only schedules a paint, so the heading and detail set after it are still
// drawn.
void PictureView::showNotice(const QString &heading, const QString &detail) {
    clearPicture();
    heading_ = heading;
    detail_ = detail;
}

// The own size is fitted into the widget: a 4000×3000 picture in an 800×600 view fills 800×600,
// whatever size it was decoded at.
QRect PictureView::pictureRect() const {
    QRect place(QPoint(), sizeInside(ownSize_, size()));
    place.moveCenter(rect().center());
    return place;
}

void PictureView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), PageColour);
    if (hasPicture()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureRect(), image_);
    } else if (!heading_.isEmpty()) {
        paintNotice(painter);
    }
}

void PictureView::paintNotice(QPainter &painter) {
    const QRect area = rect().adjusted(NoticeMargin, NoticeMargin, -NoticeMargin, -NoticeMargin);
    // A 40-pixel band ending at the middle holds the heading; the detail starts 8 pixels below it
    // and runs to the margin.
    const QRect middle(area.left(), area.center().y() - 40, area.width(), 40);
    painter.setPen(Qt::red);
    painter.setFont(layoutFont(QStringLiteral("Arial"), 16));
    painter.drawText(middle, Qt::AlignHCenter | Qt::AlignBottom, heading_);
    painter.setPen(Qt::darkGray);
    painter.setFont(layoutFont(QStringLiteral("Arial"), 9, false));
    const QRect below(area.left(), middle.bottom() + 8, area.width(),
                      area.bottom() - middle.bottom());
    // Lines break between words; a path too long for a line breaks where it must.
    QTextOption wrapping(Qt::AlignHCenter | Qt::AlignTop);
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(QRectF(below), detail_, wrapping);
}

void PictureView::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}
