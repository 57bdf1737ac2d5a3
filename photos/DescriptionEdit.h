#pragma once

#include <QPlainTextEdit>

class FieldLink;
class Table;

// The description of a photo: plain text of a text field, no longer than the field holds,
// read-only unless the table is editing, every change written to the field at once. Its
// context menu offers Copy alone.
class DescriptionEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    DescriptionEdit(Table *table, const QString &field, QWidget *parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showValue(const QVariant &value, bool editing);
    void writeText();

    FieldLink *link_;
    int maxLength_ = 0;
};
