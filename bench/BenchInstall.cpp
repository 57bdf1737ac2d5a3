/*
 * Builds, once per scale, a large installation in the system temporary folder for benchmarks. It
 * holds a database of 20 users with show dates, results, journal entries and photo rows, plus 36
 * generated JPEG files that the photo rows point at. After DataModule1Create sets up the data
 * module on the folder, every row goes in inside one transaction, and the usage counters are set
 * from those rows before the commit. A "ready" file written after the build lets later runs reuse
 * the folder, while the settings file is rewritten on every call.
 */
#include "BenchInstall.h"

#include "JournalEntries.h"
#include "store/DataMod.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>

namespace {

constexpr int Users = 20;
constexpr int DatesPerUser = 500;
constexpr int ClassesPerDate = 10;
constexpr int JournalPerUser = 250;
constexpr int PhotosPerUser = 500;
// Shows, classes, horses and judges are numbered 1 up to their count, and the random choices below
// draw from those ranges.
constexpr int Shows = 200, Classes = 400, Horses = 300, Judges = 80, PointSystems = 10;
// Photo files: the first ones of 12 megapixels, the rest of 24; every third stored on its side
// with an EXIF orientation (written by exiv2), as phones do.
constexpr int TwelveMegapixelPhotos = 24, TwentyFourMegapixelPhotos = 12;
const QSize TwelveMegapixels(4000, 3000), TwentyFourMegapixels(6000, 4000);

void addNames(Database &db, const QString &table, const QString &field, const QString &stem,
              int count) {
    // Names are zero-padded to four digits, "Show 0001" to "Show 0200", and start unused until
    // countUsage sets UsedNum.
    for (int i = 1; i <= count; ++i)
        db.prepare(QStringLiteral("INSERT INTO %1 (%2, UsedNum) VALUES (?, 0)").arg(table, field))
            .bind(1, QStringLiteral("%1 %2").arg(stem).arg(i, 4, 10, QChar('0')))
            .run();
}

void addPointSystems(Database &db) {
    // Adds systems 4 to 10. Each place scores one point below the one before: "Circuit 4" gives
    // 11, 10, 9 and so on down to 4.
    for (int i = 4; i <= PointSystems; ++i)
        db.prepare(QStringLiteral("INSERT INTO PointSystems (PointSystem, CanDelete, First, "
                                  "Second, Third, Fourth, Fifth, Sixth, Seventh, Eigth) VALUES "
                                  "(?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"))
            .bindAll({QStringLiteral("Circuit %1").arg(i), i + 7, i + 6, i + 5, i + 4, i + 3, i + 2,
                      i + 1, i})
            .run();
}

// A busy picture: a gradient, coloured patches and grain, so that it compresses like a photo.
QImage paintPhoto(const QSize &size, QRandomGenerator &random) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv(int(random.bounded(360)), 120, 230));
    sky.setColorAt(1, QColor::fromHsv(int(random.bounded(360)), 160, 120));
    painter.fillRect(image.rect(), sky);
    // Sixty translucent patches, each up to a quarter of the picture in each direction, break up
    // the gradient.
    for (int patch = 0; patch < 60; ++patch)
        painter.fillRect(int(random.bounded(size.width())), int(random.bounded(size.height())),
                         int(random.bounded(size.width() / 4)),
                         int(random.bounded(size.height() / 4)),
                         QColor::fromHsv(int(random.bounded(360)), 140, 180, 120));
    // The painter is ended before the pixels are changed directly below.
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Grain from -12 to 12, added alike to red, green and blue and clamped to 0 to 255.
            const int grain = int(random.bounded(25)) - 12;
            const QRgb pixel = row[x];
            row[x] =
                qRgb(qBound(0, qRed(pixel) + grain, 255), qBound(0, qGreen(pixel) + grain, 255),
                     qBound(0, qBlue(pixel) + grain, 255));
        }
    }
    return image;
}

