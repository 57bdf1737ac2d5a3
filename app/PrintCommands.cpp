#include "app/PrintCommands.h"

#include "app/Dates.h"
#include "app/Main.h"
#include "app/Msg.h"
#include "reports/GetPrintDate.h"
#include "reports/PrintRange.h"
#include "results/CalcPoints.h"
#include "results/Places.h"
#include "results/ShowResults.h"

#include <QTextDocument>

namespace {

// The reports word a class that did not place as the results window does.
QString placeWording(int place) {
    return place > 0 ? Places::PlaceText(place) : Places::DidNotPlaceText();
}

// The journal's stored text as a document. The journal's RTF reader (journal/RtfReader) is
// plugged in here once it is in the program; until then the text is taken as it is.
std::unique_ptr<QTextDocument> journalDocument(const QString &memo) {
    auto document = std::make_unique<QTextDocument>();
    document->setPlainText(memo);
    return document;
}

} // namespace

PrintContext printContextFor(TMainForm &form) {
    return PrintContext{
        *form.dataModule(),
        ReportTexts{shortDateFormat(), placeWording, Places::RidersText},
        SettingsAccess{[&form](const QString &section, const QString &key) {
                           return form.settings().readString(section, key);
                       },
                       [&form](const QString &section, const QString &key, const QString &value) {
                           form.settings().writeString(section, key, value);
                       }},
        [](const QString &text) { ShowMsg(text, MsgButton::Ok); },
        journalDocument,
        &form,
        {},
        {}};
}

std::function<void()> printDialogFor(TMainForm &form, PrintMode mode) {
    return [&form, mode] {
        PrintContext context = printContextFor(form);
        ShowPrintDialog(context, mode);
    };
}

void installPrinting(TMainForm &form) {
    TShowResultsForm::showPrintDialog() = printDialogFor(form, PrintMode::ShowResults);
    TCalcPointsForm::printPointsReport() = [&form] {
        PrintContext context = printContextFor(form);
        PrintRange::printOpenPoints(context);
    };
}
