/*
 * Supplies Qt's accessibility layer with interfaces for the program's own widgets through one
 * factory, interfaceFor, which Qt asks with a class name and an object; it returns an interface
 * chosen by that name, or null so Qt keeps its own. Picture buttons report their pressed and
 * checked state and a press action. Decorated labels, and windows without a title, give their text
 * flattened to one line as their name. A drop-down menu lists its visible actions as children,
 * each a MenuEntryInterface made on first request and registered with Qt, so later queries for the
 * same action return that one.
 */
#include "Accessible.h"

#include "DecoratedLabel.h"
#include "DropDownMenu.h"
#include "PictureButton.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QDialog>
#include <QPointer>

namespace {

// "&Print" reads "Print", "Horse && Rider" reads "Horse & Rider".
QString withoutAccessKey(const QString &caption) {
    // A '&' is skipped and the next character is kept, so "&&" gives one '&'; a '&' that ends the
    // caption has nothing after it and stays, as in "A&".
    QString plain;
    for (qsizetype at = 0; at < caption.size(); ++at) {
        if (caption[at] == u'&' && at + 1 < caption.size())
            ++at;
        plain += caption[at];
    }
    return plain;
}

class PictureButtonInterface : public QAccessibleWidget {
public:
    explicit PictureButtonInterface(PictureButton *button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        // The name comes from the explicit accessible name, then from the caption without access
        // keys and trimmed, then from the tooltip when no caption is left, as on an arrow button
        // that has only a hint.
        const auto *shown = button();
        if (!shown->accessibleName().isEmpty())
            return shown->accessibleName();
        const QString caption = withoutAccessKey(shown->text()).trimmed();
        return caption.isEmpty() ? shown->toolTip() : caption;
    }

