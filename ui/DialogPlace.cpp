/*
 * Chooses the window a dialog belongs to and moves windows on screen: centred over an owner, or
 * set beside a widget. The main window is found by its object name among the top-level widgets.
 */
#include "ui/DialogPlace.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int Gap = 8; // between a dialog and the widget it stands beside

QWidget *mainWindow() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("MainForm"))
            return window;
    return nullptr;
}

QRect screenArea(const QWidget &window) {
    const QScreen *screen = window.screen();
    // An empty rectangle when the window has no screen.
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QWidget *dialogOwner() {
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow() ? QApplication::activeWindow() : mainWindow();
}

void centreOver(QWidget &window, const QWidget *owner) {
    if (!owner)
        if (const QWidget *main = mainWindow(); main && main->isVisible())
            owner = main;
    const QRect area = owner ? owner->frameGeometry() : screenArea(window);
    window.move(area.center() - window.rect().center());
}

void placeBeside(QWidget &dialog, const QWidget &subject) {
    dialog.adjustSize();
    const QRect screen = screenArea(subject);
    const QRect place(subject.mapToGlobal(QPoint(0, 0)), subject.size());
    const int width = dialog.frameGeometry().width();
    const int roomLeft = place.left() - Gap - screen.left();
    const int roomRight = screen.right() - place.right() - Gap;
    // Left when it fits there; otherwise, if the right does not fit either, the side with more
    // room. With roomLeft 200, roomRight 150 and a width of 300, it goes left.
    const bool left = roomLeft >= width || (roomRight < width && roomLeft >= roomRight);
    const int x = left ? std::max(screen.left(), place.left() - Gap - width)
                       : std::min(place.right() + 1 + Gap, screen.right() + 1 - width);
    const int height = dialog.frameGeometry().height();
    // The top lines up with the subject, is pulled up so the bottom stays on screen, but never
    // goes above the screen's top.
    dialog.move(x, std::max(screen.top(), std::min(place.top(), screen.bottom() + 1 - height)));
}
