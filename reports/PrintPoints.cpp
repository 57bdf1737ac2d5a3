/*
 * Builds the points report as bands over the open points query and prints it as one job. The
 * detail band reads each row by index, leaving the query's own position alone, and records that
 * row's class and points. The child band after it adds those points to a running class total and
 * prints the total only at the class's last row. The summary shows the year total that the data
 * module holds. PrintPointsReport opens, totals and closes the query itself only when asked to.
 */
#include "reports/PrintPoints.h"

#include "base/Dates.h"
#include "base/Places.h"
#include "reports/PrintContext.h"
#include "reports/ReportLayout.h"
#include "store/DataMod.h"

#include <QScopeGuard>

using namespace ReportLayout;

namespace {

// Where the columns begin, in inches from the left margin.
constexpr qreal DateColumn = 2.5;
constexpr qreal PlaceColumn = 3.6;
constexpr qreal PointsColumn = 4.6;
// The points column ends 0.5 short of PaperWidth.
constexpr qreal PointsWidth = PaperWidth - 0.5 - PointsColumn;

} // namespace

TPrintPointsForm::TPrintPointsForm(TDataModule1 &data) : data(data) {
    // One detail row per query record; this index is the row argument the band callbacks receive.
    PointsReport.setRowCount(data.PointQuery->recordCount());

    addShowHeading(PointsReport, 0.95);
    Band &header = PointsReport.pageHeader;
    header.beforePrint = [this](int) { return PageHeaderBand1BeforePrint(); };

    Band &detail = PointsReport.detail;
    const QFont font = arial(10);
    detail.addText(QStringLiteral("ClassNameLabel"), {0, 0, DateColumn - 0.1, LineHeight}, font);
    detail.addText(QStringLiteral("QRDBText1"),
                   {DateColumn, 0, PlaceColumn - DateColumn - 0.1, LineHeight}, font);
    detail.addText(QStringLiteral("PlaceLabel"),
                   {PlaceColumn, 0, PointsColumn - PlaceColumn - 0.1, LineHeight}, font);
    detail.addText(QStringLiteral("PointsLabel"), {PointsColumn, 0, PointsWidth, LineHeight}, font);
    detail.setHeight(LineHeight);
    // The child band reads the LastClassNum and RowPoints set here, so it relies on running after
    // this band for the same row.
    detail.beforePrint = [this](int row) { return DetailBand1BeforePrint(row); };

    Band &child = PointsReport.child;
    child.addText(QStringLiteral("TotalClassPoints"), {PointsColumn, 0, PointsWidth, LineHeight},
                  arial(10, true));
    child.setHeight(LineHeight + 0.12);
    child.beforePrint = [this](int row) { return ChildBand1BeforePrint(row); };

    Band &summary = PointsReport.summary;
    summary.addText(QStringLiteral("TotalYearPoints"),
                    {PointsColumn, 0.08, PointsWidth, LineHeight}, arial(10, true));
    summary.setLineAbove(3);
    summary.beforePrint = [this](int) { return SummaryBand1BeforePrint(); };
}

JobName TPrintPointsForm::jobName() const {
    return {data.UserTable->asString("User"),
            tr("Points") + QLatin1Char(' ') + data.ShowNameOfCurrentDate(),
            QString::number(data.UserShowTable->asDate("Date").year())};
}

bool TPrintPointsForm::PageHeaderBand1BeforePrint() {
    Band &header = PointsReport.pageHeader;
    header.text(QStringLiteral("UserLabel")).text =
        data.UserTable->asString("User") + QStringLiteral("'s Points for");
    header.text(QStringLiteral("ShowLabel")).text = data.ShowNameOfCurrentDate();
    header.text(QStringLiteral("DateLabel")).text =
        data.UserShowTable->asDate("Date").toString(QStringLiteral("yyyy"));
    return true;
}

bool TPrintPointsForm::DetailBand1BeforePrint(int row) {
    PointsQuery *query = data.PointQuery;
    const QVariant place = query->valueAt(row, "Place");
    Band &detail = PointsReport.detail;
    detail.text(QStringLiteral("ClassNameLabel")).text =
        query->valueAt(row, "ClassName").toString();
    detail.text(QStringLiteral("QRDBText1")).text = dateText(query->valueAt(row, "Date").toDate());
    detail.text(QStringLiteral("PlaceLabel")).text = Places::PlaceOrNotText(place.toInt());
    detail.text(QStringLiteral("PointsLabel")).text =
        pointsOfPlace(data, query->valueAt(row, "PointSystemNum"), place);
    LastClassNum = query->valueAt(row, "ClassNum");
    RowPoints = query->valueAt(row, "Points").toInt();
    return true;
}

// Prints the class's total after its last row: the rows come in class order, so the class
// ends where the next row belongs to another class, or where no row follows.
bool TPrintPointsForm::ChildBand1BeforePrint(int row) {
    // The total grows on every row, printed or not. With classes A, A, B worth 3, 2 and 1, row 0
    // adds 3 and prints nothing, row 1 reaches 5, prints it and resets, and row 2 prints 1 Point.
    ClassTotal += RowPoints;
    // The check row + 1 >= count covers the last record, so the final class gets its total too.
    const bool lastOfClass = row + 1 >= data.PointQuery->recordCount() ||
                             data.PointQuery->valueAt(row + 1, "ClassNum") != LastClassNum;
    if (!lastOfClass)
        return false;
    PointsReport.child.text(QStringLiteral("TotalClassPoints")).text =
        totalText(tr("Total for this Class "), ClassTotal);
    ClassTotal = 0;
    return true;
}

bool TPrintPointsForm::SummaryBand1BeforePrint() {
    PointsReport.summary.text(QStringLiteral("TotalYearPoints")).text =
        totalText(tr("Total for whole year "), data.PointTotal);
    return true;
}

// A total of one point is worded in the singular, as the points column words it.
QString TPrintPointsForm::totalText(const QString &lead, int total) const {
    // E.g. 1 gives "... 1 Point", while 0 and 2 give "Points".
    return lead + QString::number(total) + (total == 1 ? tr(" Point") : tr(" Points"));
}

PrintOutcome PrintPointsReport(PrintContext &context, bool openQuery) {
    TDataModule1 &data = context.data;
    // Without openQuery, the query, its position and PointTotal are used as the points window left
    // them.
    if (openQuery) {
        data.OpenPointQuery(data.UserShowTable->value("ShowNum"),
                            data.UserShowTable->asDate("Date"));
        data.TotalPoints();
    }
    // The guard closes the query even when printJob throws, as it does when a PDF cannot be
    // written. It is set up only after the query was opened.
    const auto closeQuery = qScopeGuard([&] {
        if (openQuery)
            data.ClosePointQuery();
    });
    TPrintPointsForm form(data);
    return printJob(context, form.report(), form.jobName());
}