    // Read from the button on every query, so the state always matches its current pressed and
    // checked state.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    // A press on a disabled button is handed to the base class rather than clicking it.
    void doAction(const QString &name) override {
        if (name == pressAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // The static_cast holds because the constructor only accepts a PictureButton.
    PictureButton *button() const { return static_cast<PictureButton *>(widget()); }
};

// A window is a frame, or a dialog, named by its title; our windows that show no title bar are
// named by their heading, the first decorated title in them.
class WindowInterface : public QAccessibleWidget {
public:
    // The role is fixed at construction: Dialog for any QDialog, Window for everything else.
    explicit WindowInterface(QWidget *window)
        : QAccessibleWidget(window, qobject_cast<QDialog *>(window) ? QAccessible::Dialog
                                                                    : QAccessible::Window) {}

    QString text(QAccessible::Text kind) const override {
        const QString text = QAccessibleWidget::text(kind);
        // Only an empty name triggers the search; findChildren looks through all descendants, and
        // the first title with any text wins.
        if (kind != QAccessible::Name || !text.isEmpty())
            return text;
        for (const DecoratedLabel *heading : widget()->findChildren<DecoratedLabel *>())
            if (!heading->text().isEmpty())
                return heading->text().simplified();
        return {};
    }
};

class DecoratedLabelInterface : public QAccessibleWidget {
public:
    explicit DecoratedLabelInterface(DecoratedLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        // The lines of a title read as one sentence.
        return static_cast<DecoratedLabel *>(widget())->text().simplified();
    }
};

// One entry of a drop-down panel; it lives as long as its action.
class MenuEntryInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // QPointer members go null when the menu or action is destroyed, so isValid then turns false.
    MenuEntryInterface(DropDownMenu *menu, QAction *entry) : menu(menu), entry(entry) {}

    bool isValid() const override { return menu && entry; }
    // The action is the object, which lets DropDownMenuInterface::indexOfChild turn an entry back
    // into its action.
    QObject *object() const override { return entry; }
    QWindow *window() const override { return menu ? menu->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(menu);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return withoutAccessKey(entry->text());
        if (kind == QAccessible::Accelerator) {
            // A caption such as "&Print" gives its mnemonic in native key text; a caption with no
            // access key gives an empty string.
            const QKeySequence key = QKeySequence::mnemonic(entry->text());
            return key.isEmpty() ? QString() : key.toString(QKeySequence::NativeText);
        }
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        // entryRect is in menu coordinates and is mapped to screen coordinates; an entry with no
        // place gives a null rect, which state reports as offscreen.
        const QRect place = menu->entryRect(entry);
        return place.isEmpty() ? QRect() : QRect(menu->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::Role role() const override {
        return entry->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.disabled = !entry->isEnabled();
        // An entry counts as invisible when its action is hidden or the menu itself is not shown.
        state.invisible = !entry->isVisible() || !menu->isVisible();
        state.offscreen = rect().isEmpty();
        state.focusable = !entry->isSeparator();
        state.checkable = entry->isCheckable();
        state.checked = entry->isChecked();
        return state;
    }

    // Only the action interface is offered; any other interface type gets null.
    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override {
        return entry->isSeparator() ? QStringList() : QStringList(pressAction());
    }
    void doAction(const QString &name) override {
        // Presses go through the menu's choose and are ignored for disabled entries and
        // separators.
        if (name == pressAction() && entry->isEnabled() && !entry->isSeparator())
            menu->choose(entry);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<DropDownMenu> menu;
    QPointer<QAction> entry;
};

class DropDownMenuInterface : public QAccessibleWidget {
public:
    explicit DropDownMenuInterface(DropDownMenu *menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    // Children are the visible actions only, so indices skip hidden actions and move when one is
    // shown or hidden.
    int childCount() const override { return entries().size(); }

    QAccessibleInterface *child(int index) const override {
        // value gives null for an index out of range, so a bad index returns null instead of
        // failing.
        QAction *entry = entries().value(index);
        if (!entry)
            return nullptr;
        if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(entry))
            return known;
        // Once registered the interface belongs to Qt, and queryAccessibleInterface on the same
        // action returns it from then on.
        auto *created = new MenuEntryInterface(static_cast<DropDownMenu *>(widget()), entry);
        QAccessible::registerAccessibleInterface(created);
        return created;
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        // indexOf gives -1 for an object that is not one of the visible actions.
        return child ? entries().indexOf(qobject_cast<QAction *>(child->object())) : -1;
    }

    // x and y are screen coordinates, matched against each entry's global rect; the first match is
    // returned.
    QAccessibleInterface *childAt(int x, int y) const override {
        for (int index = 0; index < childCount(); ++index)
            if (QAccessibleInterface *entry = child(index); entry->rect().contains(x, y))
                return entry;
        return nullptr;
    }

private:
    QList<QAction *> entries() const {
        QList<QAction *> shown;
        for (QAction *entry : widget()->actions())
            if (entry->isVisible())
                shown << entry;
        return shown;
    }
};

QAccessibleInterface *interfaceFor(const QString &className, QObject *object) {
    if (className == QLatin1String("PictureButton"))
        return new PictureButtonInterface(static_cast<PictureButton *>(object));
    if (className == QLatin1String("DecoratedLabel"))
        return new DecoratedLabelInterface(static_cast<DecoratedLabel *>(object));
    if (className == QLatin1String("DropDownMenu"))
        return new DropDownMenuInterface(static_cast<DropDownMenu *>(object));
    // A picture or text scrolled by the keys.
    if (className == QLatin1String("QScrollArea"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    // Our own windows; Qt's are known to Qt by their own class names.
    const bool ownWindow = object->isWidgetType() && static_cast<QWidget *>(object)->isWindow() &&
                           className == QLatin1String(object->metaObject()->className());
    if (ownWindow)
        return new WindowInterface(static_cast<QWidget *>(object));
    // Null lets Qt fall back to its standard interface for the object.
    return nullptr;
}

} // namespace

void installAccessibleWidgets() {
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(interfaceFor);
}
