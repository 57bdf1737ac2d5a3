// The photo album: its enabling rules, the picture files of every format it takes (made by
// ImageMagick's own convert at run time), and the album window driven as a rider would.
#include "AppTestKit.h"
#include "StoreFixture.h"
#include "ui/Msg.h"

#include "app/HaltrinApplication.h"
#include "photos/AlbumRules.h"
#include "photos/PhotoAlbum.h"
#include "photos/PictureFile.h"
#include "photos/PictureView.h"
#include "ui/DecoratedLabel.h"
#include "ui/OpenPictureDialog.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <sys/stat.h>

using State = Table::State;

namespace {

// Runs ImageMagick's convert; the test fails with its message when it cannot.
bool convert(const QStringList &arguments) {
    QProcess process;
    process.start(QStringLiteral("convert"), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("convert %s: %s", qPrintable(arguments.join(' ')),
                 process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// A 64 x 48 picture in three colours: red top left, lime bottom left, blue on the right half.
QStringList threeColours() {
    // The canvas starts all red; the blue rectangle covers x 32 to 63 (the right half) and the
    // lime one covers x 0 to 31, y 24 to 47 (the lower left quarter). checkColours samples this
    // layout: at 64 x 48, its three points fall on (9, 9) red, (9, 38) lime and (51, 24) blue.
    return {"-size",
            "64x48",
            "xc:red",
            "-fill",
            "blue",
            "-draw",
            "rectangle 32,0 63,47",
            "-fill",
            "lime",
            "-draw",
            "rectangle 0,24 31,47"};
}

// Runs a shell pipeline of real programs (netpbm writes pictures of any size row by row).
bool shell(const QString &command) {
    // Runs the command through sh -c so that pipes and redirection work. Up to 120 seconds are
    // allowed, twice convert's limit, and failures are logged with standard error the same way.
    QProcess process;
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(command), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// A picture of the given size whose corners are red, blue (top right), lime (bottom left) and
// white, written by netpbm in the format of the extension.
bool writeGradient(const QString &path, const QSize &size) {
    // Chooses the netpbm writer from the extension: a name ending in .png gets pnmtopng with
    // compression level 1, and every other name gets pnmtojpeg at quality 85.
    const QString writer =
        path.endsWith(QLatin1String(".png")) ? "pnmtopng -compression 1" : "pnmtojpeg -quality 85";
    // Each arg call fills the lowest marker left: width fills %1, height fills %2, then the
    // two-argument call fills %3 with the writer and %4 with the path. The path sits in single
    // quotes, so spaces in it reach the shell as one word.
    return shell(QStringLiteral("pamgradient red blue lime white %1 %2 | %3 > '%4'")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(writer, path));
}

// How closely a decoded picture keeps the colours: exactly, near (lossy), in grey, in black and
// white, or not at all (a fax lays the picture on a page of its own size).
enum class Colours { Exact, Near, Grey, Bilevel, Unchecked };

// Turns fractions of the width and height into a pixel by truncation; for example, 0.8 of a
// 64-pixel width gives column 51. Fractions must stay below 1 to keep the pixel inside the image.
QColor pixelAt(const QImage &image, double x, double y) {
    return image.pixelColor(int(x * image.width()), int(y * image.height()));
}

// The largest difference over the red, green and blue channels, ignoring alpha. For example, (250,
// 5, 0) against pure red gives 5.
int distance(const QColor &a, const QColor &b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// Samples the three regions that threeColours draws, at fixed fractions of the decoded size, so
// any picture size works. A failed check marks the test failed and returns from this helper only.
void checkColours(const QImage &image, Colours colours) {
    const QColor topLeft = pixelAt(image, 0.15, 0.2);
    const QColor bottomLeft = pixelAt(image, 0.15, 0.8);
    const QColor right = pixelAt(image, 0.8, 0.5);
    switch (colours) {
    case Colours::Exact:
    case Colours::Near: {
        // Lossless formats may differ from the drawn colour by at most 2 in a channel. Lossy ones
        // such as JPEG, HEIC, WebP and AVIF may differ by up to 60.
        const int slack = colours == Colours::Exact ? 2 : 60;
        QVERIFY2(distance(topLeft, Qt::red) <= slack, qPrintable(topLeft.name()));
        QVERIFY2(distance(bottomLeft, QColor(0, 255, 0)) <= slack, qPrintable(bottomLeft.name()));
        QVERIFY2(distance(right, Qt::blue) <= slack, qPrintable(right.name()));
        break;
    }
    case Colours::Grey: // red, lime and blue are three different greys, lime the lightest
        // Compared on the decoded greys, lime must be at least 40 levels lighter than red and red
        // lighter than blue. Equal red and blue in the top left sample shows it carries no hue.
        QVERIFY(qGray(bottomLeft.rgb()) > qGray(topLeft.rgb()) + 40);
        QVERIFY(qGray(topLeft.rgb()) > qGray(right.rgb()));
        QCOMPARE(topLeft.red(), topLeft.blue());
        break;
    case Colours::Bilevel:
        // A bilevel decode must give pure black or pure white at each of the three samples, with
        // no shades between.
        for (const QColor &colour : {topLeft, bottomLeft, right})
            QVERIFY(colour == Qt::black || colour == Qt::white);
        break;
    case Colours::Unchecked:
        break;
    }
}

// In the format its extension names, unless another is given.
QString writePicture(const QString &path, const QSize &size, const QColor &colour = Qt::darkGreen,
                     const char *format = nullptr) {
    // A single-colour picture in 32-bit RGB. With format left null, QImage::save picks the format
    // from the file's extension. The path is handed back so callers can write and use the file in
    // one expression.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, format);
    return path;
}

// Opening a PictureFile may throw PictureError. qFatal then stops the whole test run with that
// message, so later checks never see a half-made file.
PictureFile pictureOrFail(const QString &path) {
    try {
        return PictureFile(path);
    } catch (const PictureError &error) {
        qFatal("%s", error.what());
    }
}

// Opens and fully decodes the file, and returns the PictureError text from either step. It returns
// an empty string when both succeed, which makes every contains check on the result fail.
QString errorOf(const QString &path) {
    try {
        PictureFile file(path);
        file.read();
    } catch (const PictureError &error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

// Small is shown at its own size with Zoom disabled, while Large is bigger than the album's
// viewport and is shown fitted; the zoom test relies on both.
constexpr QSize Small(100, 80);
constexpr QSize Large(1200, 900);

// Writes what a test names: a folder, an empty file, a pipe, a PNG under another name, a Targa
// of 30 megapixels (netpbm), nothing for a missing file, else a line of text where a picture
// should be.
void makeBadPicture(const QString &path) {
    // The kind of bad file is chosen by name prefix, tested in order. Any name without a listed
    // prefix, such as damaged.png, notes.xyz or drawing.emf, gets the line of text, and a name
    // starting with "gone" gets nothing at all. The png prefix saves real PNG data whatever the
    // extension, which is how png.jpg is made. A failed check in a branch ends only this helper.
    const QString name = QFileInfo(path).fileName();
    if (name.startsWith(QLatin1String("folder")))
        QDir().mkpath(path);
    else if (name.startsWith(QLatin1String("empty")))
        writeFile(path, QByteArray());
    else if (name.startsWith(QLatin1String("pipe")))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (name.startsWith(QLatin1String("png")))
        writePicture(path, Small, Qt::darkGreen, "PNG");
    else if (name.startsWith(QLatin1String("large")))
        QVERIFY(
            shell(QStringLiteral("pamgradient red blue lime white 6000 5000 | ppmtotga -rgb > '%1'")
                      .arg(path)));
    else if (!name.startsWith(QLatin1String("gone")))
        writeFile(path, QByteArray("this is no picture at all, only a line of text\n"));
}

// A user with photos whose files are on the disk, and the album window over them. Messages are
// recorded and answered from a list (Yes when it runs out).
class AlbumFixture {
public:
    // Adds the user Anna, makes a Photos folder inside the store's folder, and adds one photo file
    // and row per size.
    explicit AlbumFixture(const QList<QSize> &photos) {
        store.addUser(QStringLiteral("Anna"));
        QDir().mkpath(photoFolder());
        for (const QSize &size : photos)
            addPhoto(size);
        // Puts the table on the first record so an album opened next starts at "1 of N".
        store.data().PhotoTable->first();
    }
    // open installs a responder that captures this fixture. Resetting it here stops a later
    // message from reaching a destroyed fixture.
    ~AlbumFixture() { setMsgResponder({}); }

    QString photoFolder() const { return QDir(store.folder()).filePath(QStringLiteral("Photos")); }

    QString addPhoto(const QSize &size) {
        // The next record number names the file and picks its hue: the third photo is written as
        // 3.png with hue 120. Photos 1 to 9 get different hues, and photo 10 repeats photo 1's hue
        // of 40.
        const int number = photos()->recordCount() + 1;
        return addPhotoFile(
            writePicture(QDir(photoFolder()).filePath(QStringLiteral("%1.png").arg(number)), size,
                         QColor::fromHsv(number * 40 % 360, 200, 200)));
    }

    QString addPhotoFile(const QString &path) {
        // Adds a row for the current user with the description "Photo N" and the given path, and
        // does not look at the file. Tests use this to store missing or broken files, and
        // jumpToANumber relies on descriptions matching record numbers.
        const int number = photos()->recordCount() + 1;
        store.add(photos(), {{"UserNum", store.data().UserTable->asInt("UserNum")},
                             {"Desc", QStringLiteral("Photo %1").arg(number)},
                             {"Photo", path}});
        return path;
    }

    TPhotoAlbumForm &open() {
        // Each message text is recorded. A message without a Yes button is answered Ok; a question
        // takes the next entry from answers, so answers {false} gives No to the first question and
        // Yes to any later one.
        setMsgResponder([this](const QString &text, quint16 buttons) {
            messages << text;
            if (!(buttons & MsgButton::Yes))
                return int(MsgResult::Ok);
            // The conditional applies to the whole or-expression, and takeFirst runs only when the
            // list is not empty.
            return answers.isEmpty() || answers.takeFirst() ? int(MsgResult::Yes)
                                                            : int(MsgResult::No);
        });
        // Assigning a new window destroys any window from an earlier open call; jumpNeedsTwoPhotos
        // opens twice this way.
        window = std::make_unique<TPhotoAlbumForm>(store.data(), dialog);
        window->show();
        window->activateWindow();
        // A window that does not become active only logs a warning, and the test goes on to its
        // own checks.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the album window did not become active");
        return *window;
    }

    Table *photos() { return store.data().PhotoTable; }
    // Finds a child of the album window by object name through part. The helpers below all build
    // on it, so they need open to have been called first.
    template <typename T = QWidget> T *get(const char *name) { return part<T>(window.get(), name); }
    bool enabled(const char *name) { return get(name)->isEnabled(); }
    QString number() { return get<QLabel>("NumLabel")->text(); }
    PictureView *view() { return get<PictureView>("fcImager1"); }

    // Chooses a file in the open-picture dialog as a user types its path, or cancels it.
    void choosePicture(const QString &path) {
        // whenModal registers a handler for the modal window with this object name, so
        // choosePicture must be called before the key that opens the dialog. With a path, the
        // handler types it into the dialog's file name field and accepts; with an empty path, it
        // rejects as Cancel would.
        whenModal("OpenPictureDialog1", [path](QWidget *window) {
            auto *files = static_cast<QFileDialog *>(window);
            if (path.isEmpty()) {
                files->reject();
                return;
            }
            part<QLineEdit>(files, "fileNameEdit")->setText(path);
            static_cast<QDialog *>(files)->accept();
        });
    }

    // Owns the tables and the temporary folder for the fixture's whole life.
    StoreFixture store;
    // Handed to every album window this fixture opens.
    OpenPictureDialog dialog;
    // Written only by the responder set in open.
    QStringList messages;
    // Consumed by the responder, one entry per question.
    QList<bool> answers;
    std::unique_ptr<TPhotoAlbumForm> window;
};

} // namespace

// Lets Colours and Table::State be used as QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(Colours)
Q_DECLARE_METATYPE(Table::State)

class PhotosTests : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs the private slots in the order they are declared. Each slot ending in _data
    // supplies the rows for the slot of the same name without the suffix.
    void rules_data();
    void rules();
    void numbers_data();
    void numbers();

    void formats_data();
    void formats();
    void refusedFiles_data();
    void refusedFiles();
    void aPipeIsRefusedAtOnce();
    void photosStandUpright_data();
    void photosStandUpright();
    void decodedAtTheSizeShown();
    void dialogOffersEveryExtension();

    void controls_data();
    void controls();
    void escapeClosesOnlyWhileBrowsing();
    void emptyAlbum();
    void countsAfterChanges_data();
    void countsAfterChanges();
    void jumpToANumber_data();
    void jumpToANumber();
    void jumpNeedsTwoPhotos();
    void zoom();
    void anotherPhotoReturnsToFit();
    void cancelOnANewEntry();
    void missingPictureShowsANotice();
    void unreadablePicturesShowTheirReason_data();
    void unreadablePicturesShowTheirReason();
    void aHugePngIsShownFittedOnly();
    void zoomsALargePhotoInAFreshProcess();
    void backgroundReadsAsTheAlbumReads_data();
    void backgroundReadsAsTheAlbumReads();
    void descriptionOnlyAfterNewOrChange();
    void photoOfAnUnreadableFormat();
    void closeRule_data();
    void closeRule();
    void closingTheUsersWindowsRunsTheCloseRule();
};

// The enabled column has one character per rule, in the order the comment above lists them: the
// rule's letter when it allows the action, a dash when it does not. For example, "2 of 3", fitted,
// gives NC-XpnZJ. The rows show Zoom needs a fitted picture while browsing, and jumping needs at
// least two photos.
void PhotosTests::rules_data() {
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hasPhoto");
    QTest::addColumn<bool>("fitted");
    // New, Change/Delete, Save/Cancel/Photo, Exit, Previous, Next, Zoom, jump
    QTest::addColumn<QString>("enabled");

    QTest::newRow("no photos") << State::Browse << 0 << 0 << false << false << "N--X----";
    QTest::newRow("1 of 1, small") << State::Browse << 1 << 1 << true << false << "NC-X----";
    QTest::newRow("1 of 1, large") << State::Browse << 1 << 1 << true << true << "NC-X--Z-";
    QTest::newRow("1 of 3") << State::Browse << 1 << 3 << true << false << "NC-X-n-J";
    QTest::newRow("2 of 3") << State::Browse << 2 << 3 << true << true << "NC-XpnZJ";
    QTest::newRow("3 of 3") << State::Browse << 3 << 3 << true << false << "NC-Xp--J";
    QTest::newRow("inserting") << State::Insert << 2 << 3 << true << true << "--S-----";
    QTest::newRow("editing") << State::Edit << 2 << 3 << true << true << "--S-----";
    QTest::newRow("inserting into none") << State::Insert << 0 << 0 << true << false << "--S-----";
}

// Builds the same kind of string from the AlbumRules predicates, so a failing row shows the
// expected and actual strings side by side.
void PhotosTests::rules() {
    QFETCH(State, state);
    QFETCH(int, number);
    QFETCH(int, count);
    QFETCH(bool, hasPhoto);
    QFETCH(bool, fitted);
    QFETCH(QString, enabled);
    const AlbumFacts facts{state, number, count, hasPhoto, fitted};
    // The first term is wrapped in QString so that the chain of + joins strings rather than char
    // pointers.
    const QString got =
        QString(AlbumRules::canInsert(facts) ? "N" : "-") +
        (AlbumRules::canChangeOrDelete(facts) ? "C" : "-") +
        (AlbumRules::canSaveOrCancel(facts) ? "S" : "-") +
        (AlbumRules::canExit(facts) ? "X" : "-") + (AlbumRules::canGoPrevious(facts) ? "p" : "-") +
        (AlbumRules::canGoNext(facts) ? "n" : "-") + (AlbumRules::canZoom(facts) ? "Z" : "-") +
        (AlbumRules::canJump(facts) ? "J" : "-");
    QCOMPARE(got, enabled);
}

void PhotosTests::numbers_data() {
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("jumpsTo");
    // jumpTarget clamps the typed number into 1 to count: 9 of 5 gives 5, and 0 or -4 gives 1.
    // With no photos, it gives 0 whatever was typed.
    QTest::newRow("inside") << 3 << 5 << 3;
    QTest::newRow("first") << 1 << 5 << 1;
    QTest::newRow("last") << 5 << 5 << 5;
    QTest::newRow("above the count") << 9 << 5 << 5;
    QTest::newRow("zero") << 0 << 5 << 1;
    QTest::newRow("negative") << -4 << 5 << 1;
    QTest::newRow("no photos") << 3 << 0 << 0;
}

void PhotosTests::numbers() {
    QFETCH(int, typed);
    QFETCH(int, count);
    QFETCH(int, jumpsTo);
    QCOMPARE(AlbumRules::jumpTarget(typed, count), jumpsTo);
    QCOMPARE(AlbumRules::photoNumberText(0, 0), QStringLiteral("No Pics"));
    QCOMPARE(AlbumRules::photoNumberText(3, 12), QStringLiteral("3 of 12"));
    // These three checks give (5, 4) as 4, (2, 4) as 2 and (1, 0) as 0. They match
    // countsAfterChanges, where deleting the last of five shows "4 of 4" and deleting the only
    // photo shows "No Pics".
    QCOMPARE(AlbumRules::numberAfterDelete(5, 4), 4);
    QCOMPARE(AlbumRules::numberAfterDelete(2, 4), 2);
    QCOMPARE(AlbumRules::numberAfterDelete(1, 0), 0);
}

void PhotosTests::formats_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("coder"); // convert's output format when the extension is not it
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Colours>("colours");

    // Every picture written with threeColours is 64 x 48, except the fax and Photo CD rows, whose
    // decoded sizes differ as their comments explain.
    const QSize same(64, 48);
    const struct {
        const char *extension, *coder;
        QStringList options;
        QSize size;
        Colours colours;
    } cases[] = {
        {"bmp", "", {}, same, Colours::Exact},
        {"dib", "bmp", {}, same, Colours::Exact},
        {"rle", "bmp3", {"-type", "palette", "-compress", "RLE"}, same, Colours::Exact},
        {"ico", "", {}, same, Colours::Exact},
        {"jpg", "", {}, same, Colours::Near},
        {"jpeg", "", {}, same, Colours::Near},
        {"JPG", "jpg", {}, same, Colours::Near}, // as cameras name their files
        {"gif", "", {}, same, Colours::Exact},
        {"png", "", {}, same, Colours::Exact},
        {"tif", "tiff", {}, same, Colours::Exact},
        {"tiff", "", {}, same, Colours::Exact},
        {"fax", "", {}, QSize(2592, 48), Colours::Unchecked},
        {"tga", "", {}, same, Colours::Exact},
        {"win", "tga", {}, same, Colours::Exact},
        {"vst", "tga", {}, same, Colours::Exact},
        {"vda", "tga", {}, same, Colours::Exact},
        {"icb", "tga", {}, same, Colours::Exact},
        {"pcx", "", {}, same, Colours::Exact},
        {"pcc", "pcx", {}, same, Colours::Exact},
        {"scr", "pcx", {}, same, Colours::Exact},
        {"sgi", "", {}, same, Colours::Exact},
        {"rgb", "sgi", {}, same, Colours::Exact},
        {"rgba", "sgi", {}, same, Colours::Exact},
        {"bw", "sgi", {"-colorspace", "gray"}, same, Colours::Grey},
        {"psd", "", {}, same, Colours::Exact},
        {"pdd", "psd", {}, same, Colours::Exact},
        {"ppm", "", {}, same, Colours::Exact},
        {"pgm", "", {}, same, Colours::Grey},
        {"pbm", "", {}, same, Colours::Bilevel},
        // ImageMagick's Photo CD encoder and decoder disagree on colours (convert itself reads
        // the file back grey), so only the size is checked.
        {"pcd", "", {}, QSize(768, 512), Colours::Unchecked},
        {"heic", "", {}, same, Colours::Near},
        {"heif", "heic", {}, same, Colours::Near},
        {"webp", "", {}, same, Colours::Near},
        {"avif", "", {}, same, Colours::Near},
    };
    // Each row is named by its extension, so a failure names the format. An empty coder becomes an
    // empty QString, which formats reads as "let convert choose from the extension".
    for (const auto &entry : cases)
        QTest::newRow(entry.extension)
            << QString::fromLatin1(entry.extension) << entry.options
            << QString::fromLatin1(entry.coder) << entry.size << entry.colours;
}

void PhotosTests::formats() {
    // Writes the three-colour picture in the row's format, then checks the size PictureFile
    // reports before decoding, the decoded size and the colours.
    QFETCH(QString, extension);
    QFETCH(QStringList, options);
    QFETCH(QString, coder);
    QFETCH(QSize, size);
    QFETCH(Colours, colours);
    // The temporary directory and the picture in it are removed when formats returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.") + extension);
    // A coder forces convert's output format: for "tif" with coder "tiff", the target becomes
    // "tiff:" followed by the path ending in picture.tif.
    const QString target = coder.isEmpty() ? path : coder + QLatin1Char(':') + path;
    QVERIFY(convert(threeColours() + options + QStringList{target}));

    const PictureFile file = pictureOrFail(path);
    QCOMPARE(file.size(), size);
    const QImage image = file.read();
    QCOMPARE(image.size(), size);
    checkColours(image, colours);
}

void PhotosTests::refusedFiles_data() {
    // The says column is matched as a substring of the error, so each row needs only the phrase
    // that matters. makeBadPicture reads the file name to decide what to write, so the names here
    // choose the kind of damage.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << "gone.jpg"
                             << "was not found";
    QTest::newRow("a folder") << "folder.png"
                              << "is a folder, not a picture file";
    QTest::newRow("extension not taken") << "notes.xyz"
                                         << "takes no .xyz files";
    QTest::newRow("no extension") << "picture"
                                  << "takes no . files";
    QTest::newRow("emf") << "drawing.emf"
                         << "is in the enhanced Windows metafile format (.emf), which no";
    QTest::newRow("psp") << "drawing.psp"
                         << "is in the Paint Shop Pro format (.psp)";
    QTest::newRow("cel") << "drawing.cel"
                         << "is in the Autodesk Animator cel format (.cel)";
    QTest::newRow("pic") << "drawing.pic"
                         << "is in the Autodesk Animator picture format (.pic)";
    QTest::newRow("damaged png") << "damaged.png"
                                 << "is damaged, or it holds no PNG picture";
    QTest::newRow("damaged pcx") << "damaged.pcx"
                                 << "is damaged, or it holds no PCX picture";
    QTest::newRow("damaged heic") << "damaged.heic"
                                  << "is damaged, or it holds no HEIF (phone photo) picture";
    QTest::newRow("empty jpg") << "empty.jpg"
                               << "is empty: it holds no picture";
    QTest::newRow("png named jpg") << "png.jpg"
                                   << "holds a PNG picture, though its name ends in .jpg. "
                                      "Rename it to end in .png";
    // Formats ImageMagick reads but cannot write: a damaged file reaches their decoder.
    QTest::newRow("damaged rla") << "damaged.rla"
                                 << "is damaged, or it holds no Wavefront RLA picture";
    QTest::newRow("damaged rpf") << "damaged.rpf"
                                 << "is damaged, or it holds no Wavefront RLA picture";
    QTest::newRow("damaged cut") << "damaged.cut"
                                 << "is damaged, or it holds no Dr. Halo picture";
    QTest::newRow("damaged wmf") << "damaged.wmf"
                                 << "is damaged, or it holds no Windows metafile picture";
}

void PhotosTests::refusedFiles() {
    // Every refusal must name the full path and contain the row's phrase. It must not contain " a
    // enhanced", which would be the wrong article before the format name, or "@ error".
    QFETCH(QString, name);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    makeBadPicture(path);
    const QString error = errorOf(path);
    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY2(error.contains(says), qPrintable(error));
    QVERIFY2(!error.contains(QLatin1String(" a enhanced")), qPrintable(error));
    QVERIFY2(!error.contains(QLatin1String("@ error")), "the decoder's own words are for the log");
}

// A pipe left where a picture was would block a plain open until someone writes to it.
void PhotosTests::aPipeIsRefusedAtOnce() {
    // mkfifo returns 0 on success, with read and write permission for the owner only. errorOf must
    // finish well within five seconds with the pipe message, which shows nothing blocked waiting
    // for a writer.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe.jpg"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(errorOf(path).contains(QStringLiteral("is not a picture file")));
    QVERIFY(clock.elapsed() < 5000);
}

void PhotosTests::photosStandUpright_data() {
    // The tests only ever write EXIF orientations 1, 3, 6 and 8, each named by its row.
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("orientation"); // the EXIF orientation the camera recorded
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("topLeft");
    // The picture is stored red on the left, blue on the right, 60 x 40.
    QTest::newRow("jpg upright") << "jpg" << 1 << QSize(60, 40) << QColor(Qt::red);
    QTest::newRow("jpg turned right") << "jpg" << 6 << QSize(40, 60) << QColor(Qt::red);
    QTest::newRow("jpg upside down") << "jpg" << 3 << QSize(60, 40) << QColor(Qt::blue);
    QTest::newRow("jpg turned left") << "jpg" << 8 << QSize(40, 60) << QColor(Qt::blue);
    QTest::newRow("tif turned right") << "tif" << 6 << QSize(40, 60) << QColor(Qt::red);
}

// Made by ImageMagick, the orientation written by exiv2 as a camera writes it.
void PhotosTests::photosStandUpright() {
    // Each row writes the same 60 x 40 picture, red on the left and blue on the right, then sets
    // its orientation tag.
    QFETCH(QString, extension);
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(QColor, topLeft);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.") + extension);
    QVERIFY(convert(
        {"-size", "60x40", "xc:red", "-fill", "blue", "-draw", "rectangle 30,0 59,39", path}));
    // QProcess::execute returns exiv2's exit code, and exiv2 -M changes the tag in the file
    // itself.
    QCOMPARE(QProcess::execute(
                 QStringLiteral("exiv2"),
                 {QStringLiteral("-M"),
                  QStringLiteral("set Exif.Image.Orientation Short %1").arg(orientation), path}),
             0);

    const PictureFile file = pictureOrFail(path);
    QCOMPARE(file.size(), size);
    const QImage image = file.read();
    QCOMPARE(image.size(), size);
    // Pixel (2, 2) sits inside the top left colour block, away from the edge where a JPEG blends
    // the colours.
    QVERIFY(distance(image.pixelColor(2, 2), topLeft) < 60);
    // A size-limited read must also turn the picture upright. 60 x 40 fitted into 20 x 20 gives 20
    // x 13, and the turned 40 x 60 gives 13 x 20. The allowance rises to 80 because shrinking
    // mixes more colour near the edges.
    const QImage small = file.read(QSize(20, 20));
    QCOMPARE(small.size(), size.scaled(20, 20, Qt::KeepAspectRatio));
    QVERIFY(distance(small.pixelColor(1, 1), topLeft) < 80);
}

void PhotosTests::decodedAtTheSizeShown() {
    QTemporaryDir dir;
    // Repeated for JPEG and PCX so that size-limited decoding is checked in two different
    // decoders.
    for (const QString name : {"large.jpg", "large.pcx"}) {
        const QString path = dir.filePath(name);
        QVERIFY(convert({"-size", "1600x1200", "gradient:red-blue", path}));
        const PictureFile file = pictureOrFail(path);
        QCOMPARE(file.size(), QSize(1600, 1200));
        // A bound scales down and keeps the aspect: 1600 x 1200 into 300 x 300 gives 300 x 225. A
        // bound larger than the picture does not enlarge it, and reading with no bound gives the
        // full size.
        QCOMPARE(file.read(QSize(300, 300)).size(), QSize(300, 225));
        QCOMPARE(file.read(QSize(2000, 2000)).size(), QSize(1600, 1200));
        QCOMPARE(file.read().size(), QSize(1600, 1200));
    }
}

void PhotosTests::dialogOffersEveryExtension() {
    // There are 41 extensions in the list, so 42 filters are expected: one "All pictures" filter
    // followed by one filter per extension.
    const QStringList filters = PictureFile::dialogFilters();
    const QStringList listed = {"bmp", "dib",  "rle",  "ico",  "wmf", "emf", "jpg", "jpeg", "gif",
                                "png", "tif",  "tiff", "fax",  "tga", "win", "vst", "vda",  "icb",
                                "pcx", "pcc",  "scr",  "rla",  "rpf", "sgi", "rgb", "rgba", "bw",
                                "psd", "pdd",  "psp",  "ppm",  "pgm", "pbm", "cel", "pic",  "pcd",
                                "cut", "heic", "heif", "webp", "avif"};
    QVERIFY(filters.first().startsWith(QLatin1String("All pictures (")));
    for (const QString &extension : listed) {
        // Each extension must appear in both lower and upper case. The pair must end at a space or
        // the closing parenthesis so that it is a whole entry, and exactly one other filter must
        // be that pair alone in parentheses.
        const QString pattern = QStringLiteral("*.%1 *.%2").arg(extension, extension.toUpper());
        QVERIFY2(filters.first().contains(pattern + QLatin1Char(' ')) ||
                     filters.first().contains(pattern + QLatin1Char(')')),
                 qPrintable(extension));
        QCOMPARE(filters.filter(QStringLiteral("(%1)").arg(pattern)).size(), 1);
    }
    QCOMPARE(filters.size(), listed.size() + 1);
    // extensions must match the list entry for entry and in the same order.
    QCOMPARE(PictureFile::extensions(), listed);
}

void PhotosTests::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    // For each control: object name, caption with & before the access key, and tooltip. The number
    // label reads "1 of 2" because controls opens an album of two photos.
    const char *const controls[][3] = {
        {"NewBtn", "&New", ""},
        {"EditBtn", "&Change", ""},
        {"DelBtn", "&Delete", ""},
        {"OkBtn", "&Save", ""},
        {"CancelBtn", "C&ancel", ""},
        {"PictBtn", "&Photo", ""},
        {"StretchBtn", "&Zoom", ""},
        {"ExitBtn", "&Exit", ""},
        {"PrevBtn", "", "Previous Photo"},
        {"NextBtn", "", "Next Photo"},
        {"NumLabel", "1 of 2", "Jump to Photo"},
    };
    for (const auto &control : controls)
        QTest::newRow(control[0]) << control[0] << control[1] << control[2];
}

void PhotosTests::controls() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    AlbumFixture album({Small, Small});
    TPhotoAlbumForm &window = album.open();
    QCOMPARE(window.objectName(), QStringLiteral("PhotoAlbumForm"));
    QCOMPARE(window.size(), QSize(700, 508));
    // The text is read through the Qt property so buttons and labels are handled alike. Trimming
    // drops any padding around the caption.
    QWidget *control = album.get(name.toLatin1().constData());
    const QString text = control->property("text").toString().trimmed();
    QCOMPARE(text, caption);
    QCOMPARE(control->toolTip(), hint);
    QCOMPARE(album.get<DecoratedLabel>("PhotoTitleLabel")->text(), QStringLiteral("Photo Album"));
    // Only checks that these parts exist by name; the later tests use them.
    for (const char *part : {"ScrollBox1", "fcImager1", "NoDataLabel", "wwDBRichEdit1", "PicNum"})
        QVERIFY(album.get(part));
}

// Escape is the Exit button's key: it closes the album while browsing, and does nothing while
// an entry is open (Save or Cancel ends that).
void PhotosTests::escapeClosesOnlyWhileBrowsing() {
    AlbumFixture album({Small});
    TPhotoAlbumForm &window = album.open();
    // C is the access key of Change, so the row is in Edit state when Escape is pressed. A is the
    // access key of Cancel: after it, the album is browsing again and Escape closes it. Neither
    // step may raise a message, since nothing was typed.
    pressAccessKey(&window, Qt::Key_C);
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    QCOMPARE(album.photos()->state(), State::Edit);
    QVERIFY(album.messages.isEmpty());
    pressAccessKey(&window, Qt::Key_A);
    QTest::keyClick(&window, Qt::Key_Escape);
    // The close may happen only after events are processed, so this check retries.
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(album.messages.isEmpty());
}

void PhotosTests::emptyAlbum() {
    // An album with no photos shows the No Photos notice in place of the picture view, and only
    // New and Exit can be used.
    AlbumFixture album({});
    album.open();
    QCOMPARE(album.number(), QStringLiteral("No Pics"));
    QVERIFY(album.get("NoDataLabel")->isVisible());
    QVERIFY(!album.view()->isVisible());
    QCOMPARE(
        album.get<QLabel>("NoDataLabel")->text(),
        QStringLiteral("No Photos\nEntered Yet\n\nClick New, then Click Photo\nTo Add a Photo"));
    // With no photos, a click on the number label must not open the number box.
    QTest::mouseClick(album.get("NumLabel"), Qt::LeftButton);
    QVERIFY(!album.get("PicNum")->isVisible());
    for (const char *name :
         {"StretchBtn", "PrevBtn", "NextBtn", "EditBtn", "DelBtn", "OkBtn", "CancelBtn", "PictBtn"})
        QVERIFY2(!album.enabled(name), name);
    QVERIFY(album.enabled("NewBtn"));
    QVERIFY(album.enabled("ExitBtn"));
}

void PhotosTests::countsAfterChanges_data() {
    // The album starts on photo shown of photos (0 means no photo), then applies change. The
    // number label must go from before to after, with rows rows left in the table. "keep" is a
    // delete answered No.
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("rows");
    QTest::newRow("add to 4") << 4 << 2 << "add"
                              << "2 of 4"
                              << "5 of 5" << 5;
    QTest::newRow("add the first") << 0 << 0 << "add"
                                   << "No Pics"
                                   << "1 of 1" << 1;
    QTest::newRow("delete the last of 5") << 5 << 5 << "delete"
                                          << "5 of 5"
                                          << "4 of 4" << 4;
    QTest::newRow("delete 2 of 5") << 5 << 2 << "delete"
                                   << "2 of 5"
                                   << "2 of 4" << 4;
    QTest::newRow("delete the only one") << 1 << 1 << "delete"
                                         << "1 of 1"
                                         << "No Pics" << 0;
    QTest::newRow("delete answered No") << 3 << 2 << "keep"
                                        << "2 of 3"
                                        << "2 of 3" << 3;
    QTest::newRow("next") << 3 << 1 << "next"
                          << "1 of 3"
                          << "2 of 3" << 3;
    QTest::newRow("previous") << 3 << 3 << "previous"
                              << "3 of 3"
                              << "2 of 3" << 3;
}

void PhotosTests::countsAfterChanges() {
    QFETCH(int, photos);
    QFETCH(int, shown);
    QFETCH(QString, change);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, rows);
    AlbumFixture album(QList<QSize>(photos, Small));
    // Record numbers here count from 1, as "2 of 5" after moveToRecord(2) in jumpToANumber shows.
    if (shown > 0)
        album.photos()->moveToRecord(shown);
    // Written before the album opens, so the file is ready when choosePicture types its path.
    const QString newFile = writePicture(QDir(album.photoFolder()).filePath("new.png"), Small);
    TPhotoAlbumForm &window = album.open();
    QCOMPARE(album.number(), before);
    // The file paths are taken before any change, so the delete rows can check that no file goes
    // with its row.
    QStringList files;
    for (int row = 0; row < album.photos()->recordCount(); ++row)
        files << album.photos()->valueAt(row, "Photo").toString();

    if (change == QLatin1String("add")) {
        // New, then the dialog handler, then Photo opens the dialog, then typing the description,
        // then Save: choosePicture must come before the Photo key. A saved new photo comes last,
        // so adding to four shows "5 of 5".
        pressAccessKey(&window, Qt::Key_N);
        album.choosePicture(newFile);
        pressAccessKey(&window, Qt::Key_P);
        QTest::keyClicks(album.get("wwDBRichEdit1"), "At the show");
        pressAccessKey(&window, Qt::Key_S);
        QCOMPARE(album.photos()->asString("Photo"), newFile);
        QCOMPARE(album.photos()->asString("Desc"), QStringLiteral("At the show"));
        QCOMPARE(album.messages, QStringList());
    } else if (change == QLatin1String("next") || change == QLatin1String("previous")) {
        QTest::mouseClick(album.get(change == QLatin1String("next") ? "NextBtn" : "PrevBtn"),
                          Qt::LeftButton);
    } else {
        // The one answer goes to the delete question: Yes for "delete", No for "keep".
        album.answers = {change == QLatin1String("delete")};
        pressAccessKey(&window, Qt::Key_D);
        QCOMPARE(album.messages, QStringList{"Do you want to Delete?"});
        for (const QString &file : files)
            QVERIFY2(QFileInfo::exists(file), "a deleted photo's file stays on the disk");
    }
    QCOMPARE(album.number(), after);
    QCOMPARE(album.photos()->recordCount(), rows);
    // The window's own count and number must agree with the table after every change, not just the
    // label.
    QCOMPARE(window.PhotoCount, rows);
    QCOMPARE(album.photos()->state(), State::Browse);
    if (rows > 0) {
        QCOMPARE(window.PhotoNumber, album.photos()->recordNumber());
        // After any change that leaves rows, a picture must be shown and the notice hidden.
        QCOMPARE(album.view()->hasPicture(), true);
    }
    QCOMPARE(album.get("NoDataLabel")->isVisible(), rows == 0);
}

void PhotosTests::jumpToANumber_data() {
    // Return and keypad Enter jump to the typed number, clamped as in numbers. Escape and Tab
    // close the box and leave the album on photo 2.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Enter") << "4" << int(Qt::Key_Return) << "4 of 5";
    QTest::newRow("Enter on the keypad") << "1" << int(Qt::Key_Enter) << "1 of 5";
    QTest::newRow("beyond the last") << "17" << int(Qt::Key_Return) << "5 of 5";
    QTest::newRow("zero") << "0" << int(Qt::Key_Return) << "1 of 5";
    QTest::newRow("Escape") << "4" << int(Qt::Key_Escape) << "2 of 5";
    QTest::newRow("leaving the box") << "4" << int(Qt::Key_Tab) << "2 of 5";
}

void PhotosTests::jumpToANumber() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, shown);
    AlbumFixture album(QList<QSize>(5, Small));
    // Starts on photo 2 so that the Escape and Tab rows can show the number left as it was.
    album.photos()->moveToRecord(2);
    TPhotoAlbumForm &window = album.open();
    QTest::mouseClick(album.get("NumLabel"), Qt::LeftButton);
    auto *box = album.get<QSpinBox>("PicNum");
    QVERIFY(box->isVisible());
    // The box's range covers every photo, and it opens on the number shown.
    QCOMPARE(box->minimum(), 1);
    QCOMPARE(box->maximum(), 5);
    QCOMPARE(box->value(), 2);
    // Focus may reach the box only after events are processed, so the check retries. selectAll
    // makes the typed digits replace the 2.
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key(key));
    QVERIFY(!box->isVisible());
    QVERIFY(window.isVisible());
    QCOMPARE(album.number(), shown);
    // The table's record must move too: since addPhotoFile numbered the descriptions in order,
    // photo N must read "Photo N".
    QCOMPARE(QStringLiteral("%1 of 5").arg(album.photos()->recordNumber()), shown);
    QCOMPARE(album.photos()->asString("Desc"),
             QStringLiteral("Photo %1").arg(album.photos()->recordNumber()));
}

