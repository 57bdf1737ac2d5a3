/*
 * Builds the show results report as a band report and prints it. The constructor lays out the
 * shared three-label page heading and a detail band of five named texts. Each band's beforePrint
 * hook fills those texts from the data module just before the band draws. The header reads the
 * current user, show and date records, and the detail reads the results table by row position.
 * PrintShowReport builds the form and hands its report and job name to printJob.
 */
#include "reports/PrintShows.h"

#include "base/Dates.h"
#include "base/Places.h"
#include "reports/PrintContext.h"
#include "reports/ReportLayout.h"
#include "store/DataMod.h"

using namespace ReportLayout;

TPrintShowsForm::TPrintShowsForm(TDataModule1 &data) : data(data) {
    // The pager prints one detail band for each row from 0 to this count less one, and
    // DetailBand1BeforePrint reads the results table at that same position.
    ShowReport.setRowCount(data.ResultsTable->recordCount());

    addShowHeading(ShowReport, 0.9);
    Band &header = ShowReport.pageHeader;
    header.setLineBelow(2);
    // The pager calls this as each page begins, so every page's heading is refilled with the
    // current user, show and date; returning true keeps the header in.
    header.beforePrint = [this](int) { return PageHeaderBand1BeforePrint(); };

    Band &detail = ShowReport.detail;
    const QFont font = arial(10);
    // Columns are in inches across the 8-inch body inside the quarter-inch margins, and the
    // right-aligned points end exactly at 7.25 + 0.75 = 8.0.
    detail.addText(QStringLiteral("PlaceLabel"), {0, 0.12, 0.95, LineHeight}, font);
    detail.addText(QStringLiteral("ClassNameLabel"), {1.0, 0.12, 2.4, LineHeight}, font);
    detail.addText(QStringLiteral("HorseLabel"), {3.5, 0.12, 2.15, LineHeight}, font);
    detail.addText(QStringLiteral("RidersInClassLabel"), {5.75, 0.12, 1.5, LineHeight}, font);
    detail.addText(QStringLiteral("PointsLabel"), {7.25, 0.12, 0.75, LineHeight}, font,
                   Qt::AlignRight);
    // One line under a 0.12-inch gap gives 0.32 inches; a text that wraps makes the band grow past
    // this.
    detail.setHeight(0.12 + LineHeight);
    detail.beforePrint = [this](int row) { return DetailBand1BeforePrint(row); };
}

JobName TPrintShowsForm::jobName() const {
    // The job is named by the user, the show of the current date, and that date in ISO
    // year-month-day form.
    return {data.UserTable->asString("User"), data.ShowNameOfCurrentDate(),
            data.UserShowTable->asDate("Date").toString(Qt::ISODate)};
}

bool TPrintShowsForm::PageHeaderBand1BeforePrint() {
    Band &header = ShowReport.pageHeader;
    header.text(QStringLiteral("UserLabel")).text =
        data.UserTable->asString("User") + QStringLiteral("'s Show Results");
    header.text(QStringLiteral("ShowLabel")).text = data.ShowNameOfCurrentDate();
    header.text(QStringLiteral("DateLabel")).text = dateText(data.UserShowTable->asDate("Date"));
    return true;
}

bool TPrintShowsForm::DetailBand1BeforePrint(int row) {
    Table *results = data.ResultsTable;
    // The place is read once because the place text and the points both depend on it.
    const QVariant place = results->valueAt(row, "Place");
    Band &detail = ShowReport.detail;
    detail.text(QStringLiteral("PlaceLabel")).text = Places::PlaceOrNotText(place.toInt());
    detail.text(QStringLiteral("ClassNameLabel")).text =
        results->valueAt(row, "ClassName").toString();
    detail.text(QStringLiteral("HorseLabel")).text =
        tr("Riding on %1").arg(results->valueAt(row, "HorseName").toString());
    detail.text(QStringLiteral("RidersInClassLabel")).text =
        Places::RidersText(results->valueAt(row, "NumRiders").toInt());
    // Gives empty text for point systems below 2, for places of 0 or less and for a point system
    // not found.
    detail.text(QStringLiteral("PointsLabel")).text =
        pointsOfPlace(data, results->valueAt(row, "PointSystemNum"), place);
    return true;
}

PrintOutcome PrintShowReport(PrintContext &context) {
    TPrintShowsForm form(context.data);
    // The form lives only for this call, so printJob must finish with the report it is handed by
    // reference before returning.
    return printJob(context, form.report(), form.jobName());
}
