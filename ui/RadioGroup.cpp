/*
 * Builds one radio button per item in a vertical column and registers each in a QButtonGroup under
 * its position, which itemIndex and clicked report.
 */
#include "ui/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QStringList &items, QWidget *parent)
    : QGroupBox(parent), buttons(new QButtonGroup(this)) {
    auto *column = new QVBoxLayout(this);
    for (int index = 0; index < items.size(); ++index) {
        auto *button = new QRadioButton(items[index], this);
        button->setObjectName(QStringLiteral("Item%1").arg(index));
        buttons->addButton(button, index);
        column->addWidget(button);
    }
    // The first item starts chosen; setItemIndex ignores a position that has no button.
    setItemIndex(0);
    connect(buttons, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

int RadioGroup::itemIndex() const {
    return buttons->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton *button = buttons->button(index))
        button->setChecked(true);
}
