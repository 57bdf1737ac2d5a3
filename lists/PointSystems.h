#pragma once

#include "lists/ListEditor.h"

#include <array>

class QLabel;
class SpinEdit;

// The editor of the point systems: a list editor whose rows also hold the points for 1st to
// 8th place, which never rise towards worse places. Rows whose CanDelete is false are
// protected: they can be neither changed nor deleted.
class TPointSystemForm : public TListEditorForm {
    Q_OBJECT

public:
    explicit TPointSystemForm(TDataModule1 &data, QWidget *parent = nullptr);

protected:
    bool rowProtected() const override;
    bool deleteRefused() const override;
    void initNewRow() override;
    bool rowReady() override;
    void showEditors(bool editing) override;
    QStringList editedFields() const override;
    void takeTypedValues() override;

private:
    void createPlaces();
    bool CheckPlacePoints();

    std::array<SpinEdit *, 8> PlaceEdits{};
    std::array<QLabel *, 8> PlacePointLabels{};
};

// Opens the editor modally; a row just added is the table's current row when it returns.
void OpenPointSystemList(TDataModule1 &data);
