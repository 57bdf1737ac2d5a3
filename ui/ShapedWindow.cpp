#include "ShapedWindow.h"

#include "ImageLists.h"

#include <QBitmap>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {

const char *const BackgroundName = "FormPicture";
const char *const DraggerName = "FormDragger";

// Moves a window with the mouse when a press reaches the window itself, that is, when it falls on
// its body and not on a control.
class WindowDragger : public QObject {
public:
    explicit WindowDragger(QWidget *window) : QObject(window), window(window) {
        setObjectName(DraggerName);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != window)
            return false;
        if (event->type() == QEvent::MouseButtonPress)
            return startDrag(static_cast<QMouseEvent *>(event));
        if (event->type() == QEvent::MouseMove && dragging)
            return follow(static_cast<QMouseEvent *>(event));
        if (event->type() == QEvent::MouseButtonRelease)
            dragging = false;
        return false;
    }

private:
    bool startDrag(QMouseEvent *event) {
        if (event->button() != Qt::LeftButton)
            return false;
        dragging = true;
        grabOffset = event->globalPosition().toPoint() - window->pos();
        return true;
    }

    bool follow(QMouseEvent *event) {
        window->move(event->globalPosition().toPoint() - grabOffset);
        return true;
    }

    QWidget *window;
    bool dragging = false;
    QPoint grabOffset;
};

QBitmap outlineOf(const QPixmap &picture) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const bool useAlpha = picture.hasAlphaChannel();
    const QRgb transparentColour = image.pixel(0, image.height() - 1) & RGB_MASK;
    QImage shape(image.size(), QImage::Format_MonoLSB);
    shape.setColorTable({QColor(Qt::color0).rgba(), QColor(Qt::color1).rgba()});
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const bool inside =
                useAlpha ? qAlpha(row[x]) != 0 : (row[x] & RGB_MASK) != transparentColour;
            shape.setPixel(x, y, inside ? 1 : 0);
        }
    }
    return QBitmap::fromImage(shape);
}

QLabel *backgroundOf(QWidget *window) {
    auto *background = window->findChild<QLabel *>(BackgroundName, Qt::FindDirectChildrenOnly);
    if (!background) {
        background = new QLabel(window);
        background->setObjectName(BackgroundName);
    }
    return background;
}

} // namespace

bool LoadFormPicture(const QPixmap &picture, QWidget *window) {
    if (picture.isNull() || !window)
        return false;
    window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint);
    window->setFixedSize(picture.size());
    QLabel *background = backgroundOf(window);
    background->setPixmap(picture);
    background->setGeometry(QRect(QPoint(0, 0), picture.size()));
    background->lower();
    window->setMask(outlineOf(picture));
    if (!window->findChild<QObject *>(DraggerName, Qt::FindDirectChildrenOnly))
        new WindowDragger(window);
    return true;
}

bool LoadFormPicture(const QString &resourceName, QWidget *window) {
    ensureResourcesLoaded();
    return LoadFormPicture(QPixmap(QStringLiteral(":/%1.png").arg(resourceName)), window);
}