QStringList writePhotos(const QString &folder, QRandomGenerator &random) {
    const QDir photos(QDir(folder).filePath(QStringLiteral("Photos")));
    QDir().mkpath(photos.path());
    QStringList files;
    for (int i = 0; i < TwelveMegapixelPhotos + TwentyFourMegapixelPhotos; ++i) {
        const bool twelve = i < TwelveMegapixelPhotos;
        // The index does not restart for the larger photos: files run from "12mp-00.jpg" to
        // "12mp-23.jpg", then "24mp-24.jpg" to "24mp-35.jpg".
        const QString file = photos.filePath(
            QStringLiteral("%1mp-%2.jpg").arg(twelve ? 12 : 24).arg(i, 2, 10, QChar('0')));
        paintPhoto(twelve ? TwelveMegapixels : TwentyFourMegapixels, random).save(file, "JPEG", 90);
        // Indexes 2, 5, 8 and so on, 12 of the 36, get orientation 6. QProcess::execute waits for
        // exiv2, and its exit code is not looked at.
        if (i % 3 == 2)
            QProcess::execute(
                QStringLiteral("exiv2"),
                {QStringLiteral("-M"), QStringLiteral("set Exif.Image.Orientation Short 6"), file});
        files << file;
    }
    return files;
}

// Formatted entries of 1 to 20 kB of RTF, which the users' journals take in turn.
QStringList journalEntries() {
    constexpr int Kinds = 12, FewestWords = 120, MostWords = 2400;
    QStringList entries;
    for (int kind = 0; kind < Kinds; ++kind)
        entries << formattedEntry(FewestWords + kind * (MostWords - FewestWords) / (Kinds - 1),
                                  quint32(kind + 1));
    return entries;
}

void addUser(Database &db, int user, int scale, QRandomGenerator &random,
             const QStringList &photoFiles, const QStringList &entries) {
    db.prepare(QStringLiteral("INSERT INTO Users (User, WantPassword) VALUES (?, 0)"))
        .bind(1, QStringLiteral("Rider %1").arg(user, 2, 10, QChar('0')))
        .run();
    // A longer history starts earlier: 500 show dates take about four years.
    QDate date = QDate(2012, 1, 1).addYears(-4 * (scale - 1));
    // Each date comes 1 to 5 days after the last, 3 on average, so 500 dates span about 1500 days.
    for (int d = 0; d < DatesPerUser * scale; ++d) {
        date = date.addDays(1 + int(random.bounded(5)));
        const int show = 1 + int(random.bounded(Shows));
        const int judge = 1 + int(random.bounded(Judges));
        const int system = 1 + int(random.bounded(PointSystems));
        db.prepare(QStringLiteral("INSERT INTO UserShows VALUES (?, ?, ?, ?, ?)"))
            .bindAll({user, date, show, judge, system})
            .run();
        // The ten results of a date share its show, judge and point system. Place runs from 0 to 8
        // and riders from 8 to 27, so a place never exceeds the riders.
        for (int c = 0; c < ClassesPerDate; ++c)
            db.prepare(QStringLiteral("INSERT INTO Results (UserNum, Date, ShowNum, ClassNum, "
                                      "HorseNum, Place, NumRiders, JudgeNum, PointSystemNum) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"))
                .bindAll({user, date, show, 1 + int(random.bounded(Classes)),
                          1 + int(random.bounded(Horses)), int(random.bounded(9)),
                          8 + int(random.bounded(20)), judge, system})
                .run();
    }
    const QDate firstEntry = QDate(2014, 1, 1).addYears(-2 * (scale - 1));
    // An entry every third day, with text taken in turn and shifted by the user number, so that
    // users start on different kinds.
    for (int j = 0; j < JournalPerUser * scale; ++j)
        db.prepare(QStringLiteral("INSERT INTO Journal VALUES (?, ?, ?)"))
            .bindAll({user, firstEntry.addDays(j * 3), entries[(user + j) % entries.size()]})
            .run();
    // The photo rows cycle through the 36 files, so many rows name the same file.
    for (int p = 0; p < PhotosPerUser * scale; ++p)
        db.prepare(QStringLiteral("INSERT INTO Photos (UserNum, Desc, Photo) VALUES (?, ?, ?)"))
            .bindAll({user, QStringLiteral("Photo %1").arg(p), photoFiles[p % photoFiles.size()]})
            .run();
}

