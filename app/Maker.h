#pragma once

#include <QUrl>
#include <QUrlQuery>

// Where the maker of the program is found on the web and by mail.
namespace Maker {

inline QUrl webPage() {
    return QUrl(QStringLiteral("https://www.haltrin.example/"));
}
inline QUrl tutorialsPage() {
    return QUrl(QStringLiteral("https://www.haltrin.example/tutorials/"));
}
inline QString supportAddress() {
    return QStringLiteral("support@haltrin.example");
}

// A new message to support with the given subject.
inline QUrl supportMail(const QString &subject) {
    QUrl mail(QStringLiteral("mailto:") + supportAddress());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    mail.setQuery(query);
    return mail;
}

} // namespace Maker
