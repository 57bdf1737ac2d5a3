#pragma once

#include <QDate>
#include <QString>

class BandReport;
struct PrintContext;

// How a print job ended. A cancelled job leaves nothing behind: its PDF file is removed, the
// printer's job aborted.
enum class PrintOutcome { Printed, NoPrinter, Cancelled };

// What a job is called: whose report, of what (a show's name, "Journal", …), and its date or
// year, as the PDF file is named and the printer's queue lists it.
struct JobName {
    QString user, subject, when;

    QString title() const;
    QString fileName() const; // the title with the characters file names cannot hold replaced
};

// Prints one report: on the default printer, or as a PDF file in the context's PDF folder,
// never replacing a file already there. The "Printing progress" window is shown meanwhile.
// Throws std::runtime_error when the PDF file cannot be written.
PrintOutcome printJob(PrintContext &context, const BandReport &report, const JobName &name);

// The first name not yet taken in the folder: the name itself, else with " (2)", " (3)", …
QString freeFilePath(const QString &folder, const QString &fileName);
