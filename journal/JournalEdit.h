#pragma once

#include <QTextEdit>

// The journal's rich text editor: Arial 12 by default, Tab typed into the text, links not
// detected, read-only while the entry is only browsed. A character typed while it is read-only
// asks for the entry to be opened for changing first. Its context menu holds the window's
// clipboard and style actions and the editor's own commands: font, bullet, paragraph, tabs,
// and find and replace.
class JournalEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit JournalEdit(QWidget *parent = nullptr);

    // A Memo as RTF or plain text, with an empty undo history.
    void loadMemo(const QString &memo);
    void clearEntry();
    // The entry as RTF: the Memo as it was loaded while the text is unchanged, so that nothing
    // the editor does not show is lost by saving it.
    QString memo() const;
    // What saving the changed entry would lose: what reading it left out and what of the text
    // RTF cannot hold. Empty while the text is unchanged.
    QStringList unkeptOnSave() const;

    // Shown first in the context menu.
    void setMenuActions(const QList<QAction *> &actions) { menuActions = actions; }

    void chooseFont();
    void toggleBullet();
    void editParagraph();
    void editTabs();
    void findAndReplace();

signals:
    // A character was typed while the editor was read-only; it goes into the text once the
    // editor may be changed.
    void typingStarted();
    // A command of the editor's own changed the formatting.
    void formatChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void resetDocument();

    QList<QAction *> menuActions;
    QString loadedMemo;
    QStringList leftOut;
};
