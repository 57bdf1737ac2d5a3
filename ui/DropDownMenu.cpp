/*
 * Draws and runs a pop-up panel whose entries are the widget's own QActions. relayout sizes the
 * panel from the visible entries and the height limit set by popupAt. rows() gives each visible
 * entry its rectangle, shifted by scrollOffset, and painting, hit-testing and keyboard moves all
 * work from rows() and entryArea(). While the panel is shown, an application-wide event filter
 * closes it on outside presses and sends keys to handleKey. scrollTimer repeats scrolling while
 * the pointer rests on a scroll strip.
 */
#include "DropDownMenu.h"

#include "Fonts.h"
#include "ImageLists.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>

namespace {

constexpr int Border = 1;
constexpr int PictureLeft = 2;
constexpr int CaptionLeft = PictureLeft + ImageList1Width + 6;
constexpr int CaptionRightMargin = 16;
// The picture index is kept as a dynamic property of the action; radio entries and separators
// store -1.
constexpr const char *PictureProperty = "picture";
constexpr int ScrollStep = 8;          // pixels per tick while the pointer rests on a strip
constexpr int ScrollMilliseconds = 30; // between those ticks
// The angleDelta units of one wheel notch.
constexpr int WheelNotch = 120;

int pictureOf(const QAction *entry) {
    return entry->property(PictureProperty).toInt();
}

// Only such entries can be highlighted, chosen by key or chosen by click.
bool isChoosable(const QAction *entry) {
    return entry->isVisible() && entry->isEnabled() && !entry->isSeparator();
}

int accessKeyOf(const QAction *entry) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(entry->text());
    // mnemonic gives the "&" key as an Alt combination; only the key part is kept, to compare with
    // a pressed key. 0 when the caption has no access key.
    return mnemonic.isEmpty() ? 0 : mnemonic[0].key();
}

} // namespace

DropDownMenu::DropDownMenu(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), scrollTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("DropDownMenu"));
    scrollTimer->setInterval(ScrollMilliseconds);
    // scrollDirection is -1 or 1 while the pointer is on a strip, so each tick moves 8 pixels that
    // way.
    connect(scrollTimer, &QTimer::timeout, this,
            [this] { scrollBy(scrollDirection * ScrollStep); });
    // The window that opened the panel stays active, which is why keys reach the panel only
    // through the event filter.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setFont(layoutFont(QStringLiteral("Comic Sans MS"), 8));
    relayout();
}

QAction *DropDownMenu::addEntry(const QString &caption, int picture, const QString &objectName) {
    auto *entry = new QAction(caption, this);
    entry->setObjectName(objectName);
    entry->setProperty(PictureProperty, picture);
    // addAction sends ActionAdded, which event() turns into a relayout.
    addAction(entry);
    return entry;
}

QAction *DropDownMenu::addRadioEntry(const QString &caption, int group, const QString &objectName) {
    // The map entry is taken by reference, so the first use of a group number creates that group,
    // owned by the panel.
    QActionGroup *&actionGroup = radioGroups[group];
    if (!actionGroup)
        actionGroup = new QActionGroup(this);
    // With no picture, a checked entry shows a dot in the picture column.
    QAction *entry = addEntry(caption, -1, objectName);
    entry->setCheckable(true);
    actionGroup->addAction(entry);
    return entry;
}

QAction *DropDownMenu::addSeparator(const QString &objectName) {
    QAction *separator = addEntry(QString(), -1, objectName);
    separator->setSeparator(true);
    return separator;
}

void DropDownMenu::setEntryFont(const QFont &entryFont) {
    setFont(entryFont);
    relayout();
}

// The panel ends at the bottom of the screen's free area and scrolls when its entries need more.
void DropDownMenu::popupAt(const QPoint &globalTopLeft) {
    // Every opening starts scrolled to the top.
    scrollOffset = 0;
    const QScreen *shownOn = QGuiApplication::screenAt(globalTopLeft);
    if (!shownOn)
        shownOn = screen();
    // The room down to the bottom of the free area, e.g. 1040 - 900 = 140 pixels; 0 without a
    // screen, which means no limit.
    heightLimit = shownOn ? shownOn->availableGeometry().bottom() + 1 - globalTopLeft.y() : 0;
    relayout();
    move(globalTopLeft);
    show();
}

