#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class Settings;
class TDataModule1;

// What one print works on: the data module, the settings file (the PDF folders), the window
// the dialogs are centred on, and where the jobs of this print go.
struct PrintContext {
    TDataModule1 &data;
    Settings &settings;
    QWidget *mainWindow = nullptr;

    // Each job goes into this folder as a PDF file; empty: to the default printer.
    QString pdfFolder;
    QStringList filesWritten;
};
