#pragma once

#include "reports/PrintOutput.h"
#include "reports/engine/BandReport.h"

#include <QCoreApplication>

struct PrintContext;
class TDataModule1;

// The show results report of the current show date, never shown on the screen: who rode, at
// which show and on which date, and a line for each class of that date with the place, the
// class, the horse, the riders and the points earned.
class TPrintShowsForm {
    Q_DECLARE_TR_FUNCTIONS(TPrintShowsForm)

public:
    explicit TPrintShowsForm(TDataModule1 &data);

    const BandReport &report() const { return ShowReport; }
    JobName jobName() const;

private:
    bool PageHeaderBand1BeforePrint();
    bool DetailBand1BeforePrint(int row);

    TDataModule1 &data;
    BandReport ShowReport;
};

// Prints the current show date's results.
PrintOutcome PrintShowReport(PrintContext &context);
