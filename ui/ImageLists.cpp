#include "ImageLists.h"

#include <QString>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initResourcesOnce() {
    Q_INIT_RESOURCE(resources);
}

void ensureResourcesLoaded() {
    static const bool loaded = (initResourcesOnce(), true);
    Q_UNUSED(loaded);
}

namespace {

template <typename PathOf> QList<QPixmap> loadPictures(int count, PathOf pathOf) {
    ensureResourcesLoaded();
    QList<QPixmap> pictures;
    pictures.reserve(count);
    for (int i = 0; i < count; ++i)
        pictures.append(QPixmap(pathOf(i)));
    return pictures;
}

} // namespace

const QList<QPixmap> &ImageList1() {
    static const QList<QPixmap> pictures = loadPictures(65, [](int position) {
        return QStringLiteral(":/buttons/%1.png").arg(position, 2, 10, QChar('0'));
    });
    return pictures;
}

const QList<QPixmap> &Ribbons() {
    static const QList<QPixmap> pictures = loadPictures(
        8, [](int index) { return QStringLiteral(":/ribbons/%1.png").arg(index + 1); });
    return pictures;
}

QPixmap imageListPicture(int position) {
    const QList<QPixmap> &pictures = ImageList1();
    return position >= 0 && position < pictures.size() ? pictures.at(position) : QPixmap();
}
