#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

class QAction;
class QKeyEvent;
class QShortcut;

// A flat button showing a picture of ImageList1 at its left and its caption after it. The
// picture follows the state: normal, disabled or under the pointer (-1 = none, then the normal
// picture is shown). While the pointer is over the button the caption takes the colour asked
// for, by default a dark red that reads on the light pages and dialogs.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QColor UnderPointerOnLight{0xb0, 0x00, 0x00};

    explicit PictureButton(QWidget *parent = nullptr);

    void setPictures(int normal, int underPointer = -1, int disabled = -1);
    // The ImageList1 position drawn in the present state, or -1.
    int shownPicture() const;

    void setCaptionColor(const QColor &color);
    void setUnderPointerColor(const QColor &color);
    // The caption colour in the present state.
    QColor shownCaptionColor() const;
    // A button without a visible caption still has its access key; give it a tool tip as hint.
    void setCaptionVisible(bool visible);
    bool isCaptionVisible() const { return captionVisible; }

    // Enter presses the default button of the window, Esc its cancel button, unless the key goes
    // to a button that has the keyboard focus.
    void setDefault(bool isDefault);
    void setCancel(bool isCancel);
    void setTakesFocus(bool takesFocus);

    // Follows the action's enabled state; a click triggers the action.
    void bindAction(QAction *action);

    bool isUnderPointer() const { return underPointer; }
    QSize sizeHint() const override;

signals:
    void pointerEntered();
    void pointerLeft();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int captionLeft() const;
    QString shownCaption() const;
    void setRoleShortcut(QShortcut *&shortcut, bool on, const QList<QKeySequence> &keys);

    int normalPicture = -1;
    int underPointerPicture = -1;
    int disabledPicture = -1;
    QColor captionColor;
    QColor underPointerColor = UnderPointerOnLight;
    bool captionVisible = true;
    bool underPointer = false;
    QShortcut *defaultShortcut = nullptr;
    QShortcut *cancelShortcut = nullptr;
    QPointer<QAction> boundAction;
};

// With the focus on a button, the underlined letter alone (without Alt) presses the visible,
// enabled button of the window that has it, as on the desktop; true when one was pressed.
bool pressButtonOfLetter(QWidget *window, const QKeyEvent *event);
