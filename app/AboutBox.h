#pragma once

#include <QDialog>

class DecoratedLabel;
class QLabel;

// The about window, also the splash at start: the program's picture with its name, version and
// maker on a black panel. A click closes it; as About a key does too.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(bool asSplash);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    DecoratedLabel *addLabel(const char *name, const QString &text, const QColor &color,
                             const QRect &place);

    bool splash;
    QLabel *Image1;
    DecoratedLabel *fcLabel1;
    DecoratedLabel *VersionLabel;
    DecoratedLabel *MakerLabel;
    DecoratedLabel *WebLabel;
};

// Starts the program's tune and shows the about window: as splash for about a second without
// holding up the program, otherwise modally.
void ShowAbout(bool asSplash);
// True while the splash is on screen.
bool splashShown();
