#pragma once

#include <QList>
#include <QString>

// One topic of the help file: a second-level heading with an id and what follows it.
struct HelpTopic {
    QString anchor;
    QString title;
    QString html;
    QString plainText;
};

// The help file split into its topics, with its style sheet, and searched by words.
class HelpBook {
public:
    explicit HelpBook(const QString &html);

    const QList<HelpTopic> &topics() const { return topicList; }
    QString styleSheet() const { return css; }
    // The topic with the id, or -1.
    int topicIndex(const QString &anchor) const;
    // The topics holding every word of the text (letter case ignored); all for an empty text.
    QList<int> search(const QString &words) const;

private:
    QList<HelpTopic> topicList;
    QString css;
};

// Puts the program's own help file at the path when it is missing or out of date, and returns
// its text (also when the folder cannot be written).
QString provideHelpFile(const QString &path);