void PhotosTests::jumpNeedsTwoPhotos() {
    // With a single photo, the number label does nothing. After a second photo is added and the
    // album is opened again on the first record, the box opens and a click on the picture closes
    // it without moving.
    AlbumFixture album({Small});
    album.open();
    QCOMPARE(album.number(), QStringLiteral("1 of 1"));
    QTest::mouseClick(album.get("NumLabel"), Qt::LeftButton);
    QVERIFY(!album.get("PicNum")->isVisible());

    album.addPhoto(Small);
    album.photos()->first();
    album.open();
    QTest::mouseClick(album.get("NumLabel"), Qt::LeftButton);
    QVERIFY(album.get("PicNum")->isVisible());
    QTest::mouseClick(album.view(), Qt::LeftButton); // a click on the picture closes the box
    QVERIFY(!album.get("PicNum")->isVisible());
    QCOMPARE(album.number(), QStringLiteral("1 of 2"));
}

void PhotosTests::zoom() {
    AlbumFixture album({Small, Large});
    TPhotoAlbumForm &window = album.open();
    auto *scroll = album.get<QScrollArea>("ScrollBox1");
    // The viewport size is taken once, while the small first photo is shown, and the fitted checks
    // compare against it.
    const QSize viewport = scroll->viewport()->size();

    QVERIFY(!album.enabled("StretchBtn")); // a small picture is drawn at its own size
    QCOMPARE(album.view()->pictureRect().size(), Small);

    QTest::mouseClick(album.get("NextBtn"), Qt::LeftButton);
    QVERIFY(album.enabled("StretchBtn"));
    const QRect fitted = album.view()->pictureRect();
    QVERIFY(fitted.width() <= viewport.width() && fitted.height() <= viewport.height());
    // The fitted rectangle is the large picture scaled into the viewport keeping its aspect: a
    // viewport of 600 x 400, say, would give 533 x 400.
    QCOMPARE(fitted.size(), Large.scaled(viewport, Qt::KeepAspectRatio));
    QVERIFY2(album.view()->decodedSize().width() <= viewport.width(),
             "fit mode decodes at the size shown");

    pressAccessKey(&window, Qt::Key_Z);
    // Zoom shows the picture at its own size: the view grows to 1200 x 900, decoding is done at
    // full size, and both scroll bars appear once the layout updates.
    QVERIFY(window.actualSize());
    QCOMPARE(album.view()->size(), Large);
    QCOMPARE(album.view()->pictureRect().size(), Large);
    QCOMPARE(album.view()->decodedSize(), Large);
    QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
    QVERIFY(album.enabled("StretchBtn"));

    pressAccessKey(&window, Qt::Key_Z);
    // A second Zoom returns to the fitted rectangle measured before, and the horizontal scroll bar
    // goes away.
    QVERIFY(!window.actualSize());
    QCOMPARE(album.view()->pictureRect().size(), fitted.size());
    QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());

    // The file goes while its picture is shown: Zoom finds it gone and says so.
    QVERIFY(QFile::remove(album.photos()->asString("Photo")));
    // Zoom rereads the file, finds it removed, stays fitted, shows the not-found notice and
    // disables itself.
    pressAccessKey(&window, Qt::Key_Z);
    QVERIFY(!window.actualSize());
    QCOMPARE(album.view()->noticeHeading(), QStringLiteral("Picture not found"));
    QVERIFY(!album.enabled("StretchBtn"));
}

