#pragma once

#include <QDate>
#include <QDialog>

class ColumnsLabel;
class DataGrid;
class PictureButton;
class QComboBox;
class QLabel;
class ShowDateEdit;
class TDataModule1;
struct Hooks;

// The current user's book of show results: one show date at a time with its show, its classes
// and, for the highlighted class, a ribbon and a few sentences in the first person. From it the
// user moves between dates, adds, changes and deletes them and opens their points.
class TShowResultsForm : public QDialog {
    Q_OBJECT

public:
    TShowResultsForm(TDataModule1 &data, const Hooks &hooks, QWidget *parent = nullptr);

    // Puts the user's name into the heading and moves to the last date, then to the first.
    void openOnFirstDate();

    // Shows the tables as they are again, after a roll-back re-read them silently.
    void afterRollback();

    void NewBtnClick();
    void EditBtnClick();
    void DelBtnClick();
    void PrevNextBtnClick(int tag); // 1 for Next
    void DateSelectorChange(int index);
    void PointBtnClick();
    void PrintBtnClick();
    void ResultsGridDblClick();
    void ExitBtnClick() { reject(); }

    QDate FirstMark, LastMark, CurrentMark; // null: the user has no show dates

private:
    void createControls();
    void createButtons();
    PictureButton *addButton(const char *name, const QString &caption, const QRect &place,
                             int normal, int disabled, int underPointer);
    void FormCreate();
    void UserShowDataChange(const QString &field);
    void ResultsDataChange(const QString &field);
    void editDate(bool existing);
    void showEditOutcome(const ShowDateEdit &edit);
    void describeCurrentClass();
    void fillDateSelector();
    void showCurrentDate();
    void updateMarks();
    void updateActions();
    void updateNoDataView();
    bool hasDates() const;
    bool hasClasses() const;
    void showDateAgain();

    TDataModule1 &data;
    const Hooks &hooks;

    QLabel *ShowTitleLabel;
    QLabel *ShowResultsLabel;
    QLabel *ShowResultsCaption;
    QLabel *GridLabel;
    DataGrid *ResultsGrid;
    ColumnsLabel *NoDataLabel;
    QLabel *RibbonImage;
    QLabel *ResultsLabel;
    PictureButton *PrevBtn;
    QComboBox *DateSelector;
    PictureButton *NextBtn;
    PictureButton *NewBtn, *EditBtn, *DelBtn, *PrintBtn, *PointBtn, *ExitBtn;
};
