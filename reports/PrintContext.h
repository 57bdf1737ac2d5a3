#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTextDocument;
class QWidget;
class TDataModule1;

// The texts the reports share with the windows.
struct ReportTexts {
    QString dateFormat;                        // the short date format every date display uses
    std::function<QString(int place)> place;   // "3rd Place", or the wording for no place
    std::function<QString(int riders)> riders; // "12 Riders in the Class"

    QString date(const QDate &date) const;
};

// Where printing reads and writes the program's settings.
struct SettingsAccess {
    std::function<QString(const QString &section, const QString &key)> read;
    std::function<void(const QString &section, const QString &key, const QString &value)> write;
};

// What printing takes from the rest of the program, which fills it in, and where the jobs of
// one print go.
struct PrintContext {
    TDataModule1 &data;
    ReportTexts texts;
    SettingsAccess settings;
    std::function<void(const QString &text)> notice; // a message with an Ok button
    // The journal's stored text of an entry as a formatted document (the RTF reader).
    std::function<std::unique_ptr<QTextDocument>(const QString &memo)> journalText;
    QWidget *mainWindow = nullptr; // the dialogs are centred on it

    // Each job goes into this folder as a PDF file; empty: to the default printer.
    QString pdfFolder;
    QStringList filesWritten;
};
