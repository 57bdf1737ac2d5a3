#pragma once

#include <QDialog>

class DataGrid;
class PictureButton;
class QLabel;
class TDataModule1;
struct Hooks;

// The points the current user earned at the show of the date on display, in that date's
// calendar year: one row per class ridden, grouped by class, with the year's total.
class TCalcPointsForm : public QDialog {
    Q_OBJECT

public:
    TCalcPointsForm(TDataModule1 &data, const Hooks &hooks, QWidget *parent = nullptr);
    ~TCalcPointsForm() override;

private:
    void FormCreate();
    void createControls();
    void fitColumns();
    QLabel *addLabel(const char *name, const QString &text, const QRect &place);
    void PrintBtnClick();

    TDataModule1 &data;
    const Hooks &hooks;
    QLabel *ShowTitleLabel;
    DataGrid *CalcPointGrid;
    QList<QLabel *> ColumnCaptions; // shown with the grid
    QLabel *NoDataLabel;
    PictureButton *PrintBtn;
    PictureButton *ExitBtn;
};

// Opens the points window modally over the given window and returns when it closes.
void ExecuteCalcPoints(TDataModule1 &data, const Hooks &hooks, QWidget *owner);