void PhotosTests::anotherPhotoReturnsToFit() {
    // Two large photos: zoomed and scrolled on the first, moving to the second must go back to fit
    // with both scroll bars at 0.
    AlbumFixture album({Large, Large});
    TPhotoAlbumForm &window = album.open();
    auto *scroll = album.get<QScrollArea>("ScrollBox1");
    QTest::mouseClick(album.get("StretchBtn"), Qt::LeftButton);
    QVERIFY(window.actualSize());
    scroll->horizontalScrollBar()->setValue(200);
    scroll->verticalScrollBar()->setValue(200);
    QTest::mouseClick(album.get("NextBtn"), Qt::LeftButton);
    QVERIFY(!window.actualSize());
    QCOMPARE(scroll->horizontalScrollBar()->value(), 0);
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    QVERIFY(album.view()->pictureRect().width() <= scroll->viewport()->width());
    QCOMPARE(album.number(), QStringLiteral("2 of 2"));

    QTest::mouseClick(album.get("StretchBtn"), Qt::LeftButton);
    QVERIFY(window.actualSize());
    // Zooming and then starting a new entry must clear the picture and return to fit. Cancelling
    // brings the photo back, still fitted.
    pressAccessKey(&window, Qt::Key_N); // a new entry starts on an empty, fitted view
    QVERIFY(!window.actualSize());
    QVERIFY(!album.view()->hasPicture());
    QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
    pressAccessKey(&window, Qt::Key_A);
    QVERIFY(album.view()->hasPicture());
    QVERIFY(!window.actualSize());
}

