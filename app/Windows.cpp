#include "app/Windows.h"

#include "app/Main.h"
#include "app/Msg.h"
#include "app/SetupWindows.h"
#include "app/UserCommands.h"
#include "lists/ListEditors.h"
#include "photos/PhotoAlbum.h"
#include "results/ShowResults.h"

namespace {

void installPhotoAlbum(TMainForm &form) {
    const AlbumLinks links{[](const QString &question) {
                               return ShowMsg(question, MsgButton::Yes | MsgButton::No) ==
                                      MsgResult::Yes;
                           },
                           [](const QString &notice) { ShowMsg(notice, MsgButton::Ok); },
                           [&form](QWidget *window) {
                               form.setUserWindow(TMainForm::UserWindow::PhotoAlbum, window);
                           }};
    form.hooks.ShowPhotoAlbum = [&form, links] {
        ShowPhotoAlbum(*form.dataModule(), &form, form.OpenPictureDialog1, links);
    };
}

} // namespace

void connectWindows(TMainForm &form) {
    installListEditors(form);
    installUserCommands(form);
    installSetupWindows(form);
    installShowResults(form);
    installPhotoAlbum(form);
}
