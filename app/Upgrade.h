#pragma once

#include "app/UpdateCheck.h"

#include <QDialog>

class DecoratedLabel;
class PictureButton;
class QProgressBar;
class TMainForm;

// Shows the update check at work, with its progress and Cancel, and closes when it ends.
class TUpgradeForm : public QDialog {
    Q_OBJECT
public:
    TUpgradeForm(QWidget *parent, const QUrl &versionFile, int timeoutMilliseconds);

    UpdateOutcome outcome() const { return result; }
    VersionFile answer() const { return check->answer(); }

public slots:
    // Esc cancels the check.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void startCheck();
    void showProgress(qint64 received, qint64 total);
    void checkFinished(UpdateOutcome outcome);

    UpdateCheck *check;
    UpdateOutcome result = UpdateOutcome::Cancelled;
    bool started = false;
    DecoratedLabel *MsgLabel;
    QProgressBar *ProgressBar1;
    PictureButton *CancelBtn;
};

// The Upgrade entry of the Utility menu: fetches the version file named in the settings and
// tells whether a newer version exists, offering its download page.
void UpgradeMenuClick(TMainForm &form);

// Where the version file is looked for: section Upgrade, key Url of the settings file.
QUrl versionFileUrl(TMainForm &form);
