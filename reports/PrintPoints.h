#pragma once

#include "reports/PrintOutput.h"
#include "reports/engine/BandReport.h"

#include <QCoreApplication>
#include <QVariant>

struct PrintContext;
class TDataModule1;

// The points report, never shown on the screen: the points the current user earned at one show
// in one year, a line for each class result of the points query, a total after each class and
// the year's total at the end.
class TPrintPointsForm {
    Q_DECLARE_TR_FUNCTIONS(TPrintPointsForm)

public:
    explicit TPrintPointsForm(TDataModule1 &data);

    const BandReport &report() const { return PointsReport; }
    JobName jobName() const;

    QVariant LastClassNum; // the class of the row printed last
    int RowPoints = 0;     // the points of the row printed last
    int ClassTotal = 0;    // the running total of the class being printed

private:
    bool PageHeaderBand1BeforePrint();
    bool DetailBand1BeforePrint(int row);
    bool ChildBand1BeforePrint(int row);
    bool SummaryBand1BeforePrint();
    QString totalText(const QString &lead, int total) const;

    TDataModule1 &data;
    BandReport PointsReport;
};

// Prints the points of the current show date's show in its year. With openQuery the points
// query is opened, totalled and closed here; without, the query the points window holds open
// is printed, and stays on the row it was on.
PrintOutcome PrintPointsReport(PrintContext &context, bool openQuery);
