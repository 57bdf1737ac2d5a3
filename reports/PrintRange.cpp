#include "reports/PrintRange.h"

#include "base/Settings.h"
#include "base/StringRes.h"
#include "reports/PrintContext.h"
#include "reports/PrintJournal.h"
#include "reports/PrintPoints.h"
#include "reports/PrintShows.h"
#include "store/DataMod.h"
#include "ui/DialogPlace.h"
#include "ui/Msg.h"

#include <QDir>
#include <QFileDialog>

namespace PrintRange {

namespace {

const QString PdfFolderKey = QStringLiteral("PdfFolder");

QString tr(const char *text) {
    return QCoreApplication::translate("PrintRange", text);
}

// Holds a table where it is while a print walks it: the window showing it does not follow the
// walk, and afterwards the table goes back to its row and the window follows it again.
class HeldTable {
public:
    explicit HeldTable(Table &table) : table(table), mark(table.bookmark()) {
        table.disableControls();
    }
    // Back to the row, and the window follows again. An error here must not hide the one that
    // may have interrupted the print, so it is dropped.
    ~HeldTable() {
        try {
            table.gotoBookmark(mark);
        } catch (...) {
        }
        try {
            table.enableControls();
        } catch (...) {
        }
    }
    HeldTable(const HeldTable &) = delete;
    HeldTable &operator=(const HeldTable &) = delete;

private:
    Table &table;
    const Table::Bookmark mark;
};

// The position of the first row dated on or after the date, in a table in date order.
int firstRowFrom(Table &table, const QDate &date) {
    int low = 0;
    int high = table.recordCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (table.valueAt(middle, "Date").toDate() < date)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Prints every row of the user dated from the From date to the To date, one job each.
template <typename PrintRow>
PrintOutcome printEachInRange(Table &table, const QVariant &user, const PrintChoice &choice,
                              PrintRow printRow) {
    const int count = table.recordCount();
    for (int row = firstRowFrom(table, choice.from); row < count; ++row) {
        table.moveToRecord(row + 1);
        if (table.value("UserNum") != user || table.asDate("Date") > choice.to)
            break;
        if (const PrintOutcome outcome = printRow(); outcome != PrintOutcome::Printed)
            return outcome;
    }
    return PrintOutcome::Printed;
}

// The INI seam for tests and the user's "Save as PDF" choice send the jobs to a folder; a
// user's folder is asked for once and remembered, and asked for again when it has gone.
bool choosePdfFolder(PrintContext &context, bool savePdf) {
    const QString seam = context.settings.readString(QStringLiteral("Printing"), PdfFolderKey);
    if (!seam.isEmpty() || !savePdf) {
        context.pdfFolder = seam;
        return true;
    }
    const QString section = userSection(context.data.UserTable->asString("User"));
    QString folder = context.settings.readString(section, PdfFolderKey);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        QFileDialog dialog(dialogOwner(), tr("Save as PDF in"), QDir::homePath());
        dialog.setObjectName(QStringLiteral("PdfFolderDialog"));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        folder = dialog.selectedFiles().constFirst();
        context.settings.writeString(section, PdfFolderKey, folder);
    }
    context.pdfFolder = folder;
    return true;
}

void tellOutcome(const PrintContext &context, PrintOutcome outcome, bool savePdf) {
    if (outcome == PrintOutcome::NoPrinter)
        ShowMsg(StringRes::noPrinterReady(), MsgButton::Ok);
    else if (savePdf && !context.filesWritten.isEmpty())
        ShowMsg(StringRes::savedAsPdfIn(QDir::toNativeSeparators(context.pdfFolder)),
                MsgButton::Ok);
}

} // namespace

QString userSection(const QString &user) {
    return QStringLiteral("TGetPrintDateForm-") + user;
}

PrintOutcome printJournal(PrintContext &context, const PrintChoice &choice) {
    Table &journal = *context.data.JournalTable;
    HeldTable held(journal);
    if (journal.isEmpty())
        return PrintOutcome::Printed; // nothing to print
    if (choice.what != PrintWhat::Range)
        return PrintJournalEntry(context);
    return printEachInRange(journal, context.data.UserTable->value("UserNum"), choice,
                            [&] { return PrintJournalEntry(context); });
}

// The show dates are let go before their classes: when the window follows the dates again,
// the data module narrows the classes to the date, and only then do they go back to the class
// that was current.
PrintOutcome printShows(PrintContext &context, const PrintChoice &choice) {
    TDataModule1 &data = context.data;
    HeldTable heldClasses(*data.ResultsTable);
    HeldTable heldDates(*data.UserShowTable);
    if (data.UserShowTable->isEmpty())
        return PrintOutcome::Printed; // nothing to print
    switch (choice.what) {
    case PrintWhat::Current:
        return PrintShowReport(context);
    case PrintWhat::ShowPoints:
        return PrintPointsReport(context, true);
    case PrintWhat::Range:
        break;
    }
    return printEachInRange(*data.UserShowTable, data.UserTable->value("UserNum"), choice, [&] {
        data.UserShowDataSourceDataChange(QString()); // its classes and its show follow
        return PrintShowReport(context);
    });
}

bool printChoice(PrintContext &context, const PrintChoice &choice) {
    if (!choosePdfFolder(context, choice.savePdf))
        return false;
    const PrintOutcome outcome = choice.mode == PrintMode::Journal ? printJournal(context, choice)
                                                                   : printShows(context, choice);
    tellOutcome(context, outcome, choice.savePdf);
    return true;
}

void printOpenPoints(PrintContext &context) {
    choosePdfFolder(context, false);
    tellOutcome(context, PrintPointsReport(context, false), false);
}

} // namespace PrintRange
