/*
 * Fills an empty data folder with a fixed sample record book in one transaction. The lookup lists
 * and a point system come first, then each rider with two seasons of show dates and class results,
 * a journal and photos. A fixed seed makes every run produce the same rows, dates and pictures.
 * This holds only while the calls to pick keep their order, because each call takes the next
 * number from one shared generator.
 */
#include "app/SampleData.h"

#include "app/Passwords.h"
#include "journal/RtfWriter.h"
#include "store/DataMod.h"
#include "store/Transaction.h"
#include "store/Usage.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// Rows are added in array order. Later code treats the n-th name as number n: it picks show and
// class numbers from 1 to the array size, and reads HorseNames[n - 1] for horse n.
const char *const ShowNames[] = {"Spring Fling Horse Show",  "Maple Leaf Classic",
                                 "County Fair Open Show",    "Summer Sizzler",
                                 "Blue Ribbon Invitational", "Autumn Harvest Show",
                                 "Oak Hill Hunter Pace",     "Winter Warm-Up Series"};
const char *const ClassNames[] = {"Hunter Under Saddle",
                                  "Equitation on the Flat",
                                  "Walk-Trot",
                                  "Western Pleasure",
                                  "Trail",
                                  "Showmanship at Halter",
                                  "Crossrails",
                                  "Short Stirrup Hunter",
                                  "Hunter Over Fences",
                                  "Barrel Racing",
                                  "Pole Bending",
                                  "Pleasure Driving"};
const char *const HorseNames[] = {"Dusty",        "Moonlight Sonata", "Biscuit",
                                  "Captain Jack", "Pepper",           "Sir Galahad"};
const char *const JudgeNames[] = {"Margaret Hill", "Tom O'Reilly", "Susan Park",
                                  "Dr. James Whitfield", "Linda Gomez"};

// horses holds two horse numbers, 1-based into HorseNames; a rider's classes alternate between
// them.
struct Rider {
    const char *name;
    const char *password; // empty: none wanted
    int horses[2];
};
const Rider Riders[] = {{"Anna", "PONY", {1, 2}}, {"Bob", "", {3, 4}}, {"Chloe", "", {5, 6}}};

// The %1 in a line is replaced by the rider's first horse; lines without it are used as they are.
const char *const JournalLines[] = {
    "Warmed up slowly today; %1 was stiff on the left rein but loosened after ten minutes.",
    "Practised our halts and the figure eight. Trainer says my hands are quieter.",
    "Long hack through the woods. %1 spooked at a deer and then settled right down.",
    "Jumped a small course for the first time this season. Two rails down, lots to work on.",
    "Bathed and clipped %1 for the show. Packed the trailer the night before.",
    "Rest day. Cleaned all the tack and oiled the saddle."};

// A journal entry as a rider formats it: a coloured heading, the day's notes, a bulleted list
// of what to work on and a signature line, in several fonts.
QTextCharFormat textFormat(const QString &family, qreal points, const QColor &colour,
                           bool bold = false, bool italic = false) {
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    format.setForeground(colour);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    return format;
}

const char *const Headings[] = {"At the barn", "Lesson notes", "Out on the trail",
                                "Jumping day", "Show prep",    "Quiet day"};
const char *const Goals[] = {"Softer contact on the left rein", "Square halts",
                             "Counting strides to the fence", "Keep my heels down",
                             "Lengthen the trot on the long side"};
const QColor GoalColours[] = {QColor(0, 128, 0), QColor(192, 0, 0), QColor(0, 0, 160)};

// The entry number chooses the heading, and also whether 2 (even entry) or 3 (odd entry) goals
// follow. Headings cycle through 6 items, goals through 5 and colours through 3. For example,
// entry 3 gets "Jumping day", then Goals[3], Goals[4] and Goals[0] in colours 0, 1 and 2.
QString journalEntry(const QString &notes, const QString &horse, int entry) {
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertText(QString::fromUtf8(Headings[entry % std::size(Headings)]),
                      textFormat(QStringLiteral("Comic Sans MS"), 16, QColor(0, 0, 128), true));
    // A default block format ends the centring, which would otherwise carry over to the notes.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(notes, textFormat(QStringLiteral("Arial"), 12, Qt::black));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("To work on:"),
                      textFormat(QStringLiteral("Arial"), 12, Qt::black, false, true));
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    for (int goal = 0; goal < 2 + entry % 2; ++goal) {
        if (goal == 0) {
            cursor.insertBlock(QTextBlockFormat());
            cursor.createList(bullets);
        } else {
            // insertBlock without a format keeps the current block's format, list membership
            // included, so the goal joins the same bulleted list.
            cursor.insertBlock(); // the next item of the same list
        }
        cursor.insertText(QString::fromUtf8(Goals[(entry + goal) % std::size(Goals)]),
                          textFormat(QStringLiteral("Arial"), 12,
                                     GoalColours[(entry + goal) % std::size(GoalColours)]));
    }
    QTextBlockFormat signature;
    signature.setAlignment(Qt::AlignRight);
    // A fresh block format leaves the list, so the signature is a plain paragraph aligned right.
    cursor.insertBlock(signature);
    cursor.insertText(
        QStringLiteral("Good %1!").arg(horse),
        textFormat(QStringLiteral("Times New Roman"), 14, QColor(128, 0, 128), false, true));
    return RtfWriter::write(document);
}

