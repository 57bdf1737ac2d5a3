// Speed and memory of the photo album on the benchmark installation, whose users have 500 photos
// each, taken in turn from JPEG files of 12 and 24 megapixels.
#include "BenchMain.h"

#include "photos/PhotoAlbum.h"
#include "store/DataMod.h"
#include "ui/Msg.h"
#include "ui/OpenPictureDialog.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int PhotoFiles = 36;
constexpr int TwelveMegapixelFiles = 24;

// The data module on a user in the middle of the installation, on the user's first photo.
struct AlbumBench {
    AlbumBench() : data(benchInstallationFolder()) {
        setMsgResponder([](const QString &, quint16) { return int(MsgResult::No); });
        data.DataModule1Create();
        data.UserTable->moveToRecord(data.UserTable->recordCount() / 2);
        data.PhotoTable->first();
    }

    std::unique_ptr<TPhotoAlbumForm> open() {
        auto window = std::make_unique<TPhotoAlbumForm>(data, dialog);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    TDataModule1 data;
    OpenPictureDialog dialog;
};

bool twelveMegapixelsAt(int recordNumber) {
    return (recordNumber - 1) % PhotoFiles < TwelveMegapixelFiles;
}

// Resident memory of this process in megabytes.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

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
    state.counters["resident_MB"] = residentMegabytes();
}
BENCHMARK(BM_MemoryAfter200LargePhotos)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) {
    return runWindowBenchmarks<QApplication>(argc, argv);
}
