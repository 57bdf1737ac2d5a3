/*
 * Shows one numbered tip in a fixed-size dialog that lets the user step through the tips and
 * choose whether they appear at startup. Tip numbers run from 1 to TipCount. Tips::random picks
 * the first tip, Tips::next wraps after the last, and showTip maps the number onto the string
 * table starting at StringRes::FirstTip. TipsMenuClick runs the dialog modally and copies the
 * checkbox back into the main form and its settings.
 */
#include "app/TipOfTheDay.h"

#include "app/Main.h"
#include "base/StringRes.h"
#include "ui/Fonts.h"
#include "ui/ImageLists.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>

namespace {

constexpr int TipsPicture = 58; // the picture of the Tips menu entry

} // namespace

namespace Tips {

int next(int tip) {
    // The argument must be in 1..TipCount. For example, with a count of 20, next(5) is 5 % 20 + 1
    // = 6, and next(20) is 0 + 1 = 1, back to the first tip.
    return tip % StringRes::TipCount + 1;
}

int random() {
    // bounded(n) returns 0..n-1, so adding one gives 1..TipCount.
    return QRandomGenerator::global()->bounded(StringRes::TipCount) + 1;
}

} // namespace Tips

TTipOfTheDayForm::TTipOfTheDayForm(QWidget *parent, int firstTip, bool showAtStartup)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    ensureResourcesLoaded();
    setObjectName(QStringLiteral("TipOfTheDayForm"));
    setWindowTitle(tr("Tip of the Day"));
    setFixedSize(420, 236);

    // The tip sits on a white sheet with a band holding the picture at its left.
    auto *sheet = new QFrame(this);
    sheet->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sheet->setGeometry(10, 10, 400, 176);
    sheet->setAutoFillBackground(true);
    QPalette white = sheet->palette();
    white.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(white);
    auto *band = new QLabel(sheet);
    band->setGeometry(2, 2, 60, 172);
    band->setAutoFillBackground(true);
    QPalette grey = band->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    band->setPalette(grey);
    band->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    band->setContentsMargins(0, 12, 0, 0);
    // The label's pixel ratio is passed so the picture is drawn at the screen's density.
    band->setPixmap(imageListPicture(TipsPicture, band->devicePixelRatioF()));

    auto *didYouKnow = new QLabel(tr("  Did you know..."), sheet);
    didYouKnow->setObjectName(QStringLiteral("DidYouKnowLabel"));
    didYouKnow->setFont(layoutFont(QStringLiteral("Arial"), 14));
    didYouKnow->setGeometry(70, 10, 320, 30);
    auto *rule = new QFrame(sheet);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rule->setGeometry(72, 42, 318, 2);

    TipNumberLabel = new QLabel(sheet);
    TipNumberLabel->setObjectName(QStringLiteral("TipNumberLabel"));
    TipNumberLabel->setFont(layoutFont(QStringLiteral("Arial"), 9));
    TipNumberLabel->setGeometry(80, 50, 300, 18);
    TipLabel = new QLabel(sheet);
    TipLabel->setObjectName(QStringLiteral("TipLabel"));
    // Plain text means a tip's characters are never read as rich-text markup.
    TipLabel->setTextFormat(Qt::PlainText);
    TipLabel->setWordWrap(true);
    TipLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TipLabel->setFont(layoutFont(QStringLiteral("Arial"), 11, false));
    TipLabel->setGeometry(80, 74, 306, 96);

    ShowTipsBox = new QCheckBox(tr("Show tips at startup"), this);
    ShowTipsBox->setObjectName(QStringLiteral("ShowTipsBox"));
    ShowTipsBox->setGeometry(12, 198, 190, 24);
    ShowTipsBox->setChecked(showAtStartup);
    NextTipBtn = new QPushButton(tr("&Next Tip"), this);
    NextTipBtn->setObjectName(QStringLiteral("NextTipBtn"));
    NextTipBtn->setGeometry(238, 196, 82, 27);
    CloseBtn = new QPushButton(tr("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setGeometry(328, 196, 82, 27);
    // As the default button, Close is triggered by Enter.
    CloseBtn->setDefault(true);
    connect(NextTipBtn, &QPushButton::clicked, this, &TTipOfTheDayForm::NextTipBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);

    // This runs last, because showTip writes to labels created above.
    showTip(firstTip);
}

bool TTipOfTheDayForm::showAtStartup() const {
    return ShowTipsBox->isChecked();
}

void TTipOfTheDayForm::showTip(int tip) {
    shownTip = tip;
    TipNumberLabel->setText(tr("Tip #%1").arg(tip));
    // Tip 1 is the string at FirstTip, and tip n is the one at FirstTip + n - 1.
    TipLabel->setText(StringRes::tip(StringRes::FirstTip + tip - 1));
}

void TTipOfTheDayForm::NextTipBtnClick() {
    showTip(Tips::next(shownTip));
}

void TipsMenuClick(TMainForm &form) {
    // The main form's current choice is used as the checkbox's starting state.
    TTipOfTheDayForm dialog(&form, Tips::random(), form.ShowTips);
    dialog.exec();
    // The exec() result is ignored, so the checkbox is kept whether the dialog closed through
    // Close or the title bar's close button. Here it is only stored in the settings object, and
    // writeFile is not called.
    form.ShowTips = dialog.showAtStartup();
    form.settings().setShowTips(form.ShowTips);
}