bool DropDownMenu::containsGlobal(const QPoint &globalPoint) const {
    // A top-level window's geometry is in screen coordinates, so the global point can be tested
    // directly.
    return geometry().contains(globalPoint);
}

bool DropDownMenu::scrolls() const {
    return contentHeight + 2 * Border > height();
}

QRect DropDownMenu::entryArea() const {
    const int strip = scrolls() ? ScrollStripHeight : 0;
    // The strips are taken from the inside of the border only while the entries scroll.
    return rect().adjusted(Border, Border + strip, -Border, -Border - strip);
}

int DropDownMenu::stripAt(const QPoint &point) const {
    if (!scrolls() || !rect().contains(point))
        return 0;
    const QRect area = entryArea();
    return point.y() < area.top() ? -1 : point.y() > area.bottom() ? 1 : 0;
}

QList<DropDownMenu::Row> DropDownMenu::rows() const {
    QList<Row> result;
    // Rows start at the top of the entry area and are shifted up by the offset, so rows scrolled
    // past have tops above the area. Hidden entries take no space.
    int top = entryArea().top() - scrollOffset;
    const int rowWidth = width() - 2 * Border;
    for (QAction *entry : actions()) {
        if (!entry->isVisible())
            continue;
        const int rowHeight = entry->isSeparator() ? SeparatorHeight : EntryHeight;
        result.append({entry, QRect(Border, top, rowWidth, rowHeight)});
        top += rowHeight;
    }
    return result;
}

QRect DropDownMenu::entryRect(const QAction *entry) const {
    for (const Row &row : rows())
        if (row.entry == entry)
            return entryArea().contains(row.rect) ? row.rect : QRect();
    return {};
}

QAction *DropDownMenu::entryAt(const QPoint &point) const {
    // Points on the strips or the border hit no entry, even when a scrolled row reaches under
    // them.
    if (!entryArea().contains(point))
        return nullptr;
    for (const Row &row : rows())
        if (row.rect.contains(point))
            return row.entry;
    return nullptr;
}

int DropDownMenu::naturalWidth(const QAction *entry) const {
    if (entry->isSeparator())
        return 0;
    // TextShowMnemonic keeps the "&" out of the measured width.
    const int captionWidth = fontMetrics().size(Qt::TextShowMnemonic, entry->text()).width();
    return CaptionLeft + captionWidth + CaptionRightMargin;
}

void DropDownMenu::relayout() {
    int widest = CaptionLeft;
    int height = 0;
    for (const QAction *entry : actions()) {
        if (!entry->isVisible())
            continue;
        widest = qMax(widest, naturalWidth(entry));
        height += entry->isSeparator() ? SeparatorHeight : EntryHeight;
    }
    contentHeight = height;
    const int wanted = height + 2 * Border;
    // Enough for both strips and one entry, so a panel opened near the screen's bottom can still
    // be used.
    const int minimum = 2 * ScrollStripHeight + EntryHeight + 2 * Border;
    // For example, 10 entries want 340 + 2 = 342 pixels. With a limit of 200 the height is 200,
    // and with a limit of 40 it is the minimum, 24 + 34 + 2 = 60.
    setFixedSize(widest + 2 * Border,
                 heightLimit > 0 ? qMin(wanted, qMax(heightLimit, minimum)) : wanted);
    // Scrolling by 0 pulls the current offset back into the range allowed after the size or
    // entries changed.
    scrollBy(0);
    update();
}

void DropDownMenu::scrollBy(int pixels) {
    // The offset stays between 0 and the overflow, e.g. 340 - 174 = 166; an unchanged offset skips
    // the repaint.
    const int most = qMax(0, contentHeight - entryArea().height());
    const int offset = qBound(0, scrollOffset + pixels, most);
    if (offset == scrollOffset)
        return;
    scrollOffset = offset;
    update();
}

