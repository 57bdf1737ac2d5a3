/*
 * Configures the picker for a new show's point system from the PointSystems table, with New
 * opening the point system editor. PickPointSystem runs the picker through pickNumber and returns
 * the PointSystemNum of the row that is current when it closes.
 */
#include "lists/GetPointSystem.h"

#include "lists/PointSystems.h"
#include "store/DataMod.h"

TGetPointSystemForm::TGetPointSystemForm(TDataModule1 &data, QWidget *parent)
    : TPickerForm(
          {.formName = "GetPointSystemForm",
           .table = data.PointSystemsTable,
           .nameField = QStringLiteral("PointSystem"),
           .numberIndex = QStringLiteral("PointSystemNum"),
           .question = tr("Select the Point System for this New Show"),
           .questionBox = {2, 1, 282, 66},
           .hint = tr("Click Cancel if Points are not Used\nClick New to add one not in this list"),
           .hintBox = {42, 69, 200, 34},
           .openEditor = [&data] { OpenPointSystemList(data); },
           .startOnLowestNumber = true},
          parent) {}

bool PickPointSystem(TDataModule1 &data, int &pointSystemNum) {
    return pickNumber<TGetPointSystemForm>(data, data.PointSystemsTable,
                                           QStringLiteral("PointSystemNum"), pointSystemNum);
}
