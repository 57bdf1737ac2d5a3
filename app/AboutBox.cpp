/*
 * Builds the about window, which also serves as the start-up splash, and shows it either modally
 * or as a window that closes itself. ShowAbout starts the tune through playDarerIdarar, then
 * either runs a TAboutForm held on the stack or makes a splash on the heap. The splash deletes
 * itself when closed, and splashForm remembers it so splashShown can ask whether it is still up.
 * The constructor lays out a fixed black panel holding the picture and four labels made by
 * addLabel, and showEvent centres the window on its screen each time it is shown.
 */
#include "app/AboutBox.h"

#include "app/Maker.h"
#include "base/StringRes.h"
#include "ui/DecoratedLabel.h"
#include "ui/Fonts.h"
#include "ui/ImageLists.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaDevices>
#include <QPointer>
#include <QScreen>
#include <QSoundEffect>
#include <QTimer>

namespace {

constexpr int SplashMilliseconds = 1000;

// Held as a QPointer, so once the self-deleting splash is gone the pointer reads null and
// splashShown answers false instead of touching a freed window.
QPointer<TAboutForm> &splashForm() {
    static QPointer<TAboutForm> form;
    return form;
}

// Plays the tune without waiting for it; without a sound device there is nothing to play on.
void playDarerIdarar() {
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    // Made once on the first call and parented to the application object, so it lives as long as
    // the application; later calls only play it again.
    static QSoundEffect *const wave = [] {
        auto *effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc:/DarerIdarar.wav")));
        return effect;
    }();
    wave->play();
}

// A splash gets Qt::SplashScreen and the About window gets Qt::Dialog; both have no frame and stay
// above other windows.
Qt::WindowFlags aboutFlags(bool asSplash) {
    return (asSplash ? Qt::SplashScreen : Qt::Dialog) | Qt::FramelessWindowHint |
           Qt::WindowStaysOnTopHint;
}

} // namespace

TAboutForm::TAboutForm(bool asSplash) : QDialog(nullptr, aboutFlags(asSplash)), splash(asSplash) {
    ensureResourcesLoaded();
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About Haltrin"));
    // The child geometries below are absolute pixel places that assume this fixed size.
    setFixedSize(311, 311);
    setCursor(Qt::PointingHandCursor);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // The form's rect here is already the fixed 311 by 311 set above, so the panel covers the
    // whole window.
    panel->setGeometry(rect());
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette black = panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel->setPalette(black);

    Image1 = new QLabel(panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(5, 5, 300, 300);
    Image1->setPixmap(resourcePicture(QStringLiteral("ABOUTPIC"), Image1->devicePixelRatioF()));

    // The maker's notice and address stand on a dark band, off the busy foot of the picture.
    auto *band = new QWidget(panel);
    band->setObjectName(QStringLiteral("NoticeBand"));
    band->setGeometry(5, 240, 300, 62);
    band->setAutoFillBackground(true);
    QPalette shade = band->palette();
    shade.setColor(QPalette::Window, QColor(0, 0, 0, 210));
    band->setPalette(shade);

    // The labels are children of the form rather than the panel, and because they are made after
    // it they sit above the panel and band.
    fcLabel1 = addLabel("fcLabel1", tr("Welcome to\nHaltrin"), Qt::cyan, QRect(5, 10, 300, 58));
    VersionLabel =
        addLabel("VersionLabel", StringRes::versionText(), Qt::cyan, QRect(5, 68, 300, 26));
    MakerLabel =
        addLabel("MakerLabel", tr("\u00a9 Haltrin Software"), Qt::magenta, QRect(5, 244, 300, 26));
    WebLabel = addLabel("WebLabel", Maker::webPage().host(), Qt::cyan, QRect(5, 272, 300, 26));
}

DecoratedLabel *TAboutForm::addLabel(const char *name, const QString &text, const QColor &color,
                                     const QRect &place) {
    auto *label = new DecoratedLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setFont(layoutFont(QStringLiteral("Arial"), 12));
    label->setFaceColor(color);
    label->setDepth(4);
    label->setAlignment(Qt::AlignCenter);
    label->setText(text);
    label->setGeometry(place);
    return label;
}

void TAboutForm::showEvent(QShowEvent *event) {
    if (const QScreen *shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TAboutForm::mousePressEvent(QMouseEvent *) {
    close();
}

// Keys never close the splash; the About window closes on any key.
void TAboutForm::keyPressEvent(QKeyEvent *event) {
    // The event is not handed to QDialog::keyPressEvent, so Escape and Enter do nothing beyond
    // what follows.
    event->accept();
    if (!splash)
        close();
}

void ShowAbout(bool asSplash) {
    playDarerIdarar();
    if (!asSplash) {
        TAboutForm about(false);
        about.exec();
        return;
    }
    auto *form = new TAboutForm(true);
    // The splash deletes itself when closed, whether by the timer or by a click.
    form->setAttribute(Qt::WA_DeleteOnClose);
    splashForm() = form;
    // The form is the timer's context, so the call is dropped if a click already closed and
    // deleted the form.
    QTimer::singleShot(SplashMilliseconds, form, &QWidget::close);
    form->show();
    // Paints at once instead of waiting for the event loop, so the splash appears even while
    // start-up keeps the loop busy.
    form->repaint();
}

bool splashShown() {
    return splashForm() && splashForm()->isVisible();
}
