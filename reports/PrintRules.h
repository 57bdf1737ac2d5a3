#pragma once

#include <QDate>

// Which window asks for printing.
enum class PrintMode { Journal = 0, ShowResults = 1 };

// What is to be printed: the current entry or show date, every one in a range of dates, or the
// points of the current show in its year.
enum class PrintWhat { Current = 0, Range = 1, ShowPoints = 2 };

// What the print range dialog's enabling rules look at.
struct PrintDialogFacts {
    PrintMode mode = PrintMode::ShowResults;
    int journalItem = 0; // the chosen item of the journal's choices
    int showItem = 0;    // the chosen item of the show results' choices
    QDate from, to;
};

bool journalPickerVisible(const PrintDialogFacts &facts);
bool showPickerVisible(const PrintDialogFacts &facts);
// The chosen item of the choices shown.
PrintWhat chosenWhat(const PrintDialogFacts &facts);
// The dates belong to a range only.
bool datesEnabled(const PrintDialogFacts &facts);
// A range whose To date comes before its From date; dates of no range are never refused.
bool datesRefused(const PrintDialogFacts &facts);

// What the dialog hands over to the code that prints.
struct PrintChoice {
    PrintMode mode = PrintMode::ShowResults;
    PrintWhat what = PrintWhat::Current;
    QDate from, to;
    bool savePdf = false; // each job as a PDF file in the user's folder, not on the printer
};
