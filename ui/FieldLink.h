#pragma once

#include "store/Table.h"

#include <QPointer>
#include <functional>

// Ties one editor to one field of a table: shows the editor the field's value of the current
// row whenever the row, the field or the table's state changes, lets it change the value only
// while the table is editing, and writes the user's changes to the field at once. It never
// starts editing by itself.
class FieldLink : public QObject {
    Q_OBJECT

public:
    using Show = std::function<void(const QVariant &value, bool editing)>;

    FieldLink(Table *table, const QString &field, QObject *editor, Show show);

    bool editing() const { return table_ && table_->editing(); }
    QVariant value() const;
    // Writes a value the user gave; ignored unless the table is editing, and while the editor
    // is being shown a value.
    void write(const QVariant &value);
    void refresh();

private:
    QPointer<Table> table_;
    QString field_;
    Show show_;
    bool busy_ = false; // showing a value, or writing one
};
