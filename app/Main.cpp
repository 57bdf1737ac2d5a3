#include "app/Main.h"

#include "app/HaltrinApplication.h"
#include "app/Maker.h"
#include "base/Dates.h"
#include "base/StringRes.h"
#include "photos/PictureFile.h"
#include "store/Names.h"
#include "ui/DecoratedLabel.h"
#include "ui/DropDownMenu.h"
#include "ui/Fonts.h"
#include "ui/ImageLists.h"
#include "ui/Msg.h"
#include "ui/PictureButton.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <utility>

namespace {

constexpr int BarHeight = 36;
constexpr int ButtonTop = 1;
constexpr int ButtonHeight = 32;
constexpr QSize NormalSize(640, 480);
constexpr QSize TitleSize(229, 59);
constexpr int UserGroup = 1;
const char *const BackgroundSection = "TMainForm";
// Where the names that differ only in capitals were last said, so that they are said once.
const QString NamesSection = QStringLiteral("Names");
const QString ReportedKey = QStringLiteral("Reported");

// Entry captions mark their access key with "&", so a user's "&" is doubled in the caption.
QString captionFor(const QString &userName) {
    return QString(userName).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString userNameOf(const QAction *entry) {
    return QString(entry->text()).replace(QLatin1String("&&"), QLatin1String("&"));
}

// Throws away key presses while it exists, so that keys typed during the splash do nothing.
class KeyDiscarder : public QObject {
public:
    KeyDiscarder() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept(); // taken here, so no shortcut fires either
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }
};

// Tool tips come up as soon as the pointer rests on a control.
class ToolTipsAtOnce : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void showToolTipsAtOnce() {
    QStyle *style = QApplication::style();
    if (style->styleHint(QStyle::SH_ToolTip_WakeUpDelay) != 0)
        QApplication::setStyle(new ToolTipsAtOnce(style->name()));
}

} // namespace

TMainForm::TMainForm(const QString &programFolder, QWidget *parent)
    : QWidget(parent), folder(programFolder) {
    ensureResourcesLoaded();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(StringRes::appTitle());
    setMouseTracking(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, QApplication::palette().color(QPalette::HighlightedText));
    setPalette(white);
    resize(NormalSize);
    if (const QScreen *shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());

    TitleLabel = new DecoratedLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setText(StringRes::appTitle());
    TitleLabel->setFont(layoutFont(QStringLiteral("Arial"), 16));
    TitleLabel->setFaceColor(Qt::red);
    TitleLabel->setDepth(4);
    TitleLabel->setAlignment(Qt::AlignCenter);
    TitleLabel->setWordWrap(true);
    TitleLabel->resize(TitleSize);
    // The label is part of the window's surface for the pointer rules.
    TitleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    createButtonBar();
    createDropDowns();
    connectPointerRules();
    FormCreate();
}

TMainForm::~TMainForm() {
    data.reset();
    FormDestroy();
}

void TMainForm::FormCreate() {
    fixShortDateFormat();
    showToolTipsAtOnce();
    HelpFile = QDir(folder).filePath(QStringLiteral("Haltrin.HLP"));
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("BitMaps")));
    iniSettings = std::make_unique<Settings>(Settings::pathIn(folder));
    if (!iniSettings->refusal().isEmpty())
        reportError(iniSettings->refusal(), QStringLiteral("MainForm FormCreate"));
    ShowTips = iniSettings->showTips();
    WizardRan = iniSettings->wizardRan();
    // The Want and Pending flags and the background state start cleared.
    convertNormalPositions();
}

// A position that is not four whole numbers is reported and dropped (the file is written at exit),
// so that it is reported once and the window's real position takes its place; the other
// sections are converted all the same.
void TMainForm::convertNormalPositions() {
    const QString normalPos = QStringLiteral("NormalPos");
    for (;;) {
        try {
            iniSettings->convertNormalPositions();
            return;
        } catch (const SettingsError &error) {
            reportError(error.message(), QStringLiteral("MainForm FormCreate"));
        }
        // Sections are converted in order and leave their NormalPos behind as they go, so the
        // first one still holding it is the one refused.
        for (const QString &section : iniSettings->sections())
            if (!iniSettings->readString(section, normalPos).isEmpty()) {
                iniSettings->deleteKey(section, normalPos);
                break;
            }
    }
}

