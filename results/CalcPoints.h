#pragma once

#include <QDialog>
#include <functional>

class DataGrid;
class PictureButton;
class QLabel;

// The points the current user earned at the show of the date on display, in that date's
// calendar year: one row per class ridden, grouped by class, with the year's total.
class TCalcPointsForm : public QDialog {
    Q_OBJECT

public:
    explicit TCalcPointsForm(QWidget *parent = nullptr);
    ~TCalcPointsForm() override;

    // Prints the list this window holds open; set by the reports. Print stays disabled without.
    static std::function<void()> &printPointsReport();

private:
    void FormCreate();
    void createControls();
    void fitColumns();
    QLabel *addLabel(const char *name, const QString &text, const QRect &place);
    void PrintBtnClick();

    QLabel *ShowTitleLabel;
    DataGrid *CalcPointGrid;
    QLabel *NoDataLabel;
    PictureButton *PrintBtn;
    PictureButton *ExitBtn;
};

// Opens the points window modally over the given window and returns when it closes.
void ExecuteCalcPoints(QWidget *owner);
