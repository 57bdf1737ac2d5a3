/*
 * Fetches the version file over HTTP, parses it and compares its version with the running one.
 * start() sends the request and arms the single-shot time limit. The size limit, the timer and
 * cancel() all go through stopWith, which records the first reason and aborts the reply. Qt then
 * delivers finished to replyFinished, which stops the timer, turns the stop reason, network error
 * or parsed file into one UpdateOutcome, schedules the reply's deletion and emits finished.
 * answer() holds a parsed file only after a Newer or Current outcome.
 */
#include "app/UpdateCheck.h"

#include "app/Maker.h"
#include "base/Version.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace {

// A version file is a few lines; anything much larger is not one.
constexpr qint64 MostBytes = 64 * 1024;

// Splits on dots and reads each part as an int, so "2.10" gives [2, 10]; a part that is not a
// number reads as 0.
QList<int> versionParts(const QString &version) {
    QList<int> parts;
    for (const QString &part : version.split(QLatin1Char('.')))
        parts << part.toInt();
    return parts;
}

bool isVersion(const QString &text) {
    // Whole numbers of one to nine digits joined by single dots, so every part fits in an int: "2"
    // and "2.1.0" match, while "2.", ".1" and "2..1" do not.
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,9}(\\.\\d{1,9})*$"));
    return pattern.match(text).hasMatch();
}

} // namespace

bool isWebAddress(const QUrl &url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

std::optional<VersionFile> parseVersionFile(const QByteArray &text) {
    VersionFile file;
    // Lines are split on \n and then trimmed, so CRLF lines lose their \r. Keys match in any case,
    // and a later line with the same key overwrites an earlier one.
    for (const QString &rawLine : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        // Only the first '=' divides key from value, so a download address may itself contain '='.
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("version"))
            file.version = value;
        else if (key == QLatin1String("download"))
            file.download = QUrl(value, QUrl::StrictMode);
    }
    if (!isVersion(file.version))
        return std::nullopt;
    // A missing download line falls back to the maker's page, which must still pass the same http
    // or https check below.
    if (file.download.isEmpty())
        file.download = Maker::webPage();
    if (!isWebAddress(file.download))
        return std::nullopt;
    return file;
}

int compareVersions(const QString &a, const QString &b) {
    const QList<int> left = versionParts(a);
    const QList<int> right = versionParts(b);
    // Runs over the longer list, and QList::value gives 0 past the end. For 2.0 against 2.0.0 the
    // last step compares 0 with 0, so the result is 0; for 2.10 against 2.9 the second part gives
    // 1.
    for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
        const int x = left.value(i);
        const int y = right.value(i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString runningVersion() {
    return programVersion();
}

UpdateCheck::UpdateCheck(const QUrl &address, int timeoutMilliseconds, QObject *parent)
    : QObject(parent), url(address), network(new QNetworkAccessManager(this)) {
    // The limit covers the whole fetch from start() to the end of the reply, and it ends the fetch
    // through stopWith, as cancel() does.
    timeLimit.setSingleShot(true);
    timeLimit.setInterval(timeoutMilliseconds);
    connect(&timeLimit, &QTimer::timeout, this, [this] { stopWith(Stop::TimedOut); });
}

// A check given up without an answer ends in silence: nobody is left to hear it.
UpdateCheck::~UpdateCheck() {
    if (!reply)
        return;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
}

void UpdateCheck::start() {
    QNetworkRequest request(url);
    // AlwaysNetwork makes the answer come from the server rather than from a cached copy of the
    // file.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    reply = network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // Once more than 64 KiB have arrived (the 65,537th byte), the fetch is ended as TooLarge
        // and reported as BadAnswer instead of being read on.
        if (received > MostBytes)
            stopWith(Stop::TooLarge);
        else
            emit progress(received, total);
    });
    connect(reply, &QNetworkReply::finished, this, &UpdateCheck::replyFinished);
    timeLimit.start();
}

void UpdateCheck::cancel() {
    stopWith(Stop::Cancelled);
}

// The reply ends with an error after abort(); the reason is kept to tell the user.
void UpdateCheck::stopWith(Stop reason) {
    // Only the first reason counts. A timeout or cancel after an abort does nothing, and so does
    // any stop while no reply exists, before start() or after the reply is deleted.
    if (!reply || stopped != Stop::None)
        return;
    stopped = reason;
    reply->abort();
}

void UpdateCheck::replyFinished() {
    // The timer is stopped first so that it cannot fire after the outcome is settled. outcome()
    // runs before deleteLater because it reads the reply's error and data.
    timeLimit.stop();
    const UpdateOutcome result = outcome();
    reply->deleteLater();
    emit finished(result);
}

UpdateOutcome UpdateCheck::outcome() {
    // A recorded stop reason wins over the error that abort() leaves on the reply. That error is
    // below 200, so without this switch every stop would read as Unreachable.
    switch (stopped) {
    case Stop::Cancelled:
        return UpdateOutcome::Cancelled;
    case Stop::TimedOut:
        return UpdateOutcome::TimedOut;
    case Stop::TooLarge:
        return UpdateOutcome::BadAnswer;
    case Stop::None:
        break;
    }
    // Errors below 200 are those of the connection; the others are answers of the server.
    if (reply->error() != QNetworkReply::NoError)
        return reply->error() < 200 ? UpdateOutcome::Unreachable : UpdateOutcome::BadAnswer;
    const std::optional<VersionFile> file = parseVersionFile(reply->readAll());
    if (!file)
        return UpdateOutcome::BadAnswer;
    versionFile = *file;
    // Only a strictly higher version is Newer; an equal or older version on the server reads as
    // Current.
    return compareVersions(file->version, runningVersion()) > 0 ? UpdateOutcome::Newer
                                                                : UpdateOutcome::Current;
}