void TMainForm::FormDestroy() {
    try {
        iniSettings->writeFile();
    } catch (const SettingsError &error) {
        reportError(error.message(), QStringLiteral("MainForm FormDestroy"));
    }
}

void TMainForm::CreateDataModule() {
    data = std::make_unique<TDataModule1>(folder, this);
    data->DataModule1Create();
}

void TMainForm::createButtonBar() {
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("CoolWindowMain1"));
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A mid-toned band, so that the black captions and the white one under the pointer both read.
    QLinearGradient band(0, 0, 0, 1);
    band.setCoordinateMode(QGradient::ObjectMode);
    band.setColorAt(0, QColor(0x9c, 0xb4, 0xd6));
    band.setColorAt(1, QColor(0x62, 0x80, 0xaa));
    QPalette barPalette = bar->palette();
    barPalette.setBrush(QPalette::Window, band);
    bar->setPalette(barPalette);
    bar->setAutoFillBackground(true);
    bar->setGeometry(0, 0, width(), BarHeight);
    CoolWindowMain1 = bar;

    UserBtn = addButton("UserBtn", tr("    &Users"), 1, 70, 17, 34);
    JournalBtn = addButton("JournalBtn", tr("     &Journal"), 74, 88, 18, 26);
    PhotoBtn = addButton("PhotoBtn", tr("     &Photo Album"), 165, 121, 12, 22);
    ShowBtn = addButton("ShowBtn", tr("    &Show Results"), 288, 118, 19, -1);
    UtilityBtn = addButton("UtilityBtn", tr("     U&tility"), 409, 82, 20, 23);
    HelpBtn = addButton("HelpBtn", tr("     &Help"), 494, 69, 45, 46);
    ExitBtn = addButton("ExitBtn", tr("    E&xit"), 566, 61, 5, 43, 11);

    connect(JournalBtn, &QAbstractButton::clicked, this, &TMainForm::JournalBtnClick);
    connect(PhotoBtn, &QAbstractButton::clicked, this, &TMainForm::PhotoBtnClick);
    connect(ShowBtn, &QAbstractButton::clicked, this, &TMainForm::ShowBtnClick);
    connect(ExitBtn, &QAbstractButton::clicked, this, &TMainForm::ExitBtnClick);
}

PictureButton *TMainForm::addButton(const char *name, const QString &caption, int left, int width,
                                    int normal, int underPointer, int disabled) {
    auto *button = new PictureButton(CoolWindowMain1);
    button->setObjectName(QLatin1String(name));
    button->setText(caption); // the "&" letter becomes the button's shortcut
    button->setFont(layoutFont(QStringLiteral("Comic Sans MS"), 10));
    button->setPictures(normal, underPointer, disabled);
    button->setUnderPointerColor(Qt::white); // reads on the blue band
    button->setTakesFocus(false);
    button->setGeometry(left, ButtonTop, width, ButtonHeight);
    return button;
}

void TMainForm::createDropDowns() {
    UserDropDown = new DropDownMenu(this);
    UserDropDown->setObjectName(QStringLiteral("UserDropDown"));
    UtilityDropDown = new DropDownMenu(this);
    UtilityDropDown->setObjectName(QStringLiteral("UtilityDropDown"));
    HelpDropDown = new DropDownMenu(this);
    HelpDropDown->setObjectName(QStringLiteral("HelpDropDown"));
    createUserMenu();
    createUtilityMenu();
    createHelpMenu();
    enableUserEntries(false);
}

QAction *TMainForm::addEntry(DropDownMenu *menu, const char *name, const QString &caption,
                             int picture, const std::function<void()> &handler) {
    QAction *entry = menu->addEntry(caption, picture, QLatin1String(name));
    connect(entry, &QAction::triggered, this, handler);
    return entry;
}

void TMainForm::createUserMenu() {
    AddUserMenu =
        addEntry(UserDropDown, "AddUserMenu", tr("&Add User"), 0, [this] { AddUserMenuClick(); });
    ChangeUserMenu = addEntry(UserDropDown, "ChangeUserMenu", tr("&Change User"), 1,
                              [this] { ChangeUserMenuClick(); });
    DeleteUserMenu = addEntry(UserDropDown, "DeleteUserMenu", tr("&Delete User"), 2,
                              [this] { DeleteUserMenuClick(); });
    MenuSeparator = UserDropDown->addSeparator(QStringLiteral("MenuSeparator"));
}