void PhotosTests::cancelOnANewEntry() {
    // The middle photo is the large one, so Zoom must be enabled again once the cancelled entry
    // gives way to it.
    AlbumFixture album({Small, Large, Small});
    album.photos()->moveToRecord(2);
    TPhotoAlbumForm &window = album.open();
    const QSize shownBefore = album.view()->pictureRect().size();
    pressAccessKey(&window, Qt::Key_N);
    QCOMPARE(album.photos()->state(), State::Insert);
    QVERIFY(!album.view()->hasPicture());
    // Save on a new entry with no picture is refused with a message, and the row stays in Insert.
    pressAccessKey(&window, Qt::Key_S);
    QCOMPARE(album.messages, QStringList{"No picture to Save!"});
    QCOMPARE(album.photos()->state(), State::Insert);
    // Cancel returns to the row shown before New, at the same picture size, and no row is added.
    pressAccessKey(&window, Qt::Key_A);
    QCOMPARE(album.photos()->state(), State::Browse);
    QCOMPARE(album.number(), QStringLiteral("2 of 3"));
    QCOMPARE(album.photos()->asString("Desc"), QStringLiteral("Photo 2"));
    QVERIFY(album.view()->hasPicture());
    QCOMPARE(album.view()->pictureRect().size(), shownBefore);
    QCOMPARE(album.photos()->recordCount(), 3);
    QVERIFY(album.enabled("StretchBtn"));
}

