// Reading picture files, checked pixel by pixel against ImageMagick's own decode of the same
// file. CTest runs this binary under valgrind's memcheck, so that a decoder handing out memory
// it never wrote fails the run; it links the picture-file library alone to stay quick there.
#include "photos/PictureFile.h"
#include "photos/PngRows.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs a program; its standard output, or a failed test with its message.
QByteArray run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s %s: %s", qPrintable(program), qPrintable(arguments.join(' ')),
                 process.readAllStandardError().constData());
        return {};
    }
    return process.readAllStandardOutput();
}

// Made by ImageMagick's convert from the given arguments; a last argument ending in a colon
// names the coder to write with.
QString makePicture(const QTemporaryDir &dir, const QString &name, QStringList arguments) {
    const QString path = dir.filePath(name);
    if (arguments.last().endsWith(QLatin1Char(':')))
        arguments.last() += path;
    else
        arguments << path;
    run(QStringLiteral("convert"), arguments);
    return path;
}

// ImageMagick's decode of the file as 8-bit RGBA rows, opaque where the picture has no alpha,
// after the given operations.
QImage decodedByImageMagick(const QString &path, const QSize &size,
                            const QStringList &operations = {}) {
    const QByteArray rgba =
        run(QStringLiteral("convert"),
            QStringList{path} + operations + QStringList{"-alpha", "set", "-depth", "8", "rgba:-"});
    if (rgba.size() != qsizetype(size.width()) * size.height() * 4)
        return {};
    return QImage(reinterpret_cast<const uchar *>(rgba.constData()), size.width(), size.height(),
                  size.width() * 4, QImage::Format_RGBA8888)
        .copy();
}

// How far one decode is from another as it is drawn (premultiplied, so that the colour of a
// pixel counts as much as it shows): the largest difference of an alpha and of a colour channel,
// and the mean difference of the colour channels.
struct Difference {
    int alpha = 0;
    int colour = 0;
    double meanColour = 0;
};

Difference differenceOf(const QImage &ours, const QImage &theirs) {
    const QImage a = ours.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const QImage b = theirs.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    Difference difference;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *first = a.constScanLine(y);
        const uchar *second = b.constScanLine(y);
        for (int x = 0; x < a.width() * 4; ++x) {
            const int channel = std::abs(first[x] - second[x]);
            if (x % 4 == 3) {
                difference.alpha = std::max(difference.alpha, channel);
                continue;
            }
            difference.colour = std::max(difference.colour, channel);
            sum += channel;
        }
    }
    difference.meanColour = double(sum) / (3.0 * a.width() * a.height());
    return difference;
}

} // namespace

class PictureFilesTests : public QObject {
    Q_OBJECT

private slots:
    void decodedAsImageMagickDecodes_data();
    void decodedAsImageMagickDecodes();
    void pngRowsAverageAsImageMagickScales_data();
    void pngRowsAverageAsImageMagickScales();
    void interlacedPngIsNotReadByRows();
};

const QStringList gradient = {"-size", "64x48", "gradient:red-blue"};
const QStringList shapes = {"-size", "64x48", "xc:lime",          "-fill",
                            "blue",  "-draw", "circle 32,24 32,4"};
const QStringList seeThrough =
    shapes + QStringList{"-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel"};

void PictureFilesTests::decodedAsImageMagickDecodes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("made"); // convert's arguments before the file
    // Lossy pictures: libheif and ImageMagick turn YCbCr into RGB each their own way, so only
    // the mean colour is close; every other picture is the same to rounding.
    QTest::addColumn<bool>("lossy");

    QTest::newRow("heic gradient") << "photo.heic" << gradient << true;
    QTest::newRow("heic shapes") << "photo.heic" << shapes << true;
    QTest::newRow("avif gradient") << "photo.avif" << gradient << true;
    QTest::newRow("targa made true colour")
        << "horse.tga" << QStringList(gradient) + QStringList{"-type", "TrueColor"} << false;
    QTest::newRow("targa see-through") << "horse.tga" << seeThrough << false;
    QTest::newRow("pcx") << "horse.pcx" << shapes << false;
    QTest::newRow("sgi gradient") << "horse.sgi" << gradient << false;
    QTest::newRow("palette png") << "horse.png"
                                 << QStringList(shapes) + QStringList{"-type", "Palette"} << false;
    QTest::newRow("palette png see-through")
        << "horse.png" << QStringList(shapes) + QStringList{"-transparent", "lime", "PNG8:"}
        << false;
}

