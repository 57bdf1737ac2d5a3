#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The version file the update check fetches: plain UTF-8 text of "key=value" lines; blank
// lines and lines starting with "#" are skipped, unknown keys are ignored.
//   version=2.1                                    the newest version: whole numbers and dots
//   download=https://www.haltrin.example/download/ its download page (http or https); without
//                                                  it the maker's web page is offered
struct VersionFile {
    QString version;
    QUrl download;
};
// An http or https address with a host: the only kind the program fetches or offers.
bool isWebAddress(const QUrl &url);

// The file's contents, or nothing when it holds no usable version or a bad download address.
std::optional<VersionFile> parseVersionFile(const QByteArray &text);

// Below, at or above zero as version a is older than, the same as or newer than b; missing
// parts count as 0, so 2.0 and 2.0.0 are the same.
int compareVersions(const QString &a, const QString &b);

// The version of this program, as the version file writes it.
QString runningVersion();

enum class UpdateOutcome { Newer, Current, Unreachable, TimedOut, BadAnswer, Cancelled };

// One fetch of the version file, ended by its answer, an error, the time limit or cancel().
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    UpdateCheck(const QUrl &url, int timeoutMilliseconds, QObject *parent = nullptr);
    ~UpdateCheck() override;

    void start();
    void cancel();
    // The version file read, once finished with Newer or Current.
    VersionFile answer() const { return versionFile; }

signals:
    void progress(qint64 received, qint64 total);
    void finished(UpdateOutcome outcome);

private:
    enum class Stop { None, Cancelled, TimedOut, TooLarge };

    void stopWith(Stop reason);
    void replyFinished();
    UpdateOutcome outcome();

    QUrl url;
    QNetworkAccessManager *network;
    QPointer<QNetworkReply> reply;
    QTimer timeLimit;
    Stop stopped = Stop::None;
    VersionFile versionFile;
};
