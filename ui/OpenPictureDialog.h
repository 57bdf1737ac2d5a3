#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The program's open-picture dialog, shared by the background chooser and the photo album. It
// asks for an existing file, leaves the process's current folder alone, can be resized, and
// opens where it was last pointed: at the folder a caller set, or at the last file chosen.
class OpenPictureDialog {
public:
    void setFolder(const QString &folder) { folder_ = folder; }
    QString folder() const { return folder_; }

    // Runs the dialog offering the file types given, the first one chosen; returns the chosen
    // file's full path, or empty text when the user cancels.
    QString execute(QWidget *parent, const QStringList &filters);

    // Every format Qt's image reader reads, together and one by one.
    static QStringList readerFilters();

private:
    QString folder_;
};