// The entry shows a notice with its file, never the picture of the photo shown before it; the
// row stays as it is, and its description can still be changed.
void PhotosTests::missingPictureShowsANotice() {
    // The second photo's file is removed before the album opens, and the first photo is shown
    // first. The notice on photo 2 therefore shows a picture was on screen just before.
    AlbumFixture album({Large, Small});
    album.photos()->moveToRecord(2);
    const QString gone = album.photos()->asString("Photo");
    QVERIFY(QFile::remove(gone));
    album.photos()->first();
    TPhotoAlbumForm &window = album.open();
    QVERIFY(album.view()->hasPicture());
    QTest::mouseClick(album.get("NextBtn"), Qt::LeftButton);
    QVERIFY(!album.view()->hasPicture());
    QCOMPARE(album.view()->noticeHeading(), QStringLiteral("Picture not found"));
    QCOMPARE(album.view()->noticeDetail(), gone);
    QVERIFY(!album.enabled("StretchBtn"));
    QCOMPARE(album.photos()->asString("Photo"), gone);

    // Change, add to the end of the description, then Save: no message is raised, and the stored
    // path stays the missing one.
    pressAccessKey(&window, Qt::Key_C);
    album.get<QPlainTextEdit>("wwDBRichEdit1")->moveCursor(QTextCursor::End);
    QTest::keyClicks(album.get("wwDBRichEdit1"), " moved");
    pressAccessKey(&window, Qt::Key_S);
    QVERIFY(album.messages.isEmpty());
    QCOMPARE(album.photos()->asString("Desc"), QStringLiteral("Photo 2 moved"));
    QCOMPARE(album.photos()->asString("Photo"), gone);
}

