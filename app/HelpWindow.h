#pragma once

#include "app/HelpBook.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QUrl;

// The help file: its topics listed at the left, filtered by the words of the search box, and
// the chosen topic at the right. It is not modal, so it can be read beside the program.
class THelpForm : public QDialog {
    Q_OBJECT
public:
    THelpForm(const QString &helpText, QWidget *parent);

    // Shows the topic with the id; false when there is none.
    bool showTopic(const QString &anchor);

private:
    void fillContents();
    void SearchEditChange(const QString &words);
    void showCurrentTopic();
    void HelpViewAnchorClicked(const QUrl &link);

    HelpBook book;
    QLineEdit *SearchEdit;
    QListWidget *ContentsList;
    QTextBrowser *HelpView;
};

// Help | Help File: shows the help file of the program folder, writing it there first when it is
// missing, in a window of its own that stays open beside the others; asked again, it comes to
// the front.
void OpenHelpFile(QWidget *parent, const QString &helpFile);
