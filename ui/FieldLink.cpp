/*
 * Keeps one editor in step with one table field: the table's state and data signals refresh the
 * editor, and the editor's writes go to the field.
 */
#include "ui/FieldLink.h"

#include <QScopedValueRollback>

FieldLink::FieldLink(Table *table, const QString &field, QObject *editor, Show show)
    : QObject(editor), table_(table), field_(field), show_(std::move(show)) {
    connect(table, &Table::stateChanged, this, &FieldLink::refresh);
    connect(table, &Table::dataChanged, this, &FieldLink::refresh);
    refresh();
}

QVariant FieldLink::value() const {
    return table_ ? table_->value(field_) : QVariant();
}

void FieldLink::write(const QVariant &value) {
    // busy_ keeps a write and a refresh from setting off each other.
    if (busy_ || !editing())
        return;
    QScopedValueRollback<bool> writing(busy_, true);
    table_->setValue(field_, value);
}

void FieldLink::refresh() {
    if (busy_)
        return;
    QScopedValueRollback<bool> showing(busy_, true);
    show_(value(), editing());
}
