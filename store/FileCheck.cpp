/*
 * Runs a quick check of a database file on a thread of its own, with a private read-only
 * connection. run publishes that connection in checking_ under mutex_ so that stop can interrupt
 * it, and stop then joins the thread. Results go back through the owner's event loop.
 */
#include "store/FileCheck.h"

#include "store/Database.h"

FileCheck::FileCheck(QString path, QObject *parent) : QObject(parent), path_(std::move(path)) {}

FileCheck::~FileCheck() {
    stop();
}

void FileCheck::stop() {
    {
        const std::lock_guard guard(mutex_);
        stopping_ = true;
        if (checking_)
            checking_->interrupt();
    }
    // The join happens outside the lock so that run can take the mutex to clear checking_ and
    // finish.
    if (thread_.joinable())
        thread_.join();
}

void FileCheck::start() {
    if (!thread_.joinable())
        thread_ = std::thread(&FileCheck::run, this);
}

void FileCheck::run() {
    QString problem;
    {
        Database db(path_);
        try {
            db.open(Database::Mode::ReadOnly);
            {
                const std::lock_guard guard(mutex_);
                // A stop that arrives before this point ends the run without starting a check.
                if (stopping_)
                    return;
                checking_ = &db;
            }
            db.requireSound();
        } catch (const StoreError &error) { // an interrupted check found nothing
            if (error.kind() == StoreErrorKind::Corrupt)
                problem = error.message();
        }
        const std::lock_guard guard(mutex_);
        checking_ = nullptr;
        if (stopping_)
            return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, problem] {
            if (!problem.isEmpty())
                emit damaged(problem);
            emit finished();
        },
        Qt::QueuedConnection);
}