void PhotosTests::unreadablePicturesShowTheirReason_data() {
    // Each row stores a bad file as the second photo and then browses onto it. The logged column
    // says whether the path must appear in the error log.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("says"); // empty: the view shows the path alone
    QTest::addColumn<bool>("logged");  // the decoders' own words are in the log
    const QString notFound = QStringLiteral("Picture not found");
    const QString unreadable = QStringLiteral("Picture cannot be shown");
    QTest::newRow("missing") << "gone.jpg" << notFound << "" << false;
    QTest::newRow("damaged") << "damaged.jpg" << unreadable
                             << "is damaged, or it holds no JPEG picture" << true;
    QTest::newRow("empty") << "empty.jpg" << unreadable << "is empty: it holds no picture" << true;
    QTest::newRow("svg") << "drawing.svg" << unreadable << "the photo album takes no .svg files"
                         << false;
    QTest::newRow("folder") << "folder.jpg" << unreadable << "is a folder, not a picture file"
                            << false;
    QTest::newRow("pipe") << "pipe.jpg" << unreadable << "is not a picture file: it is a pipe"
                          << false;
    QTest::newRow("png named jpg")
        << "png.jpg" << unreadable << "holds a PNG picture, though its name ends in .jpg" << true;
    // 6000 x 5000 is 30 megapixels, above the 25 megapixels the message names for this format.
    QTest::newRow("too large to decode") << "large.tga" << unreadable
                                         << "is 6000 × 5000 pixels, too large to show: in this "
                                            "format the album shows pictures of up to 25 "
                                            "megapixels"
                                         << false;
}

