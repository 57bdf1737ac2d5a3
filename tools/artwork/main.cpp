// Draws the program's artwork and writes it as PNG files into a resources folder, each picture
// at 1x (NAME.png) and at 2x (NAME@2x.png).
//
// Button picture list (position: use; "-" disabled, "*" under the pointer):
//   0 New            6 New-          29 New*         (add a row, add a user)
//   1 Change         7 Change-       31 Change*      (change a row, change a user)
//   2 Delete         8 Delete-       27 Delete*      (delete a row, delete a user)
//   3 Cancel         9 Cancel-       32 Cancel*      (also No, Abort)
//   4 Ok            10 Ok-           33 Ok*          (also Save, Yes)
//   5 Exit          11 Exit-         43 Exit*
//  13 Previous      15 Previous-     41 Previous*
//  14 Next          16 Next-         42 Next*
//  53 Print         55 Print-        54 Print*
//  62 Points        64 Points-       63 Points*
//  25 Spell         28 Spell-        35 Spell*       (journal spell check)
//  36 Photo file    37 Photo file-   38 Photo file*  (album: choose the picture file)
//  44 Zoom          49 Zoom-         50 Zoom*        (album: fitted / actual size)
//  17 Users, Judges 34 Users*
//  18 Journal       26 Journal*
//  12 Photo Album   22 Photo Album*
//  19 Show Results
//  20 Utility       23 Utility*
//  45 Help, Help File               46 Help*
//  24 Password      30 Horses        39 Shows        40 Classes      61 Point Systems
//  21 Background    48 Repair Data   52 Upgrade      60 Setup Wizard
//  47 About         56 Email Us      57 Web Page     58 Tips         59 Tutorials
//  51 spare (a plain grey button)
//
// Toolbar pictures (20 x 20, by name): bold, italic, underline, color, cut, copy, paste, undo,
// redo; the journal's formatting toolbar.
//
// Ribbons 1 to 8: blue, red, yellow, white, pink, green, purple, brown.
//
// The program's icon: icon/haltrin-SIZE.png at every size of the icon theme, and icon/haltrin.svg.

#include "buttons.h"
#include "icon.h"
#include "pictures.h"
#include "toolbar.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <functional>

namespace {

// The scales every picture is drawn at: NAME.png for ordinary screens and NAME@2x.png, twice as
// many pixels each way, which the program picks on screens of twice the density or more.
constexpr int Scales[] = {1, 2};

QString fileNameAt(const QString &name, int scale) {
    return scale == 1 ? name + QStringLiteral(".png")
                      : QStringLiteral("%1@%2x.png").arg(name).arg(scale);
}

// Written at the highest compression, so that the pictures take little room in the repository.
bool save(const QImage &img, const QDir &dir, const QString &fileName) {
    const QString path = dir.filePath(fileName);
    constexpr int smallestFile = 0;
    if (!QDir().mkpath(QFileInfo(path).path()) || !img.save(path, "PNG", smallestFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool saveAtEveryScale(const std::function<QImage(int scale)> &draw, const QDir &dir,
                      const QString &name) {
    bool ok = true;
    for (int scale : Scales)
        ok &= save(draw(scale), dir, fileNameAt(name, scale));
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    // Fonts need a GUI application, but no screen is needed to draw into images.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork RESOURCES_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    bool ok = true;
    for (int i = 0; i < art::buttonCount; ++i)
        ok &= saveAtEveryScale([i](int scale) { return art::buttonPicture(i, scale); }, out,
                               QString("buttons/%1").arg(i, 2, 10, QChar('0')));
    for (const QString &name : art::toolbarNames())
        ok &= saveAtEveryScale([&name](int scale) { return art::toolbarPicture(name, scale); }, out,
                               QString("toolbar/%1").arg(name));
    for (int place = 1; place <= art::ribbonCount; ++place)
        ok &= saveAtEveryScale([place](int scale) { return art::ribbonPicture(place, scale); }, out,
                               QString("ribbons/%1").arg(place));
    ok &= saveAtEveryScale(art::aboutPicture, out, "ABOUTPIC");
    ok &= saveAtEveryScale(art::openBookPicture, out, "OPENBOOK");
    ok &= saveAtEveryScale(art::photoBookPicture, out, "PHOTOBOOK");
    ok &= saveAtEveryScale(art::clipboardPicture, out, "CLIPBOARD");
    for (int size : art::iconSizes())
        ok &= save(art::iconPicture(size), out, QString("icon/haltrin-%1.png").arg(size));
    ok &= art::writeIconSvg(out.filePath("icon/haltrin.svg"));
    return ok ? 0 : 1;
}
