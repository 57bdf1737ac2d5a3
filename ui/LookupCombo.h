#pragma once

#include "ui/FieldLink.h"

#include <QComboBox>

// A drop-down on a number field of a table that offers the rows of a look-up table by name, in
// name order, and stores the chosen row's key. It reads the look-up table without moving its
// cursor and follows its rows as they come, go and change. The list opens and a choice is
// written only while the table is editing. Arrow keys and typing open the list; Return in the
// open list chooses the entry and goes no further.
class LookupCombo : public QComboBox {
    Q_OBJECT

public:
    LookupCombo(Table *table, const QString &keyField, Table *lookupTable,
                const QString &lookupKeyField, const QString &nameField, QWidget *parent = nullptr);

    // With clearing on, Delete and Backspace empty the field.
    void setClearable(bool clearable) { clearable_ = clearable; }
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void openWithKey(const QKeyEvent *event);
    void fillList();
    void showKey(const QVariant &key);

    Table *lookupTable_;
    QString lookupKeyField_;
    QString nameField_;
    bool clearable_ = false;
    FieldLink *link_;
};

// Keeps Return and Esc in a drop-down's open list, away from the window's default and cancel
// buttons.
void keepListKeysInList(QComboBox *combo);
