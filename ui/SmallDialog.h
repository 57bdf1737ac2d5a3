#pragma once

#include <QDialog>

class DecoratedLabel;
class PictureButton;

// What the user-name and password dialogs share: a fixed client size in the button-face colour,
// only a close box and no title, a heading in yellow outlined and extruded Arial, and the Ok
// (default) and Cancel (cancel) picture buttons. Cancel and the close box reject the dialog.
class SmallDialog : public QDialog {
    Q_OBJECT
protected:
    SmallDialog(const char *name, QSize clientSize, QWidget *parent);

    // A heading is either left-aligned on one line or centred and wrapped.
    DecoratedLabel *addHeading(const QString &text, int points, bool centredAndWrapped,
                               const QRect &place);
    // Ok and Cancel side by side, centred across the dialog.
    void addButtons(int top);
    virtual void OkBtnClick() = 0;
    // A letter typed while a plain push button has the focus presses the button it underlines.
    void keyPressEvent(QKeyEvent *event) override;

    PictureButton *OkBtn = nullptr;
    PictureButton *CancelBtn = nullptr;

private:
    PictureButton *addButton(const char *name, const QString &caption, const QRect &place);
};