// Every counter counts the rows that refer to it.
void countUsage(Database &db) {
    const struct {
        const char *table, *number, *from;
    } lists[] = {
        {"Shows", "ShowNum", "SELECT ShowNum AS n FROM UserShows"},
        {"Classes", "ClassNum", "SELECT ClassNum AS n FROM Results"},
        {"Horses", "HorseNum", "SELECT HorseNum AS n FROM Results"},
        {"Judges", "JudgeNum",
         "SELECT JudgeNum AS n FROM UserShows UNION ALL SELECT JudgeNum FROM Results"},
        {"PointSystems", "PointSystemNum",
         "SELECT PointSystemNum AS n FROM UserShows UNION ALL SELECT PointSystemNum FROM Results"},
    };
    // Judges and point systems count rows in both tables; UNION ALL keeps each reference. A judge
    // used on one date counts 1 + 10 = 11.
    for (const auto &list : lists)
        db.exec(QStringLiteral("UPDATE %1 SET UsedNum = (SELECT count(*) FROM (%3) WHERE n = "
                               "%1.%2)")
                    .arg(QLatin1String(list.table), QLatin1String(list.number),
                         QLatin1String(list.from)));
}

void build(const QString &folder, int scale) {
    TDataModule1 data(folder);
    data.DataModule1Create();
    Database &db = data.database();
    // A fixed seed, so that each build draws the same sequence.
    QRandomGenerator random(7);
    // The photos are written before the transaction, so the rows can name files that already
    // exist.
    const QStringList photoFiles = writePhotos(folder, random);
    const QStringList entries = journalEntries();
    db.startTransaction();
    addNames(db, "Shows", "Show", "Show", Shows);
    addNames(db, "Classes", "Class", "Class", Classes);
    addNames(db, "Horses", "Horse", "Horse", Horses);
    addNames(db, "Judges", "Judge", "Judge", Judges);
    addPointSystems(db);
    for (int user = 1; user <= Users; ++user)
        addUser(db, user, scale, random, photoFiles, entries);
    // Runs after every row is in and before the commit, so the counts cover exactly the committed
    // rows.
    countUsage(db);
    db.commit();
}

// An installation in daily use: the tip of the day is off and the setup wizard has run, so
// that a start shows nothing but the main window.
void writeSettings(const QString &folder) {
    QFile settings(QDir(folder).filePath(QStringLiteral("Haltrin.INI")));
    // Truncates and rewrites the file on every call, so settings changed by an earlier run are
    // reset.
    if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
        settings.write("[Tips]\nShowTips=0\n[Wizard]\nWizardRan=1\n");
}

} // namespace

int benchScale() {
    // An unset or non-numeric variable reads as 0. That and any value of 1 or less give scale 1,
    // while "4" gives 4.
    const int scale = qEnvironmentVariableIntValue("HALTRIN_BENCH_SCALE");
    return scale > 1 ? scale : 1;
}

QString benchInstallationFolder() {
    const int scale = benchScale();
    const QString name = scale == 1 ? QStringLiteral("haltrin-bench-3")
                                    : QStringLiteral("haltrin-bench-3-x%1").arg(scale);
    const QString folder = QDir::temp().filePath(name);
    const QString ready = QDir(folder).filePath(QStringLiteral("ready"));
    // The marker is written only after build returns, so an interrupted build leaves none, and the
    // next call clears the folder and builds again.
    if (!QFileInfo::exists(ready)) {
        QDir(folder).removeRecursively();
        build(folder, scale);
        QFile marker(ready);
        marker.open(QIODevice::WriteOnly);
    }
    // Written even when the folder is reused.
    writeSettings(folder);
    return folder;
}
