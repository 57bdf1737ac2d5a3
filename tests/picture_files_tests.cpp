// Reading picture files, checked pixel by pixel against ImageMagick's own decode of the same
// file. CTest runs this binary under valgrind's memcheck, so that a decoder handing out memory
// it never wrote fails the run; it links the picture-file library alone to stay quick there.
#include "photos/PictureFile.h"

#include <QCoreApplication>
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

// ImageMagick's decode of the file as 8-bit RGBA rows, opaque where the picture has no alpha.
QImage decodedByImageMagick(const QString &path, const QSize &size) {
    const QByteArray rgba =
        run(QStringLiteral("convert"), {path, "-alpha", "set", "-depth", "8", "rgba:-"});
    if (rgba.size() != qsizetype(size.width()) * size.height() * 4)
        return {};
    return QImage(reinterpret_cast<const uchar *>(rgba.constData()), size.width(), size.height(),
                  size.width() * 4, QImage::Format_RGBA8888)
        .copy();
}

// How far one decode is from another: the largest difference of an alpha, and of a colour
// channel (the colour of a pixel fully transparent in both does not count), and the mean
// difference of the colour channels.
struct Difference {
    int alpha = 0;
    int colour = 0;
    double meanColour = 0;
};

Difference differenceOf(const QImage &ours, const QImage &theirs) {
    Difference difference;
    qint64 sum = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const QColor a = ours.pixelColor(x, y);
            const QColor b = theirs.pixelColor(x, y);
            difference.alpha = std::max(difference.alpha, std::abs(a.alpha() - b.alpha()));
            if (a.alpha() == 0 && b.alpha() == 0)
                continue;
            for (const int channel : {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                      std::abs(a.blue() - b.blue())}) {
                difference.colour = std::max(difference.colour, channel);
                sum += channel;
            }
        }
    }
    difference.meanColour = double(sum) / (3.0 * ours.width() * ours.height());
    return difference;
}

} // namespace

class PictureFilesTests : public QObject {
    Q_OBJECT

private slots:
    void decodedAsImageMagickDecodes_data();
    void decodedAsImageMagickDecodes();
};

void PictureFilesTests::decodedAsImageMagickDecodes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("made"); // convert's arguments before the file
    // Lossy pictures: libheif and ImageMagick turn YCbCr into RGB each their own way, so only
    // the mean colour is close; every other picture is the same to rounding.
    QTest::addColumn<bool>("lossy");

    const QStringList gradient = {"-size", "64x48", "gradient:red-blue"};
    const QStringList shapes = {"-size", "64x48", "xc:lime",          "-fill",
                                "blue",  "-draw", "circle 32,24 32,4"};
    const QStringList seeThrough =
        shapes + QStringList{"-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel"};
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
    const QString path = dir.filePath(name);
    QStringList arguments = made;
    if (arguments.last().endsWith(QLatin1Char(':')))
        arguments.last() += path;
    else
        arguments << path;
    run(QStringLiteral("convert"), arguments);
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

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    PictureFilesTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "picture_files_tests.moc"
