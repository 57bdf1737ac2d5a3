#pragma once

#include "results/Counters.h"

#include <QDate>
#include <QDialog>
#include <functional>

class DataGrid;
class PictureButton;
class QComboBox;
class QLabel;
class TMainForm;

// The current user's book of show results: one show date at a time with its show, its classes
// and, for the highlighted class, a ribbon and a few sentences in the first person. From it the
// user moves between dates, adds, changes and deletes them and opens their points.
class TShowResultsForm : public QDialog {
    Q_OBJECT

public:
    explicit TShowResultsForm(QWidget *parent = nullptr);

    // Prints the show results of a date or a range of dates; set by the reports. Print stays
    // disabled without.
    static std::function<void()> &showPrintDialog();

    // Puts the user's name into the heading and moves to the last date, then to the first.
    void openOnFirstDate();

    // Counts the date's show, judge and point system up or down against the values remembered
    // before the show editor opened, and posts the date.
    void saveStep();
    // Drops a date still being edited or inserted.
    void cancelStep();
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
    void describeCurrentClass();
    void fillDateSelector();
    void showCurrentDate();
    void updateMarks();
    void updateActions();
    void updateNoDataView();
    bool hasDates() const;
    bool hasClasses() const;
    bool deleteCurrentDate();
    void showDateAgain();

    QList<Reference> oldReferences = newShowReferences();

    QLabel *ShowTitleLabel;
    QLabel *ShowResultsLabel;
    QLabel *ShowResultsCaption;
    QLabel *GridLabel;
    DataGrid *ResultsGrid;
    QLabel *NoDataLabel;
    QLabel *RibbonImage;
    QLabel *ResultsLabel;
    PictureButton *PrevBtn;
    QComboBox *DateSelector;
    PictureButton *NextBtn;
    PictureButton *NewBtn, *EditBtn, *DelBtn, *PrintBtn, *PointBtn, *ExitBtn;
};

// The name of the current show date's show, also when the date has no class to narrow the shows.
QString showNameOfCurrentDate();

// Opens the results window modally over the main window for the chosen user, on the earliest
// date, and records it as the main window's show results window while it is shown.
void ExecuteShowResults(TMainForm &form);

// Lets the main window's Show Results button open the window.
void installShowResults(TMainForm &form);
