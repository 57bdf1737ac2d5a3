#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A framed column of radio buttons, one of which is chosen, told apart by their position from
// 0. Clicking a button chooses it and says so.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QStringList &items, QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void clicked(int index);

private:
    QButtonGroup *buttons;
};
