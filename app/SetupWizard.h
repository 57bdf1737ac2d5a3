#pragma once

#include <QDialog>
#include <array>

class QPushButton;
class QStackedWidget;
class QTextDocument;
class QTextEdit;
class TMainForm;

// One page of the setup wizard: its name, its heading, its paragraphs ("" is a blank line) and
// the main window's command that Do It runs there (none on pages without an action).
struct WizardPage {
    const char *name;
    const char *heading;
    std::array<const char *, 7> paragraphs;
    void (TMainForm::*command)();
};

constexpr int WizardPageCount = 8;
const std::array<WizardPage, WizardPageCount> &wizardPages();

// Which buttons a page shows. On the last page Finished lies over Cancel, so Cancel is hidden.
struct WizardButtons {
    bool back = false, next = false, doIt = false, cancel = false, finished = false;
    bool operator==(const WizardButtons &) const = default;
};
WizardButtons wizardButtons(int page);

// Writes a page as the wizard shows it: an empty line, the heading in bold, an empty line, then
// the paragraphs, in MS Sans Serif 8 point.
void writeWizardPage(QTextDocument &document, const WizardPage &page);

// The setup wizard: eight pages of explanation; Do It opens the main window's command for the
// page on top of the wizard. Only Cancel and Finished close it.
class TSetupWizardForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetupWizardForm(TMainForm &form);

    int pageNo() const { return PageNo; }

public slots:
    // Esc and the window manager's close do nothing.
    void reject() override {}

private:
    void FormCreate();
    QPushButton *addButton(const char *name, const QString &caption, int left);
    void showPage(int page);
    void NextBtnClick();
    void BackBtnClick();
    void DoItBtnClick();
    void CancelBtnClick();

    TMainForm &mainForm;
    int PageNo = 0;
    const int LastPage = WizardPageCount - 1;
    QTextEdit *MainView;
    QStackedWidget *PageControl1;
    std::array<QTextEdit *, WizardPageCount> TextViews{};
    QPushButton *DoItBtn;
    QPushButton *BackBtn;
    QPushButton *NextBtn;
    QPushButton *CancelBtn;
    QPushButton *FinishBtn;
};

// Shows the setup wizard modally over the main window.
void RunSetupWizard(TMainForm &form);
