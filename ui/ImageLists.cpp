#include "ImageLists.h"

#include <QImage>
#include <QString>
#include <map>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initResourcesOnce() {
    Q_INIT_RESOURCE(resources);
}

void ensureResourcesLoaded() {
    static const bool loaded = (initResourcesOnce(), true);
    Q_UNUSED(loaded);
}

namespace {

// The scale of the finer drawing the artwork generator makes beside each picture.
constexpr qreal DrawnFine = 2;

QImage fineDrawing(const QString &name) {
    QImage drawn(QStringLiteral(":/%1@2x.png").arg(name));
    drawn.setDevicePixelRatio(DrawnFine);
    return drawn;
}

// Smooth scaling from the finer drawing: at 1.5 the picture is made smaller, which keeps it sharp.
QImage fittedTo(const QImage &drawn, qreal ratio) {
    const QSize pixels = (drawn.deviceIndependentSize() * ratio).toSize();
    QImage fitted = drawn.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    return fitted;
}

template <typename NameOf> QList<QPixmap> loadPictures(int count, qreal ratio, NameOf nameOf) {
    QList<QPixmap> pictures;
    pictures.reserve(count);
    for (int i = 0; i < count; ++i)
        pictures.append(resourcePicture(nameOf(i), ratio));
    return pictures;
}

// One list per device pixel ratio in use, loaded when first asked for. A std::map keeps the
// references handed out valid while other ratios are added.
template <typename NameOf>
const QList<QPixmap> &picturesAt(std::map<qreal, QList<QPixmap>> &lists, int count, qreal ratio,
                                 NameOf nameOf) {
    auto found = lists.find(ratio);
    if (found == lists.end())
        found = lists.emplace(ratio, loadPictures(count, ratio, nameOf)).first;
    return found->second;
}

} // namespace

QPixmap resourcePicture(const QString &name, qreal ratio) {
    ensureResourcesLoaded();
    if (ratio <= 1)
        return QPixmap(QStringLiteral(":/%1.png").arg(name));
    const QImage drawn = fineDrawing(name);
    if (drawn.isNull() || qFuzzyCompare(ratio, DrawnFine))
        return QPixmap::fromImage(drawn);
    return QPixmap::fromImage(fittedTo(drawn, ratio));
}

const QList<QPixmap> &ImageList1(qreal ratio) {
    static std::map<qreal, QList<QPixmap>> lists;
    return picturesAt(lists, 65, ratio, [](int position) {
        return QStringLiteral("buttons/%1").arg(position, 2, 10, QChar('0'));
    });
}

const QList<QPixmap> &Ribbons(qreal ratio) {
    static std::map<qreal, QList<QPixmap>> lists;
    return picturesAt(lists, 8, ratio,
                      [](int index) { return QStringLiteral("ribbons/%1").arg(index + 1); });
}

QPixmap imageListPicture(int position, qreal ratio) {
    const QList<QPixmap> &pictures = ImageList1(ratio);
    return position >= 0 && position < pictures.size() ? pictures.at(position) : QPixmap();
}