void DropDownMenu::scrollToShow(const QAction *entry) {
    const QRect area = entryArea();
    for (const Row &row : rows()) {
        if (row.entry != entry)
            continue;
        // Scrolls just far enough to bring the entry's top or bottom to the matching edge of the
        // area.
        if (row.rect.top() < area.top())
            scrollBy(row.rect.top() - area.top());
        else if (row.rect.bottom() > area.bottom())
            scrollBy(row.rect.bottom() - area.bottom());
    }
}

bool DropDownMenu::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
        // Forgets a removed entry so the highlight never points at an action the panel no longer
        // has.
        if (event->type() == QEvent::ActionRemoved &&
            static_cast<QActionEvent *>(event)->action() == highlighted)
            highlighted = nullptr;
        relayout();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// One drop-down is open at a time, whatever opened it: the others close first.
void DropDownMenu::showEvent(QShowEvent *event) {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *other = qobject_cast<DropDownMenu *>(window); other && other != this)
            other->hide();
    QWidget::showEvent(event);
    // The filter sees events for every object while the panel is shown; hideEvent removes it
    // again.
    qApp->installEventFilter(this);
    emit shown();
}

void DropDownMenu::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    qApp->removeEventFilter(this);
    // The scrolling and highlight end with the panel, so the next opening starts fresh.
    scrollTimer->stop();
    highlighted = nullptr;
    emit hidden();
}

// While the panel is shown it closes on any press outside it and takes the keyboard.
bool DropDownMenu::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Presses inside the panel's own window are left to its mouse handlers; false lets every
        // press still reach its target.
        if (widget && widget->window() != this)
            hide();
        return false;
    }
    case QEvent::ApplicationDeactivate:
        hide();
        return false;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        // ShortcutOverride is taken too, so a key the panel handles is not used as a shortcut by
        // the window behind it.
        return qobject_cast<QWidget *>(watched) && handleKey(static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

bool DropDownMenu::handleKey(QKeyEvent *event) {
    // Both ShortcutOverride and KeyPress arrive for one key. Both are accepted, but only KeyPress
    // acts.
    const bool press = event->type() == QEvent::KeyPress;
    const int key = event->key();
    QAction *chosen = nullptr;
    if (key == Qt::Key_Escape) {
        if (press)
            hide();
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (press)
            moveHighlight(key == Qt::Key_Down ? 1 : -1);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        chosen = highlighted;
    } else {
        const QList<QAction *> entries = actions();
        const auto byAccessKey =
            std::find_if(entries.begin(), entries.end(), [key](QAction *entry) {
                return isChoosable(entry) && accessKeyOf(entry) == key;
            });
        // Keys the panel does not use return false, so they reach their target as usual.
        if (byAccessKey == entries.end())
            return false;
        chosen = *byAccessKey;
    }
    event->accept();
    if (press && chosen)
        choose(chosen);
    return true;
}

void DropDownMenu::moveHighlight(int direction) {
    QList<QAction *> choosable;
    for (const Row &row : rows())
        if (isChoosable(row.entry))
            choosable.append(row.entry);
    if (choosable.isEmpty())
        return;
    const qsizetype current = choosable.indexOf(highlighted);
    const qsizetype count = choosable.size();
    const qsizetype next =
        current < 0 ? (direction > 0 ? 0 : count - 1) : (current + direction + count) % count;
    highlighted = choosable.at(next);
    scrollToShow(highlighted);
    update();
}

// The panel closes before the entry's work starts, which may open windows of its own.
void DropDownMenu::choose(QAction *entry) {
    // hide() emits hidden(), and its receivers may delete the action; the QPointer becomes null
    // then, and the trigger is skipped.
    const QPointer<QAction> guard(entry);
    hide();
    if (guard)
        guard->trigger();
}

void DropDownMenu::mouseMoveEvent(QMouseEvent *event) {
    // The timer runs only while the pointer is over a strip, and stops as soon as it moves off.
    scrollDirection = stripAt(event->position().toPoint());
    if (scrollDirection == 0)
        scrollTimer->stop();
    else if (!scrollTimer->isActive())
        scrollTimer->start();
    QAction *underPointer = entryAt(event->position().toPoint());
    // Separators and disabled entries under the pointer clear the highlight instead of taking it.
    if (underPointer && !isChoosable(underPointer))
        underPointer = nullptr;
    if (underPointer != highlighted) {
        highlighted = underPointer;
        update();
    }
}

// A click on a scroll strip scrolls by one entry.
void DropDownMenu::mousePressEvent(QMouseEvent *event) {
    // stripAt gives 0 away from the strips, which scrolls nothing.
    scrollBy(stripAt(event->position().toPoint()) * EntryHeight);
}

void DropDownMenu::wheelEvent(QWheelEvent *event) {
    // One notch forward, 120, gives -34: up by one entry.
    scrollBy(-event->angleDelta().y() * EntryHeight / WheelNotch);
    event->accept();
}

void DropDownMenu::mouseReleaseEvent(QMouseEvent *event) {
    QAction *entry = entryAt(event->position().toPoint());
    // An entry is chosen on release, and only for the left button.
    if (event->button() == Qt::LeftButton && entry && isChoosable(entry))
        choose(entry);
}

void DropDownMenu::leaveEvent(QEvent *event) {
    scrollTimer->stop();
    highlighted = nullptr;
    update();
    QWidget::leaveEvent(event);
}

void DropDownMenu::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    paintScrollStrips(painter);
    // Clipping keeps rows that are scrolled partly out of the area from being drawn over the
    // strips.
    painter.setClipRect(entryArea());
    for (const Row &row : rows())
        paintEntry(painter, row);
}

