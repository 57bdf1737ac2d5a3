#pragma once

#include "base/Settings.h"
#include "store/DataMod.h"
#include "ui/Hooks.h"
#include "ui/OpenPictureDialog.h"

#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class DecoratedLabel;
class DropDownMenu;
class PictureButton;
class QAction;
class QUrl;

// The program's frame and its only non-modal window: the button bar with the Users, Utility
// and Help drop-downs, the background picture, and the choice of the current user.
class TMainForm : public QWidget, public MainFormLink {
    Q_OBJECT
public:
    // The per-user windows; they record themselves with setUserWindow while they are shown.
    enum class UserWindow { Journal, PhotoAlbum, ShowResults };

    explicit TMainForm(const QString &programFolder, QWidget *parent = nullptr);
    // Destroys the data module first, then writes the settings file.
    ~TMainForm() override;

    // Creates the data module with this window as its link; database errors pass to the caller.
    void CreateDataModule();
    TDataModule1 *dataModule() const { return data.get(); }
    Settings &settings() { return *iniSettings; }
    QString programFolder() const { return folder; }
    QString helpFile() const { return HelpFile; }

    // The chosen user's name, empty while no user is chosen; the Users cursor holds their row.
    QString currentUserName() const { return CurrentUserName; }
    // Follows a rename or the deletion of the chosen user: caption, entries and background.
    void userRenamed(const QString &name);
    void userDeleted(const QString &name);

    QObject *AddUserItem() override;
    void CloseUserWindows(bool reopen) override;
    void HideUserItem(const QString &name);
    // Gives the checked user entry, the chosen user's, a new caption after a rename.
    void RenameUserItem(const QString &name);
    void OpenUserClick(QAction *entry);
    // The chosen user's own picture, or the default; a picture already shown is read again only
    // when reload is set (the user picked it again, perhaps after changing it).
    void ShowBackground(bool useDefault, bool reload = false);
    // Change User, Delete User, Password and Background follow whether a user is chosen.
    void enableUserEntries(bool userChosen);
    void setUserWindow(UserWindow which, QWidget *window);
    QWidget *userWindow(UserWindow which) const;
    // The picture drawn centred behind the controls.
    QPixmap backgroundPicture() const { return background; }

    void StartupMessage();
    void GoToUsers();
    void UserDropDownHide();
    void JournalBtnClick() { openUserWindow(UserWindow::Journal); }
    void PhotoBtnClick() { openUserWindow(UserWindow::PhotoAlbum); }
    void ShowBtnClick() { openUserWindow(UserWindow::ShowResults); }
    void ExitBtnClick() { close(); }
    void RepairMenuClick();
    // The check after the start found the file damaged: the repair is offered, as at a start.
    void RepairDamagedFile(const QString &message);
    void HelpMenuClick();
    void TutorialMenuClick();
    void WebPageMenuClick();
    void EmailMenuClick();
    void AddUserMenuClick() { run(hooks.AddUserMenuClick); }
    void ChangeUserMenuClick() { run(hooks.ChangeUserMenuClick); }
    void DeleteUserMenuClick() { run(hooks.DeleteUserMenuClick); }
    void PasswordMenuClick() { run(hooks.PasswordMenuClick); }
    void HorsesMenuClick() { run(hooks.OpenHorseList); }
    void ClassesMenuClick() { run(hooks.OpenClassList); }
    void ShowsMenuClick() { run(hooks.OpenShowList); }
    void JudgesMenuClick() { run(hooks.OpenJudgeList); }
    void PointsMenuClick() { run(hooks.OpenPointSystemList); }

    Hooks hooks;
    // The open-picture dialog shared by the background chooser and the photo album.
    OpenPictureDialog OpenPictureDialog1;

    bool ShowTips = true;
    bool WizardRan = false;
    QString BackgroundFile;
    bool DefaultBackgroundShown = false;
    bool WantJournal = false, WantPhotoAlbum = false, WantShowResults = false;
    bool PendingJournal = false, PendingPhotoAlbum = false, PendingShowResults = false;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct OpenRecord {
        QPointer<QWidget> window;
        bool reopen = false;
    };

    void FormCreate();
    void repairData();
    void convertNormalPositions();
    void FormShow();
    void FormDestroy();
    void createButtonBar();
    PictureButton *addButton(const char *name, const QString &caption, int left, int width,
                             int normal, int underPointer, int disabled = -1);
    void createDropDowns();
    void createUserMenu();
    void createUtilityMenu();
    void createHelpMenu();
    QAction *addEntry(DropDownMenu *menu, const char *name, const QString &caption, int picture,
                      const std::function<void()> &handler);
    void connectPointerRules();
    void placeTitleLabel();

    void dropDownButtonEnter(DropDownMenu *menu, PictureButton *button);
    void closeDropDownUnlessPointerInside(DropDownMenu *menu);
    void closeDropDownsAwayFromPointer();
    void popup(DropDownMenu *menu, PictureButton *button);

    void openUserWindow(UserWindow which);
    bool &wantFlag(UserWindow which);
    const std::function<void()> &openHook(UserWindow which) const;
    bool chooseUserRow(QAction *entry);
    void acceptUser(QAction *entry);
    void showChosenUsersBackground();
    void uncheckRefusedEntry(QAction *entry);
    void openPendingWindows();
    void reportNamesDifferingInCase();
    void showDefaultBackground();
    bool showOwnBackground(bool reload);
    void loadBackground(const QString &file);
    void setBackground(const QImage &picture);
    static void openOnDesktop(const QUrl &address);
    static void run(const std::function<void()> &hook);

    QString folder;
    QString HelpFile;
    QString CurrentUserName;
    std::unique_ptr<Settings> iniSettings;
    std::unique_ptr<TDataModule1> data;
    std::array<OpenRecord, 3> openWindows;
    QPointer<QAction> checkedUserItem;
    QPixmap background;
    bool shownBefore = false;
    QPointF titleCentre; // the label's centre as a fraction of the client size

    DecoratedLabel *TitleLabel = nullptr;
    QWidget *CoolWindowMain1 = nullptr;
    PictureButton *UserBtn = nullptr;
    PictureButton *JournalBtn = nullptr;
    PictureButton *PhotoBtn = nullptr;
    PictureButton *ShowBtn = nullptr;
    PictureButton *UtilityBtn = nullptr;
    PictureButton *HelpBtn = nullptr;
    PictureButton *ExitBtn = nullptr;
    DropDownMenu *UserDropDown = nullptr;
    DropDownMenu *UtilityDropDown = nullptr;
    DropDownMenu *HelpDropDown = nullptr;
    QAction *AddUserMenu = nullptr;
    QAction *ChangeUserMenu = nullptr;
    QAction *DeleteUserMenu = nullptr;
    QAction *MenuSeparator = nullptr;
    QAction *PasswordMenu = nullptr;
    QAction *BackgroundMenu = nullptr;
};