void TMainForm::createUtilityMenu() {
    DropDownMenu *menu = UtilityDropDown;
    PasswordMenu =
        addEntry(menu, "PasswordMenu", tr("&Password"), 24, [this] { PasswordMenuClick(); });
    addEntry(menu, "ClassesMenu", tr("&Classes"), 40, [this] { ClassesMenuClick(); });
    addEntry(menu, "HorsesMenu", tr("&Horses"), 30, [this] { HorsesMenuClick(); });
    addEntry(menu, "ShowsMenu", tr("&Shows"), 39, [this] { ShowsMenuClick(); });
    addEntry(menu, "JudgesMenu", tr("&Judges"), 17, [this] { JudgesMenuClick(); });
    addEntry(menu, "PointsMenu", tr("Points S&ystems"), 61, [this] { PointsMenuClick(); });
    BackgroundMenu = addEntry(menu, "BackgroundMenu", tr("&Background"), 21,
                              [this] { run(hooks.ChooseBackground); });
    addEntry(menu, "RepairMenu", tr("&Repair Data"), 48, [this] { RepairMenuClick(); });
    addEntry(menu, "UpgradeMenu", tr("&Upgrade"), 52, [this] { run(hooks.UpgradeMenuClick); });
    addEntry(menu, "WizardMenu", tr("Setup &Wizard"), 60, [this] { run(hooks.RunSetupWizard); });
}

void TMainForm::createHelpMenu() {
    DropDownMenu *menu = HelpDropDown;
    addEntry(menu, "TutorialMenu", tr("&Tutorials"), 59, [this] { TutorialMenuClick(); });
    addEntry(menu, "TipsMenu", tr("&Tips"), 58, [this] { run(hooks.TipsMenuClick); });
    addEntry(menu, "WebPageMenu", tr("&Web Page"), 57, [this] { WebPageMenuClick(); });
    addEntry(menu, "EmailMenu", tr("&Email Us"), 56, [this] { EmailMenuClick(); });
    addEntry(menu, "HelpMenu", tr("&Help File"), 45, [this] { HelpMenuClick(); });
    addEntry(menu, "AboutMenu", tr("&About"), 47, [this] { run(hooks.ShowAbout); });
}

void TMainForm::connectPointerRules() {
    const std::pair<PictureButton *, DropDownMenu *> dropDownButtons[] = {
        {UserBtn, UserDropDown}, {UtilityBtn, UtilityDropDown}, {HelpBtn, HelpDropDown}};
    for (const auto &[button, menu] : dropDownButtons) {
        connect(button, &QAbstractButton::clicked, this, [=, this] { popup(menu, button); });
        connect(button, &PictureButton::pointerEntered, this,
                [=, this] { dropDownButtonEnter(menu, button); });
        connect(button, &PictureButton::pointerLeft, this,
                [=, this] { closeDropDownUnlessPointerInside(menu); });
    }
    for (PictureButton *button : {JournalBtn, PhotoBtn, ShowBtn, ExitBtn})
        connect(button, &PictureButton::pointerEntered, this,
                &TMainForm::closeDropDownsAwayFromPointer);
    connect(UserDropDown, &DropDownMenu::hidden, this, &TMainForm::UserDropDownHide);
}

// Entering a drop-down's button opens it, after closing the others the pointer is not in.
void TMainForm::dropDownButtonEnter(DropDownMenu *menu, PictureButton *button) {
    for (DropDownMenu *other : {UserDropDown, UtilityDropDown, HelpDropDown})
        if (other != menu)
            closeDropDownUnlessPointerInside(other);
    if (!menu->isVisible())
        popup(menu, button);
}

void TMainForm::closeDropDownUnlessPointerInside(DropDownMenu *menu) {
    if (menu->isVisible() && !menu->containsGlobal(QCursor::pos()))
        menu->hide();
}

void TMainForm::closeDropDownsAwayFromPointer() {
    for (DropDownMenu *menu : {UserDropDown, UtilityDropDown, HelpDropDown})
        closeDropDownUnlessPointerInside(menu);
}

// Directly below the button: its left edge, one pixel above its bottom edge.
void TMainForm::popup(DropDownMenu *menu, PictureButton *button) {
    // A screen reader announces the panel by the button that opened it.
    menu->setAccessibleName(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name));
    menu->popupAt(button->mapToGlobal(QPoint(0, button->height() - 1)));
}

void TMainForm::mouseMoveEvent(QMouseEvent *event) {
    closeDropDownsAwayFromPointer();
    QWidget::mouseMoveEvent(event);
}

