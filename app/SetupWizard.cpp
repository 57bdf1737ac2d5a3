/*
 * Builds the eight-page setup wizard from a static table of page texts, where a page may name a
 * main-window command. The constructor writes every page into its own text view, kept in a hidden
 * stack. showPage shows a copy of the chosen page's document in the visible yellow view and sets
 * the buttons from wizardButtons. Next and Back keep PageNo within 0..LastPage, and Do It runs the
 * page's command on the main form. Cancel and Finished record that the wizard has run and close
 * the dialog.
 */
#include "app/SetupWizard.h"

#include "app/HaltrinApplication.h"
#include "app/Main.h"
#include "ui/Fonts.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Only marks the text for translation under the context "TSetupWizardForm" and leaves it
// untranslated. translated() looks it up at display time and must use the same context, or the
// translation is not found.
#define WIZARD_TEXT(text) QT_TRANSLATE_NOOP("TSetupWizardForm", text)

constexpr QColor PaleYellow(255, 255, 221);
// Every button shares this top and size inside the fixed 412 by 256 dialog; only the left edge
// differs.
constexpr int ButtonTop = 227;
constexpr QSize ButtonSize(75, 25);

QString translated(const char *text) {
    return QCoreApplication::translate("TSetupWizardForm", text);
}

} // namespace

// The function-local static is built once, on the first call, and lasts until the program ends, so
// the returned reference and its string pointers stay valid. Each page has seven paragraph slots,
// and a shorter list leaves its trailing slots null. The welcome page fills all seven.
const std::array<WizardPage, WizardPageCount> &wizardPages() {
    static const std::array<WizardPage, WizardPageCount> pages{{
        {"WelcomeTab",
         WIZARD_TEXT("Welcome to the Setup Wizard"),
         {WIZARD_TEXT("This will take you step by step through the options you need to setup."),
          WIZARD_TEXT("When finished with a section go forward to the next step by clicking on "
                      "the Next button."),
          "",
          WIZARD_TEXT("If you want to go back to another section simply click on the Back "
                      "button."),
          WIZARD_TEXT("You can exit the wizard at any time by clicking on the cancel button."), "",
          WIZARD_TEXT("To start, click on the Next button; otherwise, you will be able to Run "
                      "this Wizard again by using the Wizard Option under the Utility Menu.")},
         nullptr},
        {"NameTab",
         WIZARD_TEXT("Your Name"),
         {WIZARD_TEXT("You will need to enter your Name.  Click on the Do It Button to add it."),
          "",
          WIZARD_TEXT("You will be able to change this name in the future by clicking Change "
                      "Users under the Users Menu.  You will also be able to add more users by "
                      "clicking Add User under the Users Menu.")},
         &TMainForm::AddUserMenuClick},
        {"HorseTab",
         WIZARD_TEXT("Your Horses"),
         {WIZARD_TEXT("You will need to enter the Horses you rode in shows.  Click on the Do It "
                      "Button to add them."),
          "",
          WIZARD_TEXT("You will be able to change these in the future by clicking Horses under "
                      "the Utility Menu.")},
         &TMainForm::HorsesMenuClick},
        {"ClassTab",
         WIZARD_TEXT("Your Classes"),
         {WIZARD_TEXT("You will need to enter the Name of the Classes you showed in.  Click on "
                      "the Do It Button to add them."),
          "",
          WIZARD_TEXT("You will be able to change these in the future by clicking Classes under "
                      "the Utility Menu.")},
         &TMainForm::ClassesMenuClick},
        {"ShowTab",
         WIZARD_TEXT("Your Shows"),
         {WIZARD_TEXT("You will need to enter the Name of the Shows you showed in.  Click on the "
                      "Do It Button to add them."),
          "",
          WIZARD_TEXT("You will be able to change these in the future by clicking Shows under "
                      "the Utility Menu.")},
         &TMainForm::ShowsMenuClick},
        {"JudgeTab",
         WIZARD_TEXT("Judges"),
         {WIZARD_TEXT("You will need to enter the Name of the Judges you showed for.  Click on "
                      "the Do It Button to add them."),
          "",
          WIZARD_TEXT("You will be able to change these in the future by clicking Judges under "
                      "the Utility Menu.")},
         &TMainForm::JudgesMenuClick},
        {"PointsTab",
         WIZARD_TEXT("Point Systems"),
         {WIZARD_TEXT("If any of the shows or circuits you attend have a point system and you "
                      "want to track your points you will need to enter the point system used by "
                      "that show or circuit.  Click on the Do It Button to add them."),
          "",
          WIZARD_TEXT("You will be able to change these in the future by clicking Point Systems "
                      "under the Utility Menu.")},
         &TMainForm::PointsMenuClick},
        {"FinishTab",
         WIZARD_TEXT("Finished!"),
         {WIZARD_TEXT("You have gone through all of the setup steps.  If you would like to go "
                      "back to any of these steps click the Back Button."),
          "",
          WIZARD_TEXT("You will be able to Run this Wizard again by using the Wizard Option "
                      "under the Utility Menu Item.")},
         nullptr},
    }};
    return pages;
}

