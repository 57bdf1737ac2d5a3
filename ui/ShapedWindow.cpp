#include "ShapedWindow.h"

#include "ImageLists.h"

#include <QBitmap>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

namespace {

const char *const BackgroundName = "FormPicture";
const char *const DraggerName = "FormDragger";
const char *const OutlineName = "FormOutline";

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

bool hasPartialAlpha(const QImage &image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0 && qAlpha(row[x]) != 255)
                return true;
    }
    return false;
}

// A pixel at least half opaque is inside the window and shown opaque, one below half outside: a
// picture scaled to a screen's ratio keeps a clean edge. A picture already hard is kept as it
// is, without a copy: the window pictures are large at 2x.
QPixmap hardened(const QPixmap &picture) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!picture.hasAlphaChannel() || !hasPartialAlpha(image))
        return picture;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qAlpha(row[x]) >= 128 ? (row[x] | 0xff000000u) : 0u;
    }
    return QPixmap::fromImage(std::move(image));
}

// The picture's outline, one bit per pixel of the picture.
QRegion outlineOf(const QImage &image) {
    const bool useAlpha = image.hasAlphaChannel();
    // Premultiplied as pixmaps hold it, so that a window picture is not copied; an opaque
    // pixel's colour is the same in both forms.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb transparentColour = pixels.pixel(0, pixels.height() - 1) & RGB_MASK;
    QImage shape(pixels.size(), QImage::Format_MonoLSB);
    shape.setColorTable({QColor(Qt::color0).rgba(), QColor(Qt::color1).rgba()});
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const bool inside =
                useAlpha ? qAlpha(row[x]) != 0 : (row[x] & RGB_MASK) != transparentColour;
            shape.setPixel(x, y, inside ? 1 : 0);
        }
    }
    return QRegion(QBitmap::fromImage(shape));
}

// Qt takes a window's outline in its own units and multiplies it up for a screen of higher
// density, which steps the edge. This gives the window system the outline of the picture at the
// screen's own pixels instead, each time the window gets its native window.
class DeviceOutline : public QObject {
public:
    explicit DeviceOutline(QWidget *window) : QObject(window), window(window) {
        setObjectName(OutlineName);
        window->installEventFilter(this);
    }

    void setOutline(const QRegion &devicePixels) {
        outline = devicePixels;
        apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == window && event->type() == QEvent::Show)
            apply();
        return false;
    }

private:
    void apply() const {
        QWindow *handle = window->windowHandle();
        if (!outline.isEmpty() && handle && handle->handle())
            handle->handle()->setMask(outline);
    }

    QWidget *window;
    QRegion outline;
};

DeviceOutline *deviceOutlineOf(QWidget *window) {
    auto *outline = window->findChild<DeviceOutline *>(OutlineName, Qt::FindDirectChildrenOnly);
    return outline ? outline : new DeviceOutline(window);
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
    const QPixmap shown = hardened(picture);
    const QImage image = shown.toImage();
    const QSize size = picture.deviceIndependentSize().toSize();
    window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint);
    window->setFixedSize(size);
    QLabel *background = backgroundOf(window);
    background->setPixmap(shown);
    background->setGeometry(QRect(QPoint(0, 0), size));
    background->lower();
    window->setMask(outlineOf(image.scaled(size)));
    const bool atScreenPixels =
        qFuzzyCompare(picture.devicePixelRatio(), window->devicePixelRatioF());
    deviceOutlineOf(window)->setOutline(atScreenPixels ? outlineOf(image) : QRegion());
    if (!window->findChild<QObject *>(DraggerName, Qt::FindDirectChildrenOnly))
        new WindowDragger(window);
    return true;
}

bool LoadFormPicture(const QString &resourceName, QWidget *window) {
    return LoadFormPicture(resourcePicture(resourceName, window->devicePixelRatioF()), window);
}
