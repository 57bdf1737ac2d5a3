#pragma once

#include <QString>
#include <functional>

// What one part of the program calls in another. The program fills it in once, where it plugs
// its parts together, and hands it to the parts that call out; an empty hook does nothing.
struct Hooks {
    // The password check for the current Users row; true lets the user in.
    std::function<bool()> CheckUserPassword = [] { return true; };
    std::function<void()> AddUserMenuClick, ChangeUserMenuClick, DeleteUserMenuClick,
        PasswordMenuClick;
    // Each opens its window modally for the current user and returns when it closes.
    std::function<void()> ShowJournal, ShowPhotoAlbum, ExecuteShowResults;
    std::function<void()> OpenHorseList, OpenClassList, OpenShowList, OpenJudgeList,
        OpenPointSystemList;
    std::function<void()> ChooseBackground, TipsMenuClick, RunSetupWizard, ShowAbout,
        UpgradeMenuClick;
    // Opens the help file at its contents; by default it goes to the desktop's viewer.
    std::function<void(const QString &helpFile)> OpenHelpFile;
    // True while the splash shown at start is still on screen.
    std::function<bool()> SplashShown;
    // Print the show results of the current date or a range of dates, the journal entry shown or
    // a range of entries, and the points list the points window holds open. Print stays disabled
    // without them.
    std::function<void()> PrintShowResults, PrintJournal, PrintPoints;
};
