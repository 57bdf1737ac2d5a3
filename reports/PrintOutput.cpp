/*
 * Sends one band report either to the default printer or to a new PDF file, depending on whether
 * the context has a PDF folder. Both paths set Letter portrait with no device margins, then render
 * through renderWithProgress, whose page callback shows progress and answers false once Cancel is
 * clicked. A cancelled printer job is aborted and a cancelled PDF is deleted, and each PDF written
 * is added to filesWritten.
 */
#include "reports/PrintOutput.h"

#include "base/StringRes.h"
#include "reports/PrintContext.h"
#include "reports/PrintProgress.h"
#include "reports/engine/BandReport.h"
#include "ui/DialogPlace.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

namespace {

// Letter, portrait, the whole sheet: the layouts keep their own margins.
void preparePaper(QPagedPaintDevice &device) {
    device.setPageSize(QPageSize(QPageSize::Letter));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
}

bool renderWithProgress(const BandReport &report, QPainter &painter, QPagedPaintDevice &device,
                        const QString &title) {
    TPrintProgressForm progress(title, dialogOwner());
    // Returns what render returns; the callback answers false once Cancel was clicked.
    return report.render(painter, device, [&](int page) { return progress.pageBegins(page); });
}

PrintOutcome printOnPrinter(const BandReport &report, const JobName &name) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return PrintOutcome::NoPrinter;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    preparePaper(printer);
    printer.setDocName(name.title());
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome::NoPrinter;
    if (renderWithProgress(report, painter, printer, name.title()))
        return painter.end() ? PrintOutcome::Printed : PrintOutcome::NoPrinter;
    // Aborting drops the pages already sent, so a cancelled job prints nothing.
    printer.abort();
    if (painter.isActive())
        painter.end();
    return PrintOutcome::Cancelled;
}

std::runtime_error cannotWrite(const QString &path) {
    return std::runtime_error(
        StringRes::reportNotSaved(QDir::toNativeSeparators(path)).toStdString());
}

PrintOutcome printAsPdf(PrintContext &context, const BandReport &report, const JobName &name) {
    if (!QDir().mkpath(context.pdfFolder))
        throw cannotWrite(QDir(context.pdfFolder).filePath(name.fileName()));
    const QString path = freeFilePath(context.pdfFolder, name.fileName());
    QPdfWriter writer(path);
    writer.setTitle(name.title());
    writer.setCreator(QStringLiteral("Haltrin"));
    preparePaper(writer);
    QPainter painter;
    if (!painter.begin(&writer))
        throw cannotWrite(path);
    const bool done = renderWithProgress(report, painter, writer, name.title());
    painter.end();
    if (!done) {
        QFile::remove(path);
        return PrintOutcome::Cancelled;
    }
    // tellOutcome in PrintRange reports a save only when this list is not empty.
    context.filesWritten << path;
    return PrintOutcome::Printed;
}

} // namespace

QString JobName::title() const {
    // Blank parts are skipped and the rest are trimmed, e.g. {" A ", "Journal", ""} gives "A -
    // Journal".
    QStringList parts;
    for (const QString &part : {user, subject, when})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QStringLiteral(" - "));
}

QString JobName::fileName() const {
    QString name = title();
    for (QChar &c : name)
        if (c.category() == QChar::Other_Control || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    return name + QStringLiteral(".pdf");
}

QString freeFilePath(const QString &folder, const QString &fileName) {
    const QDir dir(folder);
    const QFileInfo wanted(fileName);
    QString path = dir.filePath(fileName);
    // Numbering starts at 2 and keeps the suffix: with x.pdf and x (2).pdf taken, x (3).pdf is
    // returned.
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = dir.filePath(QStringLiteral("%1 (%2).%3")
                                .arg(wanted.completeBaseName())
                                .arg(copy)
                                .arg(wanted.suffix()));
    return path;
}

PrintOutcome printJob(PrintContext &context, const BandReport &report, const JobName &name) {
    if (context.pdfFolder.isEmpty())
        return printOnPrinter(report, name);
    return printAsPdf(context, report, name);
}