void TMainForm::UserDropDownHide() {
    PendingJournal = std::exchange(WantJournal, false);
    PendingPhotoAlbum = std::exchange(WantPhotoAlbum, false);
    PendingShowResults = std::exchange(WantShowResults, false);
}

void TMainForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (std::exchange(shownBefore, true))
        return;
    FormShow();
}

void TMainForm::FormShow() {
    ShowBackground(true);
    placeTitleLabel();
    QMetaObject::invokeMethod(this, &TMainForm::StartupMessage, Qt::QueuedConnection);
}

void TMainForm::placeTitleLabel() {
    const int left = (width() - TitleSize.width()) / 2;
    const int top = (height() - TitleSize.height() / 2) / 2;
    TitleLabel->move(left, top);
    titleCentre = QPointF((left + TitleSize.width() / 2.0) / width(),
                          (top + TitleSize.height() / 2.0) / height());
}

// After the first show the title keeps its place relative to the window's size.
void TMainForm::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    CoolWindowMain1->resize(width(), BarHeight);
    if (!shownBefore)
        return;
    const QPointF centre(titleCentre.x() * width(), titleCentre.y() * height());
    TitleLabel->move(qRound(centre.x() - TitleSize.width() / 2.0),
                     qRound(centre.y() - TitleSize.height() / 2.0));
}

void TMainForm::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QSize shown = background.deviceIndependentSize().toSize();
    if (!background.isNull())
        painter.drawPixmap((width() - shown.width()) / 2, (height() - shown.height()) / 2,
                           background);
}

void TMainForm::closeEvent(QCloseEvent *event) {
    for (DropDownMenu *menu : {UserDropDown, UtilityDropDown, HelpDropDown})
        menu->hide();
    QWidget::closeEvent(event);
}

