#pragma once

#include "reports/PrintRules.h"
#include "ui/SmallDialog.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class RadioGroup;

// The print range dialog: "What do you want to Print?" for the journal or the show results.
// It only collects: Ok closes it with choice() to print, unless the range ends before it begins.
// Its caller prints; shown again, it still holds what was chosen.
class TGetPrintDateForm : public SmallDialog {
    Q_OBJECT
public:
    explicit TGetPrintDateForm(PrintMode mode, QWidget *parent = nullptr);

    PrintDialogFacts facts() const;
    PrintChoice choice() const;

    void JournalPickerClick();
    void OkBtnClick() override;

private:
    void FormCreate();
    void createDateEdits();
    QDateEdit *addDateEdit(const char *name, const QRect &place);

    const PrintMode PrintMode_;
    RadioGroup *JournalPicker;
    RadioGroup *ShowPicker;
    QLabel *FromLabel;
    QDateEdit *FromDateEdit;
    QLabel *ToLabel;
    QDateEdit *ToDateEdit;
    QCheckBox *SavePdfBox;
};