class SampleWriter {
public:
    // The fixed seed repeats the same sequence of numbers on every run.
    explicit SampleWriter(TDataModule1 &data) : data_(data), random_(20260411) {}

    void write() {
        // Nothing is committed until the last rider is written. Any exception thrown on the way,
        // such as a photo that cannot be saved, skips the commit.
        Transaction transaction(data_.database());
        // The lists are written before the riders, because show dates and results refer to their
        // numbers.
        addList(data_.ShowTable, "Show", ShowNames);
        addList(data_.ClassTable, "Class", ClassNames);
        addList(data_.HorsesTable, "Horse", HorseNames);
        addList(data_.JudgesTable, "Judge", JudgeNames);
        addCircuitPointSystem();
        for (const Rider &rider : Riders)
            addRider(rider);
        transaction.commit();
        // Leaves the Users cursor on the first user.
        data_.UserTable->first();
    }

private:
    template <size_t N>
    void addList(Table *table, const char *field, const char *const (&names)[N]) {
        for (const char *name : names) {
            table->insert();
            table->setValue(field, QString::fromUtf8(name));
            // Each counter starts at 0 and is raised afterwards as show dates and results refer to
            // the row.
            table->setValue("UsedNum", 0);
            table->post();
        }
    }

    void addCircuitPointSystem() {
        Table *systems = data_.PointSystemsTable;
        systems->insert();
        // Within the 0 to 8 points a place that the point-system editor allows.
        systems->setValue("PointSystem", QStringLiteral("County Circuit 8-6-4"));
        systems->setValue("CanDelete", true);
        // Places 1 to 8 score 8, 6, 4, 3, 2, 1, 0 and 0.
        const int points[] = {8, 6, 4, 3, 2, 1, 0, 0};
        for (int place = 0; place < 8; ++place)
            systems->setValue(Points::placeFields()[place], points[place]);
        systems->setValue("UsedNum", 0);
        systems->post();
    }

    // bounded excludes its upper end, hence the +1: pick(2, 4) returns 2, 3 or 4.
    int pick(int low, int high) { return int(random_.bounded(low, high + 1)); }

    void addRider(const Rider &rider) {
        Table *users = data_.UserTable;
        users->insert();
        users->setValue("User", QString::fromUtf8(rider.name));
        const bool wantsPassword = rider.password[0] != '\0';
        users->setValue("WantPassword", wantsPassword);
        if (wantsPassword)
            users->setValue("Password", Passwords::hash(QString::fromUtf8(rider.password)));
        users->post();
        // UserNum is read after post, which is when the row has its number.
        const int userNum = users->asInt("UserNum");
        for (int year : {2025, 2026})
            addSeason(userNum, rider, year);
        addJournal(userNum, rider);
        addPhotos(userNum, rider);
    }

    void addSeason(int userNum, const Rider &rider, int year) {
        // Seven shows run from a day between 5 and 20 April, with 14 to 30 days between them. For
        // example, a start on 10 April with gaps of 20 ends on 8 August. Even the latest case, 20
        // April plus 6 × 30 days, ends on 17 October of the same year.
        QDate date(year, 4, pick(5, 20));
        for (int show = 0; show < 7; ++show) {
            const int showNum = pick(1, int(std::size(ShowNames)));
            const int judgeNum = pick(0, int(std::size(JudgeNames)));
            const int systemNum = pick(1, 4);
            addShowDate(userNum, date, showNum, judgeNum, systemNum);
            const int classes = pick(2, 4);
            for (int i = 0; i < classes; ++i)
                addClass(userNum, date, showNum, rider.horses[i % 2], judgeNum, systemNum);
            date = date.addDays(pick(14, 30));
        }
    }

    void addShowDate(int userNum, QDate date, int showNum, int judgeNum, int systemNum) {
        Table *dates = data_.UserShowTable;
        dates->insert();
        dates->setValue("UserNum", userNum);
        dates->setValue("Date", date);
        dates->setValue("ShowNum", showNum);
        dates->setValue("JudgeNum", judgeNum);
        dates->setValue("PointSystemNum", systemNum);
        dates->post();
        // Usage changes are counted from an empty set of references to the posted row's
        // references, as for a newly added row.
        countChanges(data_, newShowReferences(), showReferences(*dates));
    }

    void addClass(int userNum, QDate date, int showNum, int horseNum, int judgeNum, int systemNum) {
        const int classNum = pick(1, int(std::size(ClassNames)));
        const int riders = pick(3, 18);
        Table *results = data_.ResultsTable;
        results->insert();
        results->setValue("UserNum", userNum);
        results->setValue("Date", date);
        results->setValue("ShowNum", showNum);
        results->setValue("ClassNum", classNum);
        results->setValue("HorseNum", horseNum);
        // The place never exceeds the number of riders or the eight places that score.
        results->setValue("Place", pick(0, std::min(8, riders)));
        results->setValue("NumRiders", riders);
        results->setValue("JudgeNum", judgeNum);
        results->setValue("PointSystemNum", systemNum);
        results->post();
        countChanges(data_, newClassReferences(), classReferences(*results));
    }