// Runs once the window is on screen: waits for the splash, then the tip of the day, the setup
// wizard on a first run, and the choice of the only user.
void TMainForm::StartupMessage() {
    if (hooks.SplashShown && hooks.SplashShown()) {
        const KeyDiscarder discardKeys;
        while (hooks.SplashShown())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    reportNamesDifferingInCase();
    if (ShowTips)
        run(hooks.TipsMenuClick);
    if (!WizardRan)
        run(hooks.RunSetupWizard);
    auto *onlyUser = qobject_cast<QAction *>(data->LastUserItem.data());
    if (onlyUser && data->UserTable->recordCount() == 1)
        OpenUserClick(onlyUser);
}

// An older book may hold names that differ only in accented capitals. They stay, and are said
// once, so that the user can rename one of each.
void TMainForm::reportNamesDifferingInCase() {
    QStringList clashes;
    for (const auto &[table, field] : {std::pair{"Users", "User"}, std::pair{"Shows", "Show"}})
        for (const QStringList &names : namesDifferingInCase(data->database(), table, field))
            clashes << names.join(QStringLiteral(" / "));
    const QString reported = clashes.join(QStringLiteral("; "));
    if (clashes.isEmpty() || iniSettings->readString(NamesSection, ReportedKey) == reported)
        return;
    ShowMsg(StringRes::namesDifferOnlyInCase(clashes), MsgButton::Ok);
    iniSettings->writeString(NamesSection, ReportedKey, reported);
}

QObject *TMainForm::AddUserItem() {
    QAction *entry =
        UserDropDown->addRadioEntry(captionFor(data->UserTable->asString("User")), UserGroup);
    connect(entry, &QAction::triggered, this, [this, entry] { OpenUserClick(entry); });
    return entry;
}

void TMainForm::HideUserItem(const QString &name) {
    for (QAction *entry : UserDropDown->actions()) {
        if (!entry->isCheckable() || !entry->isChecked() || userNameOf(entry) != name)
            continue;
        entry->setChecked(false);
        entry->setVisible(false);
        if (entry == checkedUserItem)
            checkedUserItem = nullptr;
    }
}

void TMainForm::RenameUserItem(const QString &name) {
    if (checkedUserItem)
        checkedUserItem->setText(captionFor(name));
}

void TMainForm::userRenamed(const QString &name) {
    setWindowTitle(StringRes::userCaption(name));
    RenameUserItem(name);
    CurrentUserName = name;
}

void TMainForm::userDeleted(const QString &name) {
    ShowBackground(true);
    CurrentUserName.clear();
    setWindowTitle(StringRes::appTitle());
    enableUserEntries(false);
    HideUserItem(name);
}

void TMainForm::enableUserEntries(bool userChosen) {
    for (QAction *entry : {ChangeUserMenu, DeleteUserMenu, PasswordMenu, BackgroundMenu})
        entry->setEnabled(userChosen);
}

// Chooses the entry's user. The Users cursor moves without the data module following it until
// the user is accepted or refused, so the per-user tables change only once.
void TMainForm::OpenUserClick(QAction *entry) {
    Table *users = data->UserTable;
    users->disableControls();
    bool accepted = false;
    try {
        accepted = chooseUserRow(entry);
    } catch (...) {
        users->enableControls();
        throw;
    }
    if (!accepted) {
        uncheckRefusedEntry(entry);
        users->enableControls();
        return;
    }
    const QString name = users->asString("User");
    setWindowTitle(StringRes::userCaption(name));
    users->enableControls();
    CurrentUserName = name;
    acceptUser(entry);
}

// Finds the entry's user and checks the password; a refusal puts the cursor back.
bool TMainForm::chooseUserRow(QAction *entry) {
    Table *users = data->UserTable;
    const Table::Bookmark before = users->bookmark();
    if (!users->findKey({userNameOf(entry)}))
        return false;
    if (hooks.CheckUserPassword())
        return true;
    users->gotoBookmark(before);
    return false;
}

// The choice is complete before the picture is shown, so that a picture that cannot be read
// leaves nothing half done.
void TMainForm::acceptUser(QAction *entry) {
    enableUserEntries(true);
    entry->setChecked(true);
    checkedUserItem = entry;
    showChosenUsersBackground();
    openPendingWindows();
}

// A picture that cannot be read is reported and forgotten, as a missing one is, so that it is
// reported once; the default picture shows instead.
void TMainForm::showChosenUsersBackground() {
    try {
        ShowBackground(false);
    } catch (const std::exception &) {
        reportError(currentExceptionText(), QStringLiteral("MainForm OpenUserClick"));
        iniSettings->deleteKey(QLatin1String(BackgroundSection), CurrentUserName);
        iniSettings->writeFile();
        ShowBackground(true);
    }
}

// The drop-down checks an entry as it is chosen; a refused choice gives the check back.
void TMainForm::uncheckRefusedEntry(QAction *entry) {
    if (checkedUserItem)
        checkedUserItem->setChecked(true);
    else
        entry->setChecked(false);
}

void TMainForm::openPendingWindows() {
    if (PendingJournal)
        JournalBtnClick();
    if (PendingPhotoAlbum)
        PhotoBtnClick();
    if (PendingShowResults)
        ShowBtnClick();
}

// With a user chosen the window opens; otherwise the choice of a user comes first and the
// window follows it.
void TMainForm::openUserWindow(UserWindow which) {
    if (CurrentUserName.isEmpty()) {
        wantFlag(which) = true;
        GoToUsers();
        return;
    }
    OpenRecord &record = openWindows[std::size_t(which)];
    record.reopen = false;
    run(openHook(which));
    if (std::exchange(record.reopen, false))
        openUserWindow(which);
}

bool &TMainForm::wantFlag(UserWindow which) {
    switch (which) {
    case UserWindow::Journal:
        return WantJournal;
    case UserWindow::PhotoAlbum:
        return WantPhotoAlbum;
    case UserWindow::ShowResults:
        break;
    }
    return WantShowResults;
}

const std::function<void()> &TMainForm::openHook(UserWindow which) const {
    switch (which) {
    case UserWindow::Journal:
        return hooks.ShowJournal;
    case UserWindow::PhotoAlbum:
        return hooks.ShowPhotoAlbum;
    case UserWindow::ShowResults:
        break;
    }
    return hooks.ExecuteShowResults;
}

void TMainForm::GoToUsers() {
    if (data->UserTable->isEmpty()) {
        UserDropDownHide();
        AddUserMenuClick();
        return;
    }
    popup(UserDropDown, UserBtn);
    const QRect separator = UserDropDown->entryRect(MenuSeparator);
    const QPoint firstUser(UserBtn->x() + UserBtn->width(), UserBtn->y() + UserBtn->height() +
                                                                separator.top() +
                                                                separator.height() + 10);
    QCursor::setPos(UserBtn->mapToGlobal(firstUser));
}

void TMainForm::setUserWindow(UserWindow which, QWidget *window) {
    openWindows[std::size_t(which)].window = window;
}

QWidget *TMainForm::userWindow(UserWindow which) const {
    return openWindows[std::size_t(which)].window;
}

// A closed window opens again once its modal run has ended, for the user then chosen.
void TMainForm::CloseUserWindows(bool reopen) {
    for (OpenRecord &record : openWindows) {
        if (!record.window)
            continue;
        record.reopen = reopen;
        record.window->close();
    }
    QCoreApplication::processEvents();
}

void TMainForm::RepairMenuClick() {
    if (ShowMsg(StringRes::askRepair(), MsgButton::Yes | MsgButton::No) == MsgResult::Yes)
        repairData();
}

void TMainForm::RepairDamagedFile(const QString &message) {
    if (ShowMsg(message + QStringLiteral("\n\n") + StringRes::askRepairNow(),
                MsgButton::Yes | MsgButton::No) == MsgResult::Yes)
        repairData();
}

void TMainForm::repairData() {
    if (!data->AllTablesBrowsing()) {
        ShowMsg(StringRes::mustSaveOrCancel(), MsgButton::Ok);
        return;
    }
    CloseUserWindows(false);
    if (!data->RepairTables())
        return;
    // A damaged file's repair says what it saved of each table; a sound file's says nothing more.
    const RepairReport &report = data->lastRepair();
    ShowMsg(report.damaged ? StringRes::repairComplete() + QStringLiteral("\n\n") + report.summary()
                           : StringRes::repairComplete(),
            MsgButton::Ok);
}

void TMainForm::ShowBackground(bool useDefault, bool reload) {
    if (!useDefault && showOwnBackground(reload))
        return;
    showDefaultBackground();
}

// The chosen user's own picture, named in the settings; false when the default is to show.
bool TMainForm::showOwnBackground(bool reload) {
    const QString section = QLatin1String(BackgroundSection);
    const QString file = iniSettings->readString(section, CurrentUserName);
    if (file.isEmpty())
        return false;
    // Only a regular file: reading a pipe or a device would hold the window for ever.
    if (QFileInfo(file).isFile()) {
        if (reload || file != BackgroundFile)
            loadBackground(file);
        DefaultBackgroundShown = false;
        BackgroundFile = file;
        return true;
    }
    if (iniSettings->hasSection(section)) {
        iniSettings->deleteKey(section, CurrentUserName);
        iniSettings->writeFile();
    }
    ShowMsg(StringRes::backgroundMissing(), MsgButton::Ok);
    return false;
}

void TMainForm::showDefaultBackground() {
    if (!DefaultBackgroundShown)
        setBackground(resourcePicture(QStringLiteral("ABOUTPIC"), devicePixelRatioF()).toImage());
    DefaultBackgroundShown = true;
    BackgroundFile.clear();
}

// Read as the album reads its photos, in any format Qt reads too. An unreadable picture leaves
// the previous one in place and goes to the error handler.
void TMainForm::loadBackground(const QString &file) {
    setBackground(PictureFile(file, PictureFile::Formats::AnyReadable).read());
}

void TMainForm::setBackground(const QImage &picture) {
    background = QPixmap::fromImage(picture);
    update();
}

void TMainForm::HelpMenuClick() {
    if (hooks.OpenHelpFile) {
        hooks.OpenHelpFile(HelpFile);
        return;
    }
    if (!QFileInfo::exists(HelpFile)) {
        ShowMsg(StringRes::helpFileMissing(QDir::toNativeSeparators(HelpFile)), MsgButton::Ok);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(HelpFile));
}

void TMainForm::TutorialMenuClick() {
    openOnDesktop(Maker::tutorialsPage());
}

void TMainForm::WebPageMenuClick() {
    openOnDesktop(Maker::webPage());
}

void TMainForm::EmailMenuClick() {
    openOnDesktop(Maker::supportMail(StringRes::supportSubject(StringRes::versionText())));
}

// A page goes to the browser, a message to the mail program; without one the rider is told.
void TMainForm::openOnDesktop(const QUrl &address) {
    if (QDesktopServices::openUrl(address))
        return;
    const bool mail = address.scheme() == QLatin1String("mailto");
    ShowMsg(mail ? StringRes::noMailProgram(address.path())
                 : StringRes::noWebBrowser(address.toDisplayString()),
            MsgButton::Ok);
}

void TMainForm::run(const std::function<void()> &hook) {
    if (hook)
        hook();
}
