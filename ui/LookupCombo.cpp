#include "ui/LookupCombo.h"

#include <QKeyEvent>
#include <algorithm>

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
    QComboBox::keyPressEvent(event);
}

void LookupCombo::wheelEvent(QWheelEvent *event) {
    if (link_->editing())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