    void addJournal(int userNum, const Rider &rider) {
        const QString horse = QString::fromUtf8(HorseNames[rider.horses[0] - 1]);
        // Six entries start between 1 and 10 March, 3 to 12 days apart; the entry counter picks
        // each one's formatting.
        QDate date(2026, 3, pick(1, 10));
        int entry = 0;
        for (const char *line : JournalLines) {
            Table *journal = data_.JournalTable;
            journal->insert();
            journal->setValue("UserNum", userNum);
            journal->setValue("Date", date);
            journal->setValue(
                "Memo", journalEntry(QString::fromUtf8(line).replace("%1", horse), horse, entry++));
            journal->post();
            date = date.addDays(pick(3, 12));
        }
    }

    // Photos as a camera or a phone leaves them: JPEG files of several sizes, most larger than
    // the album shows them, one of them upright.
    void addPhotos(int userNum, const Rider &rider) {
        // Photos go in a Photos folder under the program folder. Files are named after the rider
        // and a counter, e.g. "Anna-1.jpg", so a second run writes the same files again. The Photo
        // field keeps the full path.
        const QDir folder(QDir(data_.programFolder()).filePath(QStringLiteral("Photos")));
        QDir().mkpath(folder.path());
        const struct {
            const char *description;
            QSize size;
        } photos[] = {
            {"Our first blue ribbon", {1600, 1200}},
            {"Schooling over the oxer", {900, 1200}},
            {"Braided for the show", {260, 195}},
            {"Turned out in the paddock", {2400, 1600}},
        };
        int number = 0;
        for (const auto &photo : photos) {
            const QString file = folder.filePath(
                QStringLiteral("%1-%2.jpg").arg(QString::fromUtf8(rider.name)).arg(++number));
            writePhoto(file, drawPhoto(photo.size));
            Table *table = data_.PhotoTable;
            table->insert();
            table->setValue("UserNum", userNum);
            table->setValue("Desc", QString::fromUtf8(photo.description));
            table->setValue("Photo", file);
            table->post();
        }
    }

    static void writePhoto(const QString &file, const QImage &photo) {
        // Saved at quality 88. A failed save throws, which also stops the transaction before its
        // commit.
        if (!photo.save(file, "JPEG", 88))
            throw StoreError(StoreErrorKind::Engine,
                             QStringLiteral("Cannot write the picture '%1'").arg(file));
    }

    // A painted scene: sky, a field, a fence and a horse's silhouette, drawn on a 480 x 360
    // stage that fills the picture's height and is centred across its width.
    QImage drawPhoto(const QSize &size) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, size.height() * 0.6);
        sky.setColorAt(0, QColor::fromHsv(pick(190, 220), 120, 240));
        sky.setColorAt(1, QColor(235, 245, 255));
        painter.fillRect(image.rect(), sky);
        // The 480 × 360 stage is scaled to the picture's height and centred across its width. For
        // 900 × 1200, scale is 3.33, the stage is 1600 wide and is shifted by −350, so its sides
        // are cropped. For 260 × 195, scale is about 0.54 and the stage fills the width exactly.
        const double scale = size.height() / 360.0;
        // The field starts 220 stage units down, scaled here by hand because the painter's scaling
        // is set only afterwards.
        painter.fillRect(QRectF(0, 220 * scale, size.width(), size.height()),
                         QColor::fromHsv(pick(80, 120), 150, 170));
        painter.translate((size.width() - 480 * scale) / 2, 0);
        painter.scale(scale, scale);
        painter.setPen(QPen(QColor(250, 250, 250), 6));
        // The rails reach one picture width, in stage units, past each side of the stage, so they
        // cross the whole picture however the stage is shifted.
        const double fenceEnds = size.width() / scale;
        painter.drawLine(QLineF(-fenceEnds, 250, 480 + fenceEnds, 250));
        painter.drawLine(QLineF(-fenceEnds, 280, 480 + fenceEnds, 280));
        QPainterPath horse;
        // With x from 120 to 260, the body and head stay within the stage: the head's right edge
        // is at most x + 175 = 435 < 480.
        const int x = pick(120, 260);
        horse.addRoundedRect(x, 190, 130, 55, 25, 25);
        horse.addRoundedRect(x + 110, 140, 35, 80, 15, 15);
        horse.addEllipse(x + 115, 125, 60, 32);
        for (int leg : {10, 35, 90, 112})
            horse.addRect(x + leg, 235, 12, 70);
        painter.fillPath(horse, QColor::fromHsv(pick(15, 35), 160, pick(70, 150)));
        painter.end();
        return image;
    }

    TDataModule1 &data_;
    QRandomGenerator random_;
};

} // namespace

// The caller's data module must be open. Every row is written into it in one transaction.
void fillSampleData(TDataModule1 &data) {
    SampleWriter(data).write();
}