// Browsing onto each entry shows why its picture cannot be shown, in the album's words; the
// decoders' words go to Haltrin.log.
void PhotosTests::unreadablePicturesShowTheirReason() {
    QFETCH(QString, name);
    QFETCH(QString, heading);
    QFETCH(QString, says);
    QFETCH(bool, logged);
    // The second photo is the bad file written by makeBadPicture; the first is a good small photo.
    AlbumFixture album({Small});
    const QString path = QDir(album.photoFolder()).filePath(name);
    makeBadPicture(path);
    album.addPhotoFile(path);
    // Points the error log at the test's store folder. The scope guard resets it when the test
    // ends, even when a failed check returns early.
    setErrorLogFolder(album.store.folder());
    const auto defaultLog = qScopeGuard([] { setErrorLogFolder(QString()); });
    album.open();
    QTest::mouseClick(album.get("NextBtn"), Qt::LeftButton);
    QCOMPARE(album.number(), QStringLiteral("2 of 2"));
    QVERIFY(!album.view()->hasPicture());
    QVERIFY(!album.enabled("StretchBtn"));
    QCOMPARE(album.view()->noticeHeading(), heading);
    const QString detail = album.view()->noticeDetail();
    // An empty says column means only the path may be shown as the detail, as for a missing file.
    if (says.isEmpty()) {
        QCOMPARE(detail, path);
    } else {
        QVERIFY2(detail.contains(says), qPrintable(detail));
        QVERIFY2(detail.contains(path), qPrintable(detail));
    }
    QVERIFY2(!detail.contains(QLatin1String("@ error")), qPrintable(detail));
    // For each row, the log must name the path exactly when the row expects the decoder's own
    // words to be logged.
    const QString log = readFile(errorLogPath());
    QCOMPARE(log.contains(path), logged);
    QVERIFY(album.messages.isEmpty());
}

// Fitted, a PNG far larger than memory allows is read row by row and shown whole in little
// memory; at its own size it is refused with its size named, and stays fitted.
void PhotosTests::aHugePngIsShownFittedOnly() {
    AlbumFixture album({Small});
    // 7000 x 7000 is 49 megapixels. The file is written by netpbm, whose tools write row by row,
    // and then read back through PictureFile.
    const QString path = QDir(album.photoFolder()).filePath(QStringLiteral("huge.png"));
    const QSize huge(7000, 7000);
    QVERIFY(writeGradient(path, huge));
    const PictureFile file = pictureOrFail(path);
    QCOMPARE(file.size(), huge);
    // A 300 x 200 bound gives 200 x 200 for a square picture. Pixels 1 and 198 lie just inside
    // each corner of that square, and each must match its gradient corner within 12.
    const QImage fitted = file.read(QSize(300, 200));
    QCOMPARE(fitted.size(), QSize(200, 200));
    const struct {
        QPoint place;
        QColor colour;
    } corners[] = {{{1, 1}, Qt::red},
                   {{198, 1}, Qt::blue},
                   {{1, 198}, QColor(0, 255, 0)},
                   {{198, 198}, Qt::white}};
    for (const auto &corner : corners)
        QVERIFY2(distance(fitted.pixelColor(corner.place), corner.colour) < 12,
                 qPrintable(fitted.pixelColor(corner.place).name()));
    // Reading with no bound is refused with the size named, before any full-size decode.
    QVERIFY(errorOf(path).contains(
        QStringLiteral("is 7000 × 7000 pixels, too large to show at its own size")));

    album.addPhotoFile(path);
    TPhotoAlbumForm &window = album.open();
    QTest::mouseClick(album.get("NextBtn"), Qt::LeftButton);
    QVERIFY(album.view()->hasPicture());
    // The view reports the file's full size while keeping the decoded copy no wider than the
    // scroll box.
    QCOMPARE(album.view()->pictureSize(), huge);
    QVERIFY(album.enabled("StretchBtn"));
    // Zoom on this photo shows one message with the size and stays fitted, with the picture still
    // shown.
    pressAccessKey(&window, Qt::Key_Z);
    QVERIFY(!window.actualSize());
    QCOMPARE(album.messages.size(), 1);
    QVERIFY2(album.messages.first().contains(QStringLiteral("7000 × 7000 pixels")),
             qPrintable(album.messages.first()));
    QVERIFY(album.view()->hasPicture());
    QVERIFY(album.view()->decodedSize().width() <= album.get("ScrollBox1")->width());
}

// The decoders' limits hold from the first picture read: a photo of 36 megapixels zooms to its
// own size in a process that has read no other picture and never opened the picture dialog.
void PhotosTests::zoomsALargePhotoInAFreshProcess() {
    // Run with the variable unset, this test writes the photo and runs this test program again for
    // this test alone, with the variable set to the photo's path. That second process takes the
    // other branch. The parent requires it to exit with 0 within 120 seconds, and the temporary
    // directory lives until the parent returns.
    const QByteArray freshPhoto = qgetenv("HALTRIN_FRESH_PHOTO");
    // 6928 x 5196 is just under 36 megapixels.
    const QSize large(6928, 5196);
    if (freshPhoto.isEmpty()) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.jpg"));
        QVERIFY(writeGradient(path, large));
        QProcess fresh;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HALTRIN_FRESH_PHOTO"), path);
        fresh.setProcessEnvironment(environment);
        fresh.setProcessChannelMode(QProcess::ForwardedChannels);
        fresh.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("zoomsALargePhotoInAFreshProcess")});
        QVERIFY(fresh.waitForFinished(120000));
        QCOMPARE(fresh.exitCode(), 0);
        return;
    }
    // This is the branch the fresh process runs: the fixture starts with no photos, the given file
    // is added as the only photo, and Zoom must decode it at full size with no notice and no
    // message.
    AlbumFixture album({});
    album.addPhotoFile(QString::fromLocal8Bit(freshPhoto));
    album.photos()->first();
    TPhotoAlbumForm &window = album.open();
    QVERIFY(album.view()->hasPicture());
    pressAccessKey(&window, Qt::Key_Z);
    QVERIFY(window.actualSize());
    QCOMPARE(album.view()->decodedSize(), large);
    QCOMPARE(album.view()->noticeHeading(), QString());
    QVERIFY(album.messages.isEmpty());
}

void PhotosTests::backgroundReadsAsTheAlbumReads_data() {
    // Each row writes the same 60 x 40 picture (a 40 x 60 shape once it is turned upright) and
    // makes it Anna's background. The main window must show it turned upright and without any
    // message.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("orientation"); // the EXIF orientation; 0: none written
    QTest::addColumn<QSize>("shown");
    QTest::newRow("phone photo") << "phone.heic" << 0 << QSize(60, 40);
    QTest::newRow("photo on its side") << "side.jpg" << 6 << QSize(40, 60);
    // XPM is not in PictureFile's list of extensions, yet the background must still load it.
    QTest::newRow("icon in a format the album does not take") << "icon.xpm" << 0 << QSize(60, 40);
}

// The main window's background is read by the album's reader: phone photos, photos turned
// upright, and still every format Qt reads.
void PhotosTests::backgroundReadsAsTheAlbumReads() {
    QFETCH(QString, name);
    QFETCH(int, orientation);
    QFETCH(QSize, shown);
    // An installation with the single user Anna; the picture goes into its folder.
    Installation installation({"Anna"});
    const QString path = QDir(installation.folder()).filePath(name);
    QVERIFY(convert(
        {"-size", "60x40", "xc:red", "-fill", "blue", "-draw", "rectangle 30,0 59,39", path}));
    if (orientation)
        QCOMPARE(
            QProcess::execute(
                QStringLiteral("exiv2"),
                {QStringLiteral("-M"),
                 QStringLiteral("set Exif.Image.Orientation Short %1").arg(orientation), path}),
            0);
    {
        // The settings are written inside their own block, so the file is complete before the main
        // window starts.
        Settings ini(installation.iniPath());
        ini.writeString("TMainForm", "Anna", path);
        ini.writeFile();
    }
    // Any message that appears is answered Ok and recorded. The list must still be empty once Anna
    // is the current user.
    MessageRecorder messages;
    messages.answer(int(MsgResult::Ok));
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    QVERIFY(form);
    QTRY_COMPARE(form->currentUserName(), QStringLiteral("Anna"));
    messages.stop();
    QCOMPARE(messages.messages, QStringList());
    // The default background must not be shown, because the picture was read.
    QVERIFY(!form->DefaultBackgroundShown);
    const QImage background = form->backgroundPicture().toImage();
    QCOMPARE(background.size(), shown);
    QVERIFY(distance(background.pixelColor(2, 2), Qt::red) < 60);
}

