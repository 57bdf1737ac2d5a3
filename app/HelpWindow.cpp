/*
 * Builds a help window with a search box and contents list on the left and a text browser on the
 * right, all fed from one HelpBook parsed from the help text. Typing in the search box hides the
 * list rows whose topics lack a word and may move the current row. A change of current row puts
 * that topic's html in the browser, with the first search word marked. Clicked links are routed
 * through the window, and OpenHelpFile keeps a single window alive through a guarded static
 * pointer.
 */
#include "app/HelpWindow.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

THelpForm::THelpForm(const QString &helpText, QWidget *parent)
    : QDialog(parent, Qt::Window), book(helpText) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(tr("Haltrin Help"));
    resize(860, 600);

    auto *contents = new QWidget;
    auto *column = new QVBoxLayout(contents);
    column->setContentsMargins(0, 0, 0, 0);
    auto *searchLabel = new QLabel(tr("&Search for words:"));
    SearchEdit = new QLineEdit;
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    SearchEdit->setClearButtonEnabled(true);
    searchLabel->setBuddy(SearchEdit);
    auto *contentsLabel = new QLabel(tr("&Contents:"));
    ContentsList = new QListWidget;
    ContentsList->setObjectName(QStringLiteral("ContentsList"));
    ContentsList->setAccessibleName(tr("Contents"));
    contentsLabel->setBuddy(ContentsList);
    column->addWidget(searchLabel);
    column->addWidget(SearchEdit);
    column->addWidget(contentsLabel);
    column->addWidget(ContentsList);

    HelpView = new QTextBrowser;
    HelpView->setObjectName(QStringLiteral("HelpView"));
    HelpView->setAccessibleName(tr("Help Topic"));
    // The browser follows no link itself, so every click reaches HelpViewAnchorClicked.
    HelpView->setOpenLinks(false);
    HelpView->setSearchPaths({QStringLiteral(":/help")});
    // The style sheet is set before any setHtml, so every topic shown later is styled by the help
    // file's css.
    HelpView->document()->setDefaultStyleSheet(book.styleSheet());

    auto *splitter = new QSplitter;
    splitter->addWidget(contents);
    splitter->addWidget(HelpView);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 630});
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    connect(SearchEdit, &QLineEdit::textChanged, this, &THelpForm::SearchEditChange);
    connect(ContentsList, &QListWidget::currentRowChanged, this, &THelpForm::showCurrentTopic);
    connect(HelpView, &QTextBrowser::anchorClicked, this, &THelpForm::HelpViewAnchorClicked);
    fillContents();
    ContentsList->setFocus();
}

void THelpForm::fillContents() {
    for (const HelpTopic &topic : book.topics())
        ContentsList->addItem(topic.title);
    // Selecting row 0 emits currentRowChanged, which shows the first topic. With no topics the row
    // stays -1 and showCurrentTopic returns at once.
    ContentsList->setCurrentRow(0);
}

bool THelpForm::showTopic(const QString &anchor) {
    const int index = book.topicIndex(anchor);
    if (index < 0)
        return false;
    // A list row equals a topic index because fillContents adds one row per topic in order. The
    // row is unhidden first because an earlier search may have hidden it.
    ContentsList->item(index)->setHidden(false);
    ContentsList->setCurrentRow(index);
    return true;
}

// Only the topics holding every word stay listed; the first of them is shown.
void THelpForm::SearchEditChange(const QString &words) {
    const QList<int> found = book.search(words);
    for (int row = 0; row < ContentsList->count(); ++row)
        ContentsList->item(row)->setHidden(!found.contains(row));
    if (found.isEmpty()) {
        HelpView->setHtml(tr("<p>No topic holds all of these words.</p>"));
        return;
    }
    // If the current row is still found, setCurrentRow would emit nothing, so the topic is redrawn
    // directly to mark the new first word. With found {2, 4} and current row 0, row 2 becomes
    // current and its signal shows topic 2.
    if (!found.contains(ContentsList->currentRow()))
        ContentsList->setCurrentRow(found.first());
    else
        showCurrentTopic();
}

// The topic, with the first search word marked.
void THelpForm::showCurrentTopic() {
    const int row = ContentsList->currentRow();
    if (row < 0)
        return;
    HelpView->setHtml(book.topics()[row].html);
    const QStringList words =
        SearchEdit->text().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty())
        HelpView->find(words.first());
}

// Links to other topics stay in the window; web addresses go to the browser.
void THelpForm::HelpViewAnchorClicked(const QUrl &link) {
    // A link such as "#topic" has no scheme and an empty path, so its fragment names a topic. An
    // unknown id leaves the view unchanged.
    if (link.isRelative() && link.path().isEmpty())
        showTopic(link.fragment());
    else
        QDesktopServices::openUrl(link);
}

// One help window at a time; asking again brings it to the front.
void OpenHelpFile(QWidget *parent, const QString &helpFile) {
    // The QPointer turns null when WA_DeleteOnClose deletes the closed window, so the next call
    // builds a fresh one and reads the help file again.
    static QPointer<THelpForm> shown;
    if (!shown) {
        shown = new THelpForm(provideHelpFile(helpFile), parent);
        shown->setAttribute(Qt::WA_DeleteOnClose);
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
}
