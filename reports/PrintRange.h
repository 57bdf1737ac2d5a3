#pragma once

#include "reports/PrintOutput.h"
#include "reports/PrintRules.h"

#include <QString>

struct PrintContext;

namespace PrintRange {

// The settings section that keeps a user's choices of the print range dialog.
QString userSection(const QString &user);

// Prints what the print range dialog collected, one job per journal entry or show date. The
// tables go back to the rows they were on and the calling window follows them again, also when
// an error interrupts. "No printer is ready" is said when there is none. Returns false when
// nothing was printed because the user turned back from choosing a folder for the PDF files.
bool printChoice(PrintContext &context, const PrintChoice &choice);

// Prints the points query that the points window holds open; it stays on its row.
void printOpenPoints(PrintContext &context);

// The jobs of one choice, printed until one does not print.
PrintOutcome printJournal(PrintContext &context, const PrintChoice &choice);
PrintOutcome printShows(PrintContext &context, const PrintChoice &choice);

} // namespace PrintRange
