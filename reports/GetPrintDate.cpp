/*
 * Builds the print range dialog with fixed geometry and sends its Ok to a print callback that the
 * caller supplies. The two radio groups share one place, and FormCreate shows whichever ones the
 * PrintRules functions allow for the mode. Each click on either group re-reads facts() to enable
 * or disable the date range. Ok commits the typed dates and sends the fromAfterTo notice for a
 * range the rules refuse; otherwise it hands choice() to the callback and closes only when that
 * returns true. ShowPrintDialog wires the callback to PrintRange::printChoice, so turning back
 * from the PDF folder choice leaves the dialog open.
 */
#include "reports/GetPrintDate.h"

#include "base/StringRes.h"
#include "reports/PrintContext.h"
#include "reports/PrintRange.h"
#include "ui/DecoratedLabel.h"
#include "ui/DialogPlace.h"
#include "ui/Fonts.h"
#include "ui/RadioGroup.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>

namespace {

const QSize ClientSize(340, 256);
// Both radio groups get this same rectangle, so only the one left visible occupies it.
const QRect PickerPlace(14, 44, 196, 112);

} // namespace

TGetPrintDateForm::TGetPrintDateForm(PrintMode mode, const QString &dateFormat, PrintAction print,
                                     Notice notice, QWidget *parent)
    : SmallDialog("GetPrintDateForm", ClientSize, parent), PrintMode_(mode),
      print(std::move(print)), notice(std::move(notice)) {
    addHeading(tr("What do you want to Print?"), 14, true, QRect(8, 4, 324, 34))
        ->setObjectName(QStringLiteral("fcLabel1"));
    const QFont font = layoutFont(QStringLiteral("Arial"), 9, false);
    JournalPicker = new RadioGroup({tr("Just this Journal Entry"), tr("Range of Entries")}, this);
    JournalPicker->setObjectName(QStringLiteral("JournalPicker"));
    ShowPicker = new RadioGroup(
        {tr("Just this Show"), tr("Range of Shows"), tr("Points this Show, This Year")}, this);
    ShowPicker->setObjectName(QStringLiteral("ShowPicker"));
    for (RadioGroup *picker : {JournalPicker, ShowPicker}) {
        picker->setGeometry(PickerPlace);
        picker->setFont(font);
        // Both groups drive the date fields, because either may be the one whose choice decides
        // whether a range is chosen.
        connect(picker, &RadioGroup::clicked, this, &TGetPrintDateForm::JournalPickerClick);
    }
    createDateEdits(dateFormat);
    SavePdfBox = new QCheckBox(tr("Save as PDF"), this);
    SavePdfBox->setObjectName(QStringLiteral("SavePdfBox"));
    SavePdfBox->setFont(font);
    SavePdfBox->setGeometry(18, 166, 190, 22);
    addButtons(208);
    FormCreate();
}

QDateEdit *TGetPrintDateForm::addDateEdit(const char *name, const QRect &place,
                                          const QString &dateFormat) {
    auto *edit = new QDateEdit(this);
    // An empty format keeps the date edit's default display format.
    if (!dateFormat.isEmpty())
        edit->setDisplayFormat(dateFormat);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setGeometry(place);
    edit->setFont(layoutFont(QStringLiteral("Arial"), 9, false));
    return edit;
}

void TGetPrintDateForm::createDateEdits(const QString &dateFormat) {
    const QFont font = layoutFont(QStringLiteral("Arial"), 9);
    FromLabel = new QLabel(tr("From"), this);
    FromLabel->setObjectName(QStringLiteral("FromLabel"));
    FromLabel->setGeometry(220, 50, 106, 18);
    FromDateEdit = addDateEdit("FromDateEdit", QRect(220, 70, 108, 24), dateFormat);
    ToLabel = new QLabel(tr("To"), this);
    ToLabel->setObjectName(QStringLiteral("ToLabel"));
    ToLabel->setGeometry(220, 104, 106, 18);
    ToDateEdit = addDateEdit("ToDateEdit", QRect(220, 124, 108, 24), dateFormat);
    for (QLabel *label : {FromLabel, ToLabel}) {
        label->setFont(font);
        label->setBuddy(label == FromLabel ? FromDateEdit : ToDateEdit);
    }
}

// Both dates start at today and belong to a range only; the choices shown are the caller's.
void TGetPrintDateForm::FormCreate() {
    const PrintDialogFacts start = facts();
    JournalPicker->setVisible(journalPickerVisible(start));
    ShowPicker->setVisible(showPickerVisible(start));
    for (QDateEdit *edit : {FromDateEdit, ToDateEdit})
        edit->setDate(QDate::currentDate());
    // Sets the date fields' enabled state once for the starting choice; without this they would
    // stay enabled until the first click.
    JournalPickerClick();
}

PrintDialogFacts TGetPrintDateForm::facts() const {
    return {PrintMode_, JournalPicker->itemIndex(), ShowPicker->itemIndex(), FromDateEdit->date(),
            ToDateEdit->date()};
}

PrintChoice TGetPrintDateForm::choice() const {
    const PrintDialogFacts now = facts();
    return {PrintMode_, chosenWhat(now), now.from, now.to, SavePdfBox->isChecked()};
}

void TGetPrintDateForm::JournalPickerClick() {
    const bool enabled = datesEnabled(facts());
    for (QWidget *part :
         std::initializer_list<QWidget *>{FromLabel, FromDateEdit, ToLabel, ToDateEdit})
        part->setEnabled(enabled);
}

void TGetPrintDateForm::OkBtnClick() {
    // Commits any half-typed date text first; otherwise facts() could still see the previous date.
    for (QDateEdit *edit : {FromDateEdit, ToDateEdit})
        edit->interpretText();
    if (datesRefused(facts())) {
        // The dialog stays open with From focused, so the range can be corrected.
        notice(StringRes::fromAfterTo());
        FromDateEdit->setFocus();
        return;
    }
    // A false answer from the callback keeps the dialog and its choices on screen.
    if (print(choice()))
        accept();
}

void ShowPrintDialog(PrintContext &context, PrintMode mode) {
    TGetPrintDateForm dialog(
        mode, context.texts.dateFormat,
        [&context](const PrintChoice &choice) { return PrintRange::printChoice(context, choice); },
        context.notice, dialogOwner());
    centreOver(dialog, context.mainWindow);
    dialog.exec();
}