void PictureFilesTests::decodedAsImageMagickDecodes() {
    QFETCH(QString, name);
    QFETCH(QStringList, made);
    QFETCH(bool, lossy);
    QTemporaryDir dir;
    const QString path = makePicture(dir, name, made);
    QVERIFY(QFileInfo::exists(path));

    const PictureFile file(path);
    const QImage ours = file.read();
    QCOMPARE(ours.size(), QSize(64, 48));
    const QImage theirs = decodedByImageMagick(path, ours.size());
    QVERIFY(!theirs.isNull());
    const Difference difference = differenceOf(ours, theirs);
    QCOMPARE(difference.alpha, 0);
    if (lossy)
        QVERIFY2(difference.meanColour < 2, qPrintable(QString::number(difference.meanColour)));
    else
        QVERIFY2(difference.colour <= 1, qPrintable(QString::number(difference.colour)));
    // Read again, the picture is the same.
    QCOMPARE(file.read(), ours);
}

void PictureFilesTests::pngRowsAverageAsImageMagickScales_data() {
    QTest::addColumn<QStringList>("made");
    QTest::newRow("palette") << shapes + QStringList{"-type", "Palette", "PNG8:"};
    QTest::newRow("palette see-through") << shapes + QStringList{"-transparent", "lime", "PNG8:"};
    QTest::newRow("grey") << shapes + QStringList{"-colorspace", "Gray", "-depth", "8"};
    QTest::newRow("grey of 16 bits") << shapes + QStringList{"-colorspace", "Gray", "-depth", "16"};
    QTest::newRow("colour of 16 bits") << gradient + QStringList{"-depth", "16"};
    QTest::newRow("see-through") << seeThrough;
    QTest::newRow("grey see-through") << seeThrough + QStringList{"-colorspace", "Gray"};
}

QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Read row by row and halved, every kind of PNG comes out as ImageMagick's box scaling makes it.
void PictureFilesTests::pngRowsAverageAsImageMagickScales() {
    QFETCH(QStringList, made);
    QTemporaryDir dir;
    const QString path = makePicture(dir, QStringLiteral("rows.png"), made);
    const QByteArray bytes = contentsOf(path);
    const PngRows::Header header = PngRows::header(bytes);
    QCOMPARE(header.size, QSize(64, 48));
    QVERIFY(!header.interlaced);
    const QImage ours = PngRows::readScaled(bytes, QSize(32, 24));
    const QImage theirs = decodedByImageMagick(path, QSize(32, 24), {"-scale", "32x24"});
    QVERIFY(!theirs.isNull());
    const Difference difference = differenceOf(ours, theirs);
    QVERIFY2(difference.alpha <= 1, qPrintable(QString::number(difference.alpha)));
    QVERIFY2(difference.colour <= 2, qPrintable(QString::number(difference.colour)));
}

// An interlaced PNG comes in passes: it is never read row by row.
void PictureFilesTests::interlacedPngIsNotReadByRows() {
    QTemporaryDir dir;
    const QByteArray bytes = contentsOf(makePicture(dir, QStringLiteral("passes.png"),
                                                    gradient + QStringList{"-interlace", "PNG"}));
    QVERIFY(PngRows::header(bytes).interlaced);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, PngRows::readScaled(bytes, QSize(32, 24)));
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    PictureFilesTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "picture_files_tests.moc"
