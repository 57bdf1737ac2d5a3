#pragma once

#include "reports/PrintOutput.h"
#include "reports/engine/BandReport.h"

#include <QCoreApplication>
#include <memory>

class QTextDocument;
struct PrintContext;
class TDataModule1;

// The journal report of the current journal entry, never shown on the screen: the user's name
// and the entry's date, then the entry's text with all its formatting, over as many pages as
// it takes.
class TPrintJournalForm {
    Q_DECLARE_TR_FUNCTIONS(TPrintJournalForm)

public:
    TPrintJournalForm(TDataModule1 &data, const QTextDocument &entryText);
    ~TPrintJournalForm();

    const BandReport &report() const { return JournalReport; }
    JobName jobName() const;

private:
    bool PageHeaderBand1BeforePrint();

    TDataModule1 &data;
    std::unique_ptr<QTextDocument> TextEdit;
    BandReport JournalReport;
};

// Prints the current journal entry, its stored text (RTF, or an older plain text) with all its
// formatting.
PrintOutcome PrintJournalEntry(PrintContext &context);
