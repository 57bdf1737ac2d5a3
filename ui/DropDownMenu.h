#pragma once

#include <QFont>
#include <QMap>
#include <QWidget>

class QAction;
class QActionGroup;
class QTimer;

// A borderless pop-up panel of entries, opened below a button of the button bar. Entries are
// QActions with a picture of ImageList1 (or none) and a caption with an "&" access key; they
// follow their action's enabled and visible state. The panel closes on a click outside it, on
// Esc, when an entry is chosen or by hide(), never by itself; a chosen entry is triggered only
// after the panel has closed. Opening a panel closes any other one that is open. A panel that
// would run off the screen stops at its edge and scrolls its entries: by the wheel, by the keys,
// and while the pointer rests on (or clicks) the strip at its top or bottom. The panel does not
// grab the mouse, so the windows below keep seeing the pointer come and go.
class DropDownMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int EntryHeight = 34;
    static constexpr int SeparatorHeight = 8;
    static constexpr int ScrollStripHeight = 12;

    explicit DropDownMenu(QWidget *parent = nullptr);

    QAction *addEntry(const QString &caption, int picture, const QString &objectName = {});
    // A checkable entry without picture; one entry of a group is checked at a time. Choosing it
    // checks it before its action runs, so a handler that refuses the choice checks the
    // previous entry again.
    QAction *addRadioEntry(const QString &caption, int group, const QString &objectName = {});
    QAction *addSeparator(const QString &objectName = {});

    void setEntryFont(const QFont &font);
    QFont entryFont() const { return font(); }

    void popupAt(const QPoint &globalTopLeft);
    bool containsGlobal(const QPoint &globalPoint) const;
    // Where an entry is seen, in the panel's coordinates; empty for hidden entries and for
    // entries scrolled out of sight.
    QRect entryRect(const QAction *entry) const;
    // True while the entries do not all fit and scroll.
    bool scrolls() const;
    // Closes the panel, then triggers the entry, as a click on it does.
    void choose(QAction *entry);

signals:
    void shown();
    void hidden();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Row {
        QAction *entry;
        QRect rect;
    };
    QList<Row> rows() const;
    QRect entryArea() const;
    // -1 over the upper scroll strip, 1 over the lower one, 0 elsewhere.
    int stripAt(const QPoint &point) const;
    void scrollBy(int pixels);
    void scrollToShow(const QAction *entry);
    void paintScrollStrips(QPainter &painter) const;
    QAction *entryAt(const QPoint &point) const;
    int naturalWidth(const QAction *entry) const;
    void relayout();
    bool handleKey(QKeyEvent *event);
    void moveHighlight(int direction);
    void paintEntry(QPainter &painter, const Row &row) const;

    QAction *highlighted = nullptr;
    QMap<int, QActionGroup *> radioGroups;
    int contentHeight = 0;
    int heightLimit = 0; // none while 0
    int scrollOffset = 0;
    int scrollDirection = 0;
    QTimer *scrollTimer;
};
