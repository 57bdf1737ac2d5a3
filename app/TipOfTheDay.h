#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TMainForm;

// The order of the tips: numbered 1 to TipCount, the one after the last is the first.
namespace Tips {
int next(int tip);
int random();
} // namespace Tips

// The tip of the day: one tip at a time, Next Tip for the following one, and whether the tips
// are shown at start.
class TTipOfTheDayForm : public QDialog {
    Q_OBJECT
public:
    TTipOfTheDayForm(QWidget *parent, int firstTip, bool showAtStartup);

    int tip() const { return shownTip; }
    bool showAtStartup() const;

private:
    void showTip(int tip);
    void NextTipBtnClick();

    int shownTip = 1;
    QLabel *TipNumberLabel;
    QLabel *TipLabel;
    QCheckBox *ShowTipsBox;
    QPushButton *NextTipBtn;
    QPushButton *CloseBtn;
};

// Help | Tips and the start: shows the dialog on a random tip and keeps the state of its box
// as ShowTips, in the settings held in memory.
void TipsMenuClick(TMainForm &form);