// Worked example: page 0 gives only next and cancel, because Welcome has no command. Page 1 gives
// back, next, doIt and cancel. Page 7 gives back and finished. The page must lie in 0..7, since it
// indexes the table.
WizardButtons wizardButtons(int page) {
    const bool last = page == WizardPageCount - 1;
    const bool hasAction = wizardPages()[std::size_t(page)].command != nullptr;
    return {.back = page > 0, .next = !last, .doIt = hasAction, .cancel = !last, .finished = last};
}

void writeWizardPage(QTextDocument &document, const WizardPage &page) {
    // Clearing first makes a second write replace the page rather than append to it.
    document.clear();
    document.setDefaultFont(layoutFont(QStringLiteral("MS Sans Serif"), 8, false));
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The first insertBlock leaves an empty line above the heading.
    cursor.insertBlock();
    cursor.insertText(translated(page.heading), bold);
    // The block is opened with default formats so the bold does not carry into the blank line or
    // the paragraphs.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // The loop stops at the first null slot, while "" still produces an empty line.
    for (const char *paragraph : page.paragraphs) {
        if (!paragraph)
            break;
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(translated(paragraph));
    }
}

// Leaving out WindowCloseButtonHint gives a title bar with no close button. Together with the
// empty reject(), this makes Cancel and Finished the only ways out. The main form is held by
// reference and must outlive the dialog.
TSetupWizardForm::TSetupWizardForm(TMainForm &form)
    : QDialog(&form, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), mainForm(form) {
    setObjectName(QStringLiteral("SetupWizardForm"));
    setWindowTitle(tr("Setup Wizard"));
    setFixedSize(412, 256);

    // The stack is never shown. It only holds the page views, and its current index follows the
    // page.
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(6, 0, 401, 219);
    PageControl1->hide();
    for (int page = 0; page < WizardPageCount; ++page) {
        auto *view = new QTextEdit(PageControl1);
        view->setObjectName(QStringLiteral("TextView%1").arg(page));
        view->setReadOnly(true);
        writeWizardPage(*view->document(), wizardPages()[std::size_t(page)]);
        // The view is made under the stack and then moved into a tab named after the page. The
        // tab, not the view, becomes the stack's page.
        auto *tab = new QWidget;
        tab->setObjectName(QLatin1String(wizardPages()[std::size_t(page)].name));
        view->setParent(tab);
        PageControl1->addWidget(tab);
        // Kept so that showPage can copy each page's document without walking the stack.
        TextViews[std::size_t(page)] = view;
    }

    MainView = new QTextEdit(this);
    MainView->setObjectName(QStringLiteral("MainView"));
    MainView->setAccessibleName(tr("Setup Wizard"));
    MainView->setGeometry(11, 13, 390, 206);
    MainView->setReadOnly(true);
    MainView->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QPalette yellow = MainView->palette();
    yellow.setColor(QPalette::Base, PaleYellow);
    MainView->setPalette(yellow);

    // Cancel and Finished share left edge 332 and lie on top of each other; wizardButtons never
    // shows both at once.
    DoItBtn = addButton("DoItBtn", tr("&Do It"), 32);
    BackBtn = addButton("BackBtn", tr("< &Back"), 153);
    NextBtn = addButton("NextBtn", tr("&Next >"), 228);
    CancelBtn = addButton("CancelBtn", tr("&Cancel"), 332);
    FinishBtn = addButton("FinishBtn", tr("&Finished"), 332);
    connect(DoItBtn, &QPushButton::clicked, this, &TSetupWizardForm::DoItBtnClick);
    connect(BackBtn, &QPushButton::clicked, this, &TSetupWizardForm::BackBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TSetupWizardForm::NextBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSetupWizardForm::CancelBtnClick);
    // Finished reuses the Cancel handler, so both mark the wizard as run and close it.
    connect(FinishBtn, &QPushButton::clicked, this, &TSetupWizardForm::CancelBtnClick);
    // This must come after the buttons exist, because showPage sets their visibility and focus.
    FormCreate();
}

