#pragma once

#include "reports/PrintRules.h"
#include "ui/SmallDialog.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class RadioGroup;
struct PrintContext;

// The print range dialog: "What do you want to Print?" for the journal or the show results.
// It collects the choice and the dates and hands them to the print action its caller gives;
// it closes once the action has run, and stays open when the action turns back or fails.
class TGetPrintDateForm : public SmallDialog {
    Q_OBJECT
public:
    // Prints the choice; false when the user turned back and the dialog stays open.
    using PrintAction = std::function<bool(const PrintChoice &choice)>;
    // Shows a message with an Ok button.
    using Notice = std::function<void(const QString &text)>;

    TGetPrintDateForm(PrintMode mode, const QString &dateFormat, PrintAction print, Notice notice,
                      QWidget *parent = nullptr);

    PrintDialogFacts facts() const;
    PrintChoice choice() const;

    void JournalPickerClick();
    void OkBtnClick() override;

private:
    void FormCreate();
    void createDateEdits(const QString &dateFormat);
    QDateEdit *addDateEdit(const char *name, const QRect &place, const QString &dateFormat);

    const PrintMode PrintMode_;
    PrintAction print;
    Notice notice;
    RadioGroup *JournalPicker;
    RadioGroup *ShowPicker;
    QLabel *FromLabel;
    QDateEdit *FromDateEdit;
    QLabel *ToLabel;
    QDateEdit *ToDateEdit;
    QCheckBox *SavePdfBox;
};

// Asks what to print, for the journal (PrintMode::Journal) or the show results, and prints it
// with the context; returns when the dialog has closed.
void ShowPrintDialog(PrintContext &context, PrintMode mode);
