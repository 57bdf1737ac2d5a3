// Speed and memory of the photo album on the benchmark installation, whose users have 500 photos
// each, taken in turn from JPEG files of 12 and 24 megapixels; and on albums of one large
// picture: a 12-megapixel phone photo (HEIC) beside libheif's own heif-convert, and a PNG of
// 14,000 x 14,000 pixels.
#include "BenchMain.h"

#include "photos/PhotoAlbum.h"
#include "photos/PictureView.h"
#include "store/DataMod.h"
#include "ui/Msg.h"
#include "ui/OpenPictureDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int PhotoFiles = 36;
constexpr int TwelveMegapixelFiles = 24;

std::unique_ptr<TPhotoAlbumForm> openAlbum(TDataModule1 &data, OpenPictureDialog &dialog) {
    auto window = std::make_unique<TPhotoAlbumForm>(data, dialog);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// The data module on a user in the middle of the installation, on the user's first photo.
struct AlbumBench {
    AlbumBench() : data(benchInstallationFolder()) {
        setMsgResponder([](const QString &, quint16) { return int(MsgResult::No); });
        data.DataModule1Create();
        data.UserTable->moveToRecord(data.UserTable->recordCount() / 2);
        data.PhotoTable->first();
    }

    std::unique_ptr<TPhotoAlbumForm> open() { return openAlbum(data, dialog); }

    TDataModule1 data;
    OpenPictureDialog dialog;
};

bool twelveMegapixelsAt(int recordNumber) {
    return (recordNumber - 1) % PhotoFiles < TwelveMegapixelFiles;
}

// A figure of this process's memory from /proc in megabytes: VmRSS (resident now) or VmHWM
// (the peak resident since the start or since resetPeakMemory).
double memoryMegabytes(const QByteArray &figure = "VmRSS:") {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(figure))
            return line.mid(figure.size()).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The peak starts again from what is resident now (Linux: 5 written to clear_refs).
void resetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The shell command that writes a large picture row by row (%1: the file): a PNG of
// 14,000 x 14,000 pixels, or a JPEG of 37 megapixels stored on its side.
QString writtenByNetpbm(const QString &name) {
    if (name.endsWith(QLatin1String(".png")))
        return QStringLiteral("pamgradient red blue lime white 14000 14000 | pnmtopng > '%1'");
    return QStringLiteral("pamgradient red blue lime white 7200 5200 | pnmtojpeg > '%1' && "
                          "exiv2 -M 'set Exif.Image.Orientation Short 6' '%1'");
}

// The large pictures, made once beside the benchmark installation by real programs:
// ImageMagick encodes a painted 12-megapixel photo as HEIC, netpbm writes the others.
QString largePicture(const QString &name) {
    const QDir folder(QDir::temp().filePath(QStringLiteral("haltrin-bench-pictures")));
    const QString path = folder.filePath(name);
    if (QFileInfo::exists(path))
        return path;
    folder.mkpath(QStringLiteral("."));
    const QString made = path + QStringLiteral(".part");
    if (name.endsWith(QLatin1String(".heic"))) {
        QImage photo(4032, 3024, QImage::Format_RGB32);
        QLinearGradient sky(0, 0, 0, photo.height());
        sky.setColorAt(0, QColor(120, 170, 230));
        sky.setColorAt(1, QColor(90, 120, 60));
        QPainter(&photo).fillRect(photo.rect(), sky);
        QRandomGenerator random(7);
        for (int y = 0; y < photo.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                row[x] += 0x010101 * random.bounded(16);
        }
        const QString png = folder.filePath(QStringLiteral("photo.png"));
        photo.save(png);
        QProcess::execute(QStringLiteral("convert"), {png, QStringLiteral("heic:") + made});
        QFile::remove(png);
    } else {
        QProcess::execute(QStringLiteral("sh"),
                          {QStringLiteral("-c"), writtenByNetpbm(name).arg(made)});
    }
    QFile::rename(made, path);
    return path;
}

// An album of its own: one user whose one photo is the given picture file.
struct OnePictureAlbum {
    explicit OnePictureAlbum(const QString &picture) : data(folder.path()) {
        setMsgResponder([](const QString &, quint16) { return int(MsgResult::Ok); });
        data.DataModule1Create();
        add(data.UserTable, {{"User", QStringLiteral("Anna")}});
        add(data.PhotoTable, {{"UserNum", data.UserTable->asInt("UserNum")}, {"Photo", picture}});
        data.PhotoTable->first();
    }

    static void add(Table *table, const QVariantMap &fields) {
        table->insert();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            table->setValue(it.key(), it.value());
        table->post();
    }

    std::unique_ptr<TPhotoAlbumForm> open() { return openAlbum(data, dialog); }

    QTemporaryDir folder;
    TDataModule1 data;
    OpenPictureDialog dialog;
};

// Opening the album on a 12-megapixel phone photo, shown fitted; the peak memory is the
// process's while it opens.
void BM_OpenAlbumOn12MegapixelHeic(benchmark::State &state) {
    OnePictureAlbum album(largePicture(QStringLiteral("phone-12mp.heic")));
    resetPeakMemory();
    for (auto _ : state) {
        std::unique_ptr<TPhotoAlbumForm> window = album.open();
        if (!window->findChild<PictureView *>(QStringLiteral("fcImager1"))->hasPicture())
            state.SkipWithError("the photo was not shown");
    }
    state.counters["peak_MB"] = memoryMegabytes("VmHWM:");
}
BENCHMARK(BM_OpenAlbumOn12MegapixelHeic)->Unit(benchmark::kMillisecond)->UseRealTime();

// libheif's own program decoding the same photo into a JPEG file: the time to stay within twice.
void BM_HeifConvert12MegapixelHeic(benchmark::State &state) {
    const QString photo = largePicture(QStringLiteral("phone-12mp.heic"));
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("photo.jpg"));
    for (auto _ : state) {
        QProcess convert;
        convert.start(QStringLiteral("heif-convert"), {photo, out});
        if (!convert.waitForFinished(60000) || convert.exitCode() != 0)
            state.SkipWithError("heif-convert failed");
    }
}
BENCHMARK(BM_HeifConvert12MegapixelHeic)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opens an album on one large picture and asks for Zoom, each time; the peak memory is the
// process's from the first opening to the last answer.
void openAndZoom(benchmark::State &state, const QString &picture, bool zooms) {
    OnePictureAlbum album(largePicture(picture));
    resetPeakMemory();
    for (auto _ : state) {
        std::unique_ptr<TPhotoAlbumForm> window = album.open();
        window->ZoomBtnClick();
        QCoreApplication::processEvents();
        if (window->actualSize() != zooms)
            state.SkipWithError(zooms ? "the photo was not zoomed" : "the picture was zoomed");
    }
    state.counters["peak_MB"] = memoryMegabytes("VmHWM:");
}