void PhotosTests::descriptionOnlyAfterNewOrChange() {
    // While browsing, the description cannot be edited, so typed keys reach neither the field nor
    // the table.
    AlbumFixture album({Small});
    TPhotoAlbumForm &window = album.open();
    auto *description = album.get<QPlainTextEdit>("wwDBRichEdit1");
    QTest::keyClicks(description, "typed while browsing");
    QCOMPARE(description->toPlainText(), QStringLiteral("Photo 1"));
    QCOMPARE(album.photos()->asString("Desc"), QStringLiteral("Photo 1"));

    // Change puts focus in the description. The text of 307 characters (Photo 1 followed by 300
    // x's) is cut to 250 in the table, and saving raises no message and makes the field read-only
    // again.
    pressAccessKey(&window, Qt::Key_C);
    QVERIFY(description->hasFocus());
    description->moveCursor(QTextCursor::End);
    QTest::keyClicks(description, QString(300, QLatin1Char('x')));
    QCOMPARE(album.photos()->asString("Desc").size(), 250);
    pressAccessKey(&window, Qt::Key_S);
    QCOMPARE(album.messages, QStringList());
    QCOMPARE(album.photos()->state(), State::Browse);
    QVERIFY(description->isReadOnly());
}

// A file no decoder here reads is refused through the general error handler with a message
// naming the file and the format; the entry cannot be saved with it.
void PhotosTests::photoOfAnUnreadableFormat() {
    // The .emf file holds plain text and is chosen for a new entry.
    AlbumFixture album({Small});
    TPhotoAlbumForm &window = album.open();
    const QString drawing = QDir(album.photoFolder()).filePath(QStringLiteral("drawing.emf"));
    writeFile(drawing, QByteArray("not read here"));
    pressAccessKey(&window, Qt::Key_N);
    album.choosePicture(drawing);
    // Photo raises exactly one message, naming the file and its format, which the notice detail
    // repeats. The row keeps the path even though nothing can be shown.
    pressAccessKey(&window, Qt::Key_P);
    QCOMPARE(album.messages.size(), 1);
    QVERIFY(album.messages.first().contains(drawing));
    QVERIFY(album.messages.first().contains(QStringLiteral("enhanced Windows metafile")));
    QCOMPARE(album.photos()->asString("Photo"), drawing);
    QCOMPARE(album.view()->noticeHeading(), QStringLiteral("Picture cannot be shown"));
    QCOMPARE(album.view()->noticeDetail(), album.messages.first());
    // Cleared so that the next check sees only what Save says.
    album.messages.clear();
    // A new entry whose picture cannot be shown counts as having no picture, so Save is refused.
    // Cancel then leaves the single original row.
    pressAccessKey(&window, Qt::Key_S);
    QCOMPARE(album.messages, QStringList{"No picture to Save!"});
    QCOMPARE(album.photos()->state(), State::Insert);
    pressAccessKey(&window, Qt::Key_A);
    QCOMPARE(album.photos()->recordCount(), 1);
}

void PhotosTests::closeRule_data() {
    // Each row leaves the album in one of four states: browsing, editing, a new entry with a
    // picture, or a new entry without one ("empty"). It then types " new" and closes. yes answers
    // the save question, and description is the expected description of the row shown afterwards.
    QTest::addColumn<QString>("pending");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("description");
    const QString ask = QStringLiteral("Do you want to save your changes?");
    QTest::newRow("browsing") << "none" << true << QStringList() << 2 << "Photo 1";
    QTest::newRow("change, Yes") << "change" << true << QStringList{ask} << 2 << "Photo 1 new";
    QTest::newRow("change, No") << "change" << false << QStringList{ask} << 2 << "Photo 1";
    // A new entry starts with an empty description, so saving it stores " new" alone and adds a
    // third row.
    QTest::newRow("new with picture, Yes") << "new" << true << QStringList{ask} << 3 << " new";
    QTest::newRow("new with picture, No") << "new" << false << QStringList{ask} << 2 << "Photo 1";
    // Yes to saving a new entry with no picture is refused with the no-picture message. The entry
    // is then dropped and the album still closes.
    QTest::newRow("new without picture, Yes")
        << "empty" << true << QStringList{ask, "No picture to Save!"} << 2 << "Photo 1";
}

void PhotosTests::closeRule() {
    QFETCH(QString, pending);
    QFETCH(bool, yes);
    QFETCH(QStringList, messages);
    QFETCH(int, rows);
    QFETCH(QString, description);
    AlbumFixture album({Small, Small});
    TPhotoAlbumForm &window = album.open();
    const QString newFile = writePicture(QDir(album.photoFolder()).filePath("new.png"), Small);
    // Change uses C; a new entry uses N, and only the "new" rows also choose a picture with P.
    if (pending == QLatin1String("change")) {
        pressAccessKey(&window, Qt::Key_C);
    } else if (pending != QLatin1String("none")) {
        pressAccessKey(&window, Qt::Key_N);
        if (pending == QLatin1String("new")) {
            album.choosePicture(newFile);
            pressAccessKey(&window, Qt::Key_P);
        }
    }
    auto *text = album.get<QPlainTextEdit>("wwDBRichEdit1");
    text->moveCursor(QTextCursor::End);
    // Typed in every row: while browsing, the field is read-only, so "Photo 1" stays.
    QTest::keyClicks(text, " new");
    album.answers = {yes};
    // Closing runs the save question, answered from answers. Whatever the answer, the table must
    // end browsing.
    window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(album.messages, messages);
    QCOMPARE(album.photos()->state(), State::Browse);
    QCOMPARE(album.photos()->recordCount(), rows);
    QCOMPARE(album.photos()->asString("Desc"), description);
}

// The main window closes the album when the user changes; the album's closing rule runs first.
void PhotosTests::closingTheUsersWindowsRunsTheCloseRule() {
    Installation installation({"Anna"});
    // Starts the full main window for Anna and adds one photo row straight through its data
    // module. The album therefore opens on "1 of 1".
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    QVERIFY(form);
    QTRY_COMPARE(form->currentUserName(), QStringLiteral("Anna"));
    TDataModule1 &data = *form->dataModule();
    const QString picture = writePicture(QDir(installation.folder()).filePath("a.png"), Small);
    data.PhotoTable->insert();
    data.PhotoTable->setValue("UserNum", data.UserTable->asInt("UserNum"));
    data.PhotoTable->setValue("Desc", QStringLiteral("Before"));
    data.PhotoTable->setValue("Photo", picture);
    data.PhotoTable->post();

    // Yes answers the save question that closing the album will ask.
    MessageRecorder messages;
    messages.answer(MsgResult::Yes);
    bool wasOpen = false;
    // The handler runs while the album is modal inside PhotoBtnClick. It checks the main window
    // lists this window as the user's album, starts a change, and asks the main window to close
    // the user's windows from inside.
    whenModal("PhotoAlbumForm", [&](QWidget *window) {
        wasOpen = form->userWindow(TMainForm::UserWindow::PhotoAlbum) == window;
        QCOMPARE(part<QLabel>(window, "NumLabel")->text(), QStringLiteral("1 of 1"));
        pressAccessKey(window, Qt::Key_C);
        auto *text = part<QPlainTextEdit>(window, "wwDBRichEdit1");
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, " and after");
        form->CloseUserWindows(false);
    });
    // Returns only once the album has closed. By then the album must be gone from the user's
    // windows, the change saved and the table browsing.
    form->PhotoBtnClick();
    messages.stop();
    QVERIFY(wasOpen);
    QCOMPARE(form->userWindow(TMainForm::UserWindow::PhotoAlbum), nullptr);
    QCOMPARE(messages.messages, QStringList{"Do you want to save your changes?"});
    QCOMPARE(data.PhotoTable->state(), State::Browse);
    QCOMPARE(data.PhotoTable->asString("Desc"), QStringLiteral("Before and after"));
}

int main(int argc, char **argv) {
    // The application object is created before any test runs, and qExec receives the command line.
    // Naming a single test function there runs only that test, which is how
    // zoomsALargePhotoInAFreshProcess starts its second process.
    HaltrinApplication app(argc, argv);
    PhotosTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "photos_tests.moc"
