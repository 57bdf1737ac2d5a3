/*
 * Lays out a one-row band report for a single journal entry: a page header with the user and the
 * date, then the entry's rich text as the detail. PrintJournalEntry reads the stored Memo into a
 * document, builds the form around the current journal row and hands the report to printJob.
 */
#include "reports/PrintJournal.h"

#include "base/Dates.h"
#include "journal/RtfReader.h"
#include "reports/PrintContext.h"
#include "reports/ReportLayout.h"
#include "store/DataMod.h"

#include <QTextDocument>

using namespace ReportLayout;

namespace {

const QMarginsF Margins(0.5, 0.5, 0.5, 0.5);

} // namespace

// The text is cloned, so the report owns its own copy, held by TextEdit.
TPrintJournalForm::TPrintJournalForm(TDataModule1 &data, const QTextDocument &entryText)
    : data(data), TextEdit(entryText.clone()) {
    TextEdit->setDefaultFont(arial(10));
    JournalReport.setMargins(Margins);
    // One row: the single detail band carries the whole text, however many pages it spans.
    JournalReport.setRowCount(1);

    Band &header = JournalReport.pageHeader;
    addCentredLabel(header, QStringLiteral("UserLabel"), Margins, 0, 12);
    addCentredLabel(header, QStringLiteral("DateLabel"), Margins, 0.26, 12);
    header.setHeight(0.6);
    header.setLineBelow(2);
    // Fills the labels from the current user and journal rows each time a page header prints.
    header.beforePrint = [this](int) { return PageHeaderBand1BeforePrint(); };

    JournalReport.detail.setRichText(TextEdit.get());
    JournalReport.detail.setHeight(0.15); // the space between the heading and the text
}

TPrintJournalForm::~TPrintJournalForm() = default;

JobName TPrintJournalForm::jobName() const {
    return {data.UserTable->asString("User"), tr("Journal"),
            data.JournalTable->asDate("Date").toString(Qt::ISODate)};
}

bool TPrintJournalForm::PageHeaderBand1BeforePrint() {
    Band &header = JournalReport.pageHeader;
    header.text(QStringLiteral("UserLabel")).text =
        data.UserTable->asString("User") + QStringLiteral("'s Journal");
    header.text(QStringLiteral("DateLabel")).text = dateText(data.JournalTable->asDate("Date"));
    return true;
}

PrintOutcome PrintJournalEntry(PrintContext &context) {
    QTextDocument text;
    RtfReader::read(context.data.JournalTable->asString("Memo"), text);
    TPrintJournalForm form(context.data, text);
    return printJob(context, form.report(), form.jobName());
}
