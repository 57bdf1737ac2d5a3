/*
 * Splits the program's help HTML into topics, searches them, and keeps a copy of the built-in help
 * on disk. HelpBook takes the page's style block and cuts the body at each h2 that carries an id.
 * Each topic runs to the next such heading or to the end of the body, and topicIndex and search
 * work on that list by position. provideHelpFile makes the file at the given path match the help
 * in the resources and returns that help text.
 */
#include "app/HelpBook.h"

#include "ui/ImageLists.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

const QString OwnHelpFile = QStringLiteral(":/help/Haltrin.HLP");

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

HelpBook::HelpBook(const QString &html) {
    // The match is greedy and dot-matches-all, so it captures from the first <style> to the last
    // </style>.
    static const QRegularExpression style(QStringLiteral("<style>(.*)</style>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    css = style.match(html).captured(1);

    // The match is non-greedy and lacks the dot-all option, so a heading must open and close on
    // one line.
    static const QRegularExpression heading(QStringLiteral("<h2 id=\"([^\"]+)\">(.*?)</h2>"));
    qsizetype end = html.indexOf(QLatin1String("</body>"));
    if (end < 0)
        end = html.size();
    QList<QRegularExpressionMatch> headings;
    for (const QRegularExpressionMatch &match : heading.globalMatch(html))
        headings << match;
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const qsizetype start = headings[i].capturedStart();
        // For example, with headings at 100 and 400 and </body> at 900, the topics span 100 to 400
        // and 400 to 900. Text before the first heading belongs to no topic.
        const qsizetype stop = i + 1 < headings.size() ? headings[i + 1].capturedStart() : end;
        HelpTopic topic;
        topic.anchor = headings[i].captured(1);
        topic.title = QTextDocumentFragment::fromHtml(headings[i].captured(2)).toPlainText();
        topic.html = html.mid(start, stop - start);
        // search looks only at this plain text, so tags and markup are never matched.
        topic.plainText = QTextDocumentFragment::fromHtml(topic.html).toPlainText();
        topicList << topic;
    }
}

int HelpBook::topicIndex(const QString &anchor) const {
    for (qsizetype i = 0; i < topicList.size(); ++i)
        if (topicList[i].anchor == anchor)
            return int(i);
    return -1;
}

QList<int> HelpBook::search(const QString &words) const {
    // Words are split on runs of white space, and a topic is found only if it contains every word
    // in any case. An empty search therefore matches every topic.
    const QStringList wanted = words.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> found;
    for (qsizetype i = 0; i < topicList.size(); ++i) {
        const QString &text = topicList[i].plainText;
        if (std::all_of(wanted.begin(), wanted.end(), [&](const QString &word) {
                return text.contains(word, Qt::CaseInsensitive);
            }))
            found << int(i);
    }
    return found;
}

QString provideHelpFile(const QString &path) {
    ensureResourcesLoaded();
    const QByteArray own = readAll(OwnHelpFile);
    // The file is rewritten only when it is missing or differs from the built-in help. A failed
    // open is ignored, and the built-in text is still returned.
    if (readAll(path) != own) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(own);
    }
    return QString::fromUtf8(own);
}