QPushButton *TSetupWizardForm::addButton(const char *name, const QString &caption, int left) {
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(QRect(QPoint(left, ButtonTop), ButtonSize));
    return button;
}

void TSetupWizardForm::FormCreate() {
    showPage(0);
    NextBtn->setFocus();
}

// Shows the page's text and the buttons the page offers.
void TSetupWizardForm::showPage(int page) {
    PageNo = page;
    PageControl1->setCurrentIndex(page);
    QTextDocument *previous = MainView->document();
    const bool previousIsCopy = previous->parent() == MainView; // else the view's own, freed now
    // The page views' own documents are never shown or changed; MainView always gets a clone that
    // it owns. The old copy is deleted only after setDocument, so the view never points at a freed
    // document.
    MainView->setDocument(TextViews[std::size_t(page)]->document()->clone(MainView));
    if (previousIsCopy)
        delete previous;
    const WizardButtons shown = wizardButtons(page);
    BackBtn->setVisible(shown.back);
    NextBtn->setVisible(shown.next);
    DoItBtn->setVisible(shown.doIt);
    CancelBtn->setVisible(shown.cancel);
    FinishBtn->setVisible(shown.finished);
    // On the last page Next is hidden, so focus moves to Finished.
    if (shown.finished)
        FinishBtn->setFocus();
}

void TSetupWizardForm::NextBtnClick() {
    // The bound keeps PageNo from indexing past the table.
    if (PageNo < LastPage)
        showPage(PageNo + 1);
}

void TSetupWizardForm::BackBtnClick() {
    if (PageNo > 0)
        showPage(PageNo - 1);
}

// The command opens its dialogs on top of the wizard, which stays on its page.
void TSetupWizardForm::DoItBtnClick() {
    // The command is a pointer to a member function, called on the main form. Pages with a null
    // command do nothing here.
    if (const auto command = wizardPages()[std::size_t(PageNo)].command)
        (mainForm.*command)();
}

// The mark that the wizard has run goes to disk at once, the first time only.
void TSetupWizardForm::CancelBtnClick() {
    // The flag is set and written only when the main form says the wizard has not yet run. A
    // failed write is reported, but the dialog still closes.
    if (!mainForm.WizardRan) {
        mainForm.settings().setWizardRan(true);
        try {
            mainForm.settings().writeFile();
        } catch (const SettingsError &error) {
            reportError(error.message(), QStringLiteral("SetupWizardForm CancelBtnClick"));
        }
    }
    // accept() is the only way this dialog closes, since reject() is empty.
    accept();
}

void RunSetupWizard(TMainForm &form) {
    // The dialog lives on the stack, so exec() blocks until Cancel or Finished and the dialog is
    // destroyed on return.
    TSetupWizardForm wizard(form);
    wizard.exec();
}
