/*
 * Runs the Upgrade menu command. It checks the version-file address from the settings, then shows
 * a modal dialog while an UpdateCheck fetches the file. It then reports the outcome and, for a
 * newer version, offers to open its download page. The dialog starts the check only when it is
 * first shown and follows the download on a bar. Esc and Cancel only cancel the check; the dialog
 * closes itself with accept() when the check reports finished. The outcome is kept in the dialog
 * and read back after exec() returns.
 */
#include "app/Upgrade.h"

#include "app/Main.h"
#include "base/StringRes.h"
#include "ui/DecoratedLabel.h"
#include "ui/Fonts.h"
#include "ui/ImageLists.h"
#include "ui/Msg.h"
#include "ui/PictureButton.h"

#include <QDesktopServices>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace {

// Fifteen seconds for the whole fetch, handed to UpdateCheck's single-shot timer.
constexpr int TimeoutMilliseconds = 15000;
const char *const DefaultVersionFile = "https://www.haltrin.example/version.txt";

// Newer and Cancelled both fall through to the cancelled text; UpgradeMenuClick calls this only
// when the outcome is not Newer.
QString outcomeText(UpdateOutcome outcome) {
    switch (outcome) {
    case UpdateOutcome::Current:
        return StringRes::newestVersion();
    case UpdateOutcome::Unreachable:
        return StringRes::updateServerUnreachable();
    case UpdateOutcome::TimedOut:
        return StringRes::updateTimedOut();
    case UpdateOutcome::BadAnswer:
        return StringRes::updateAnswerBad();
    case UpdateOutcome::Newer:
    case UpdateOutcome::Cancelled:
        break;
    }
    return StringRes::updateCancelled();
}

} // namespace

// The title-bar hints leave out a close button. The check is a child of the dialog, so it is
// destroyed with the dialog.
TUpgradeForm::TUpgradeForm(QWidget *parent, const QUrl &versionFile, int timeoutMilliseconds)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      check(new UpdateCheck(versionFile, timeoutMilliseconds, this)) {
    ensureResourcesLoaded();
    setObjectName(QStringLiteral("UpgradeForm"));
    setWindowTitle(StringRes::appTitle());
    // The size is fixed because every widget below is placed at absolute coordinates.
    setFixedSize(292, 173);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    MsgLabel = new DecoratedLabel(this);
    MsgLabel->setObjectName(QStringLiteral("MsgLabel"));
    MsgLabel->setGeometry(6, 5, 280, 80);
    MsgLabel->setFont(layoutFont(QStringLiteral("Arial"), 16));
    MsgLabel->setFaceColor(Qt::yellow);
    MsgLabel->setDepth(4);
    MsgLabel->setAlignment(Qt::AlignCenter);
    MsgLabel->setWordWrap(true);
    MsgLabel->setText(tr("Checking for New Version Please Wait....."));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 94, 252, 18);
    ProgressBar1->setTextVisible(false);
    // The bar and Cancel stay hidden until startCheck, so a dialog that is shown but not yet
    // started offers nothing to press.
    ProgressBar1->hide();

    CancelBtn = new PictureButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setText(tr("    &Cancel"));
    CancelBtn->setFont(layoutFont(QStringLiteral("Comic Sans MS"), 12));
    CancelBtn->setPictures(3, 32);
    CancelBtn->setCancel(true);
    CancelBtn->setGeometry(102, 128, 88, ImageList1Width);
    CancelBtn->hide();

    // Cancel goes straight to the check; the dialog itself closes only through checkFinished.
    connect(CancelBtn, &QAbstractButton::clicked, check, &UpdateCheck::cancel);
    connect(check, &UpdateCheck::progress, this, &TUpgradeForm::showProgress);
    connect(check, &UpdateCheck::finished, this, &TUpgradeForm::checkFinished);
}

void TUpgradeForm::showEvent(QShowEvent *event) {
    if (const QScreen *shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // std::exchange sets started and returns its old value, so only the first show queues the
    // check. The zero delay lets exec() enter its event loop and show the dialog before the
    // request goes out.
    if (!std::exchange(started, true))
        QTimer::singleShot(0, this, &TUpgradeForm::startCheck);
}

// The bar runs as "busy" until the size of the answer is known.
void TUpgradeForm::startCheck() {
    ProgressBar1->setRange(0, 0);
    ProgressBar1->show();
    CancelBtn->show();
    check->start();
}

void TUpgradeForm::showProgress(qint64 received, qint64 total) {
    // An unknown total (-1) or a total of 0 leaves the bar in the busy state set by startCheck.
    if (total <= 0)
        return;
    ProgressBar1->setRange(0, int(total));
    ProgressBar1->setValue(int(received));
}

void TUpgradeForm::checkFinished(UpdateOutcome outcome) {
    // Kept for UpgradeMenuClick to read after exec() returns; until then result holds Cancelled.
    result = outcome;
    accept();
}

void TUpgradeForm::reject() {
    // QDialog::reject is not called, so the dialog stays open until the cancelled check reports
    // finished and checkFinished accepts it with Cancelled.
    check->cancel();
}

QUrl versionFileUrl(TMainForm &form) {
    // The built-in address is passed as the default value for section Upgrade, key Url.
    return QUrl(form.settings().readString(QStringLiteral("Upgrade"), QStringLiteral("Url"),
                                           QLatin1String(DefaultVersionFile)));
}

void UpgradeMenuClick(TMainForm &form) {
    // Any other scheme could read a local file, wait on a pipe for ever, or make up an answer.
    const QUrl versionFile = versionFileUrl(form);
    if (!isWebAddress(versionFile)) {
        ShowMsg(StringRes::updateAddressInvalid(versionFile.toString()), MsgButton::Ok);
        return;
    }
    // The dialog is owned by this stack frame, so it and its UpdateCheck are destroyed on return,
    // after answer() has been copied.
    TUpgradeForm upgrade(&form, versionFile, TimeoutMilliseconds);
    upgrade.exec();
    if (upgrade.outcome() != UpdateOutcome::Newer) {
        ShowMsg(outcomeText(upgrade.outcome()), MsgButton::Ok);
        return;
    }
    const VersionFile newest = upgrade.answer();
    // The page is opened only on Yes; its address already passed isWebAddress in parseVersionFile.
    if (ShowMsg(StringRes::newerVersion(newest.version), MsgButton::Yes | MsgButton::No) ==
        MsgResult::Yes)
        QDesktopServices::openUrl(newest.download);
}
