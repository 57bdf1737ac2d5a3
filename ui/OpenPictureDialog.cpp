/*
 * Shows Qt's own file dialog, not the platform's, for one existing picture file, starting in the
 * remembered folder; after a choice it remembers that file's folder for the next run.
 * readerFilters builds the name filters to offer it.
 */
#include "ui/OpenPictureDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>

QString OpenPictureDialog::execute(QWidget *parent, const QStringList &filters) {
    QFileDialog dialog(parent, QFileDialog::tr("Open"), folder_);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    // Only a confirmed choice moves the remembered folder; cancelling leaves it as it was.
    folder_ = QFileInfo(chosen).absolutePath();
    return chosen;
}

QStringList OpenPictureDialog::readerFilters() {
    QStringList patterns;
    QStringList each;
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format);
        patterns << pattern;
        each << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(format.toUpper()), pattern);
    }
    // For png and jpg: All pictures (*.png *.jpg), PNG (*.png), JPG (*.jpg).
    return QStringList{QFileDialog::tr("All pictures (%1)").arg(patterns.join(QLatin1Char(' ')))} +
           each;
}
