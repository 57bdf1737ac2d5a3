#pragma once

#include <QDialog>
#include <functional>

class DecoratedLabel;
class PictureButton;

// The buttons ShowMsg can show, combined as flags.
namespace MsgButton {
enum : quint16 { Yes = 1, No = 2, Ok = 4, Cancel = 8, Abort = 16 };
}

// What ShowMsg returns: the usual modal results.
namespace MsgResult {
enum : int { Ok = 1, Cancel = 2, Abort = 3, Yes = 6, No = 7 };
}

// The program's message box: one text in large decorated letters above one or two picture
// buttons.
class TMsgForm : public QDialog {
    Q_OBJECT
public:
    explicit TMsgForm(QWidget *parent = nullptr);

    // Puts the text in place and shows the buttons the flags ask for. The box keeps its usual
    // size when the text fits, and grows so that every line of a longer text is seen.
    void setMessage(const QString &text, quint16 buttons);

public slots:
    // Also what the close box does.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    PictureButton *makeButton(const char *name, const QString &caption, int width, bool positive);
    void fitToText();
    void OkBtnClick();
    void CancelBtnClick();

    quint16 buttons = 0;
    DecoratedLabel *MsgLabel;
    PictureButton *OkBtn;
    PictureButton *CancelBtn;
    PictureButton *YesBtn;
    PictureButton *NoBtn;
    PictureButton *AbortBtn;
};

// Answers ShowMsg in place of the dialog while set (tests read the texts and answer with it).
using MsgResponder = std::function<int(const QString &text, quint16 buttons)>;
void setMsgResponder(MsgResponder responder);

// Shows the message box modally and returns the MsgResult of the button that closed it.
int ShowMsg(const QString &text, quint16 buttons);
