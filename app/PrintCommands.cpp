#include "app/PrintCommands.h"

#include "app/Main.h"
#include "base/Dates.h"
#include "journal/RtfReader.h"
#include "reports/GetPrintDate.h"
#include "reports/PrintRange.h"
#include "results/Places.h"
#include "ui/Msg.h"

#include <QTextDocument>

namespace {

// The reports word a class that did not place as the results window does.
QString placeWording(int place) {
    return place > 0 ? Places::PlaceText(place) : Places::DidNotPlaceText();
}

// The journal's stored text, RTF or an older plain text, as a document.
std::unique_ptr<QTextDocument> journalDocument(const QString &memo) {
    auto document = std::make_unique<QTextDocument>();
    RtfReader::read(memo, *document);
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

void connectPrinting(TMainForm &form) {
    form.hooks.PrintShowResults = printDialogFor(form, PrintMode::ShowResults);
    form.hooks.PrintPoints = [&form] {
        PrintContext context = printContextFor(form);
        PrintRange::printOpenPoints(context);
    };
}