// A small arrow in each strip, dimmed when there is nothing more that way.
void DropDownMenu::paintScrollStrips(QPainter &painter) const {
    if (!scrolls())
        return;
    const QRect area = entryArea();
    // Up is possible while the offset is above 0; down is possible while it is below the overflow.
    const bool more[] = {scrollOffset > 0, scrollOffset < contentHeight - area.height()};
    const int middle = width() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int lower = 0; lower < 2; ++lower) {
        // The upper arrow's tip is 3 pixels inside the border and points up, with its base 6
        // pixels lower; the lower arrow is the same turned over.
        const int tip = lower ? height() - Border - 3 : Border + 3;
        const int base = lower ? tip - 6 : tip + 6;
        painter.setBrush(palette().color(more[lower] ? QPalette::WindowText : QPalette::Mid));
        const QPoint arrow[] = {{middle - 6, base}, {middle + 6, base}, {middle, tip}};
        painter.drawPolygon(arrow, 3);
    }
    painter.restore();
}

void DropDownMenu::paintEntry(QPainter &painter, const Row &row) const {
    const QRect &area = row.rect;
    if (row.entry->isSeparator()) {
        // A separator is a dark line with a light line under it.
        const int middle = area.center().y();
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(area.left() + 2, middle, area.right() - 2, middle);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(area.left() + 2, middle + 1, area.right() - 2, middle + 1);
        return;
    }
    const bool enabled = row.entry->isEnabled();
    const bool isHighlighted = row.entry == highlighted;
    if (isHighlighted)
        painter.fillRect(area, palette().highlight());

    QPixmap picture = imageListPicture(pictureOf(row.entry), devicePixelRatioF());
    if (!picture.isNull()) {
        if (!enabled) {
            QStyleOption option;
            option.initFrom(this);
            // The style greys the picture of a disabled entry.
            picture = style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
        }
        // The picture is centred in the row by its size in device-independent pixels.
        const qreal pictureHeight = picture.deviceIndependentSize().height();
        painter.drawPixmap(
            QPointF(area.left() + PictureLeft, area.top() + (area.height() - pictureHeight) / 2),
            picture);
    } else if (row.entry->isChecked()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(
            palette().color(isHighlighted ? QPalette::HighlightedText : QPalette::WindowText));
        const QPoint centre(area.left() + PictureLeft + ImageList1Width / 2, area.center().y());
        painter.drawEllipse(centre, 4, 4);
    }

    // Disabled entries take their text colour from the Disabled group.
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    painter.setPen(
        palette().color(group, isHighlighted ? QPalette::HighlightedText : QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(area.adjusted(CaptionLeft, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                     row.entry->text());
}
