#pragma once

#include "ui/FieldLink.h"

#include <QLineEdit>

// A one-line edit of a text field of a table: at most as many characters as the field holds,
// read-only unless the table is editing, every change written to the field at once. A paste of
// more than fits, by the keys, the context menu, the middle button or a drop, says that the text
// was cut.
class FieldEdit : public QLineEdit {
    Q_OBJECT

public:
    FieldEdit(Table *table, const QString &field, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void showValue(const QVariant &value, bool editing);
    void sayWhenPasteIsCut(const QString &pasted);

    FieldLink *link_;
};