// A PNG of 14,000 x 14,000 pixels (0.7 MB): opened fitted, and Zoom refused with its size.
void BM_ZoomOnHugePng(benchmark::State &state) {
    openAndZoom(state, QStringLiteral("huge-14000.png"), false);
}
BENCHMARK(BM_ZoomOnHugePng)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening the album on a user with 500 photos: counting them, the window and the first photo
// (a 12-megapixel JPEG) drawn fitted.
void BM_OpenAlbum(benchmark::State &state) {
    AlbumBench bench;
    for (auto _ : state) {
        std::unique_ptr<TPhotoAlbumForm> window = bench.open();
        benchmark::DoNotOptimize(window->PhotoCount);
    }
}
BENCHMARK(BM_OpenAlbum)->Unit(benchmark::kMillisecond);

// Next in fit mode, each time onto a 12-megapixel JPEG.
void BM_NextTo12MegapixelPhoto(benchmark::State &state) {
    AlbumBench bench;
    std::unique_ptr<TPhotoAlbumForm> window = bench.open();
    Table *photos = bench.data.PhotoTable;
    for (auto _ : state) {
        state.PauseTiming();
        int before = photos->recordNumber();
        do
            before = before % (photos->recordCount() - 1) + 1;
        while (!twelveMegapixelsAt(before + 1));
        photos->moveToRecord(before);
        window->PhotoNumber = before;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->PrevBtnClick(1);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_NextTo12MegapixelPhoto)->Unit(benchmark::kMillisecond);

// Stepping through 200 photos of 12 and 24 megapixels, zooming every tenth to full size; the
// resident memory afterwards is the figure to watch.
void BM_MemoryAfter200LargePhotos(benchmark::State &state) {
    AlbumBench bench;
    std::unique_ptr<TPhotoAlbumForm> window = bench.open();
    for (auto _ : state) {
        for (int step = 1; step <= 200; ++step) {
            window->PrevBtnClick(1);
            if (step % 10 == 0)
                window->ZoomBtnClick();
            QCoreApplication::processEvents();
        }
    }
    state.counters["resident_MB"] = memoryMegabytes();
}
BENCHMARK(BM_MemoryAfter200LargePhotos)->Unit(benchmark::kMillisecond)->Iterations(1);

// The largest photo the album zooms, 37 megapixels, stored on its side: Zoom decodes it whole
// and turns it upright.
void BM_ZoomOnLargestPhotoOnItsSide(benchmark::State &state) {
    openAndZoom(state, QStringLiteral("largest-37mp.jpg"), true);
}
BENCHMARK(BM_ZoomOnLargestPhotoOnItsSide)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    return runWindowBenchmarks<QApplication>(argc, argv);
}
