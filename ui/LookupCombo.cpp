#include "ui/LookupCombo.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>

namespace {

bool isEnterOrEscape(const QKeyEvent *event) {
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// Keys that move through the entries or search them by their first letters.
bool movesOrTypes(const QKeyEvent *event) {
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return !event->text().isEmpty() && event->text().at(0).isPrint() &&
               event->key() != Qt::Key_Space;
    }
}

// While a drop-down's list is open, Return and Esc belong to it: they never reach the window's
// default or cancel button.
class ListKeys : public QObject {
public:
    explicit ListKeys(QComboBox *combo) : QObject(combo), combo(combo) {
        combo->installEventFilter(this);
        combo->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::ShortcutOverride && combo->view()->isVisible() &&
            isEnterOrEscape(static_cast<QKeyEvent *>(event)))
            event->accept();
        return false;
    }

private:
    QComboBox *combo;
};

} // namespace

void keepListKeysInList(QComboBox *combo) {
    new ListKeys(combo);
}

LookupCombo::LookupCombo(Table *table, const QString &keyField, Table *lookupTable,
                         const QString &lookupKeyField, const QString &nameField, QWidget *parent)
    : QComboBox(parent), lookupTable_(lookupTable), lookupKeyField_(lookupKeyField),
      nameField_(nameField) {
    link_ =
        new FieldLink(table, keyField, this, [this](const QVariant &key, bool) { showKey(key); });
    connect(this, &QComboBox::activated, link_,
            [this](int index) { link_->write(itemData(index)); });
    // A renamed row may keep its place in the look-up table's order: rowsChanged misses it.
    connect(lookupTable, &Table::rowsChanged, this, &LookupCombo::fillList);
    connect(lookupTable, &Table::afterPost, this, &LookupCombo::fillList);
    keepListKeysInList(this);
    fillList();
}

void LookupCombo::fillList() {
    struct Entry {
        QString name;
        QVariant key;
    };
    std::vector<Entry> entries;
    const int count = lookupTable_->active() ? lookupTable_->recordCount() : 0;
    for (int row = 0; row < count; ++row)
        entries.push_back({lookupTable_->valueAt(row, nameField_).toString(),
                           lookupTable_->valueAt(row, lookupKeyField_)});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    const QSignalBlocker quiet(this);
    clear();
    for (const Entry &entry : entries)
        addItem(entry.name, entry.key);
    showKey(link_->value());
}

void LookupCombo::showKey(const QVariant &key) {
    setCurrentIndex(key.isNull() ? -1 : findData(key));
}

void LookupCombo::showPopup() {
    if (link_->editing())
        QComboBox::showPopup();
}

void LookupCombo::keyPressEvent(QKeyEvent *event) {
    if (!link_->editing()) {
        event->ignore();
        return;
    }
    const bool clearKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (clearable_ && clearKey) {
        setCurrentIndex(-1);
        link_->write(QVariant());
        return;
    }
    if (movesOrTypes(event) && !view()->isVisible()) {
        openWithKey(event);
        return;
    }
    QComboBox::keyPressEvent(event);
}

// Moving or typing opens the list first, so that the entry is chosen in the open list, where
// Return only chooses it. An empty field opens on the first entry.
void LookupCombo::openWithKey(const QKeyEvent *event) {
    const bool empty = currentIndex() < 0;
    showPopup();
    if (empty && event->text().isEmpty())
        return;
    QKeyEvent again(event->type(), event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(view(), &again);
}

void LookupCombo::wheelEvent(QWheelEvent *event) {
    if (link_->editing())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
