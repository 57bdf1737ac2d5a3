#include "app/RunningCopy.h"

#include "base/DataFolder.h"

#include <QApplication>
#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(runningCopyLog, "haltrin.runningcopy", QtWarningMsg)

const QByteArray RaiseRequest = "raise\n";
const QByteArray RaisedAnswer = "raised\n";
// A running copy answers at once unless it is busy; a start does not wait longer than this.
constexpr int AnswerMilliseconds = 5000;

// The folder is made first, so that its canonical path, which names the server, is the same
// for every start, the first one included.
QString serverNameOf(const QString &folder) {
    QDir().mkpath(folder);
    return runningCopyServerName(folder);
}

} // namespace

RunningCopy::RunningCopy(const QString &folder, QObject *parent)
    : QObject(parent), name_(serverNameOf(folder)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption); // other users cannot ask
    connect(&server_, &QLocalServer::newConnection, this, &RunningCopy::answerNextStart);
}

RunningCopy::HandOver RunningCopy::handOver() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(AnswerMilliseconds))
        return HandOver::NoneRunning;
    socket.write(RaiseRequest);
    while (socket.waitForReadyRead(AnswerMilliseconds))
        if (socket.canReadLine())
            return socket.readLine() == RaisedAnswer ? HandOver::BroughtToFront
                                                     : HandOver::NoAnswer;
    return HandOver::NoAnswer;
}

void RunningCopy::listen() {
    if (server_.listen(name_))
        return;
    if (server_.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(name_);
        server_.listen(name_);
    }
}

void RunningCopy::setMainWindow(QWidget *window) {
    mainWindow_ = window;
    qCInfo(runningCopyLog) << "answering later starts";
}

void RunningCopy::answerNextStart() {
    QLocalSocket *socket = server_.nextPendingConnection();
    if (!socket)
        return;
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine() || socket->readLine() != RaiseRequest)
            return;
        const QWidget *window = bringToFront();
        qCInfo(runningCopyLog).noquote()
            << "brought to the front:" << (window ? window->objectName() : QStringLiteral("none"));
        socket->write(RaisedAnswer);
        socket->disconnectFromServer();
    });
}

// A dialog of the start-up (a password, the setup wizard) comes before the main window.
QWidget *RunningCopy::bringToFront() {
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = mainWindow_;
    if (!window)
        return nullptr;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
