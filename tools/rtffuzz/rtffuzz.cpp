// Mutates the RTF fixtures for a given time and reads each result, then writes what was read and
// reads that back. A worker process reads the inputs; this process watches it, so that a crash or
// an input that takes longer than the limit is counted and saved, and a new worker goes on.
//
//   rtffuzz SECONDS [OUTPUT_FOLDER] [LIMIT_MS]
#include "journal/RtfReader.h"
#include "journal/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTextDocument>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int MaxInput = 1 << 20;

// What the worker tells the watcher, in memory both share.
struct Shared {
    std::atomic<qint64> tried{0};
    std::atomic<qint64> startedNs{0}; // when the current input started; 0 between inputs
    std::atomic<qint64> slowestNs{0};
    std::atomic<qint64> retimedNs{0};   // the slowest input timed again alone at the end
    std::atomic<qint64> differences{0}; // read, written and read again, the text changed
    std::atomic<bool> stop{false};
    std::atomic<int> currentLength{0};
    std::atomic<int> slowestLength{0};
    char current[MaxInput];
    char slowest[MaxInput];
};

// Processor time of this thread, so that the slowest input is not one that merely waited.
qint64 cpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The text a document shows: control characters of a plain-text entry are not written as RTF.
QString shownText(const QTextDocument &document) {
    QString text = document.toPlainText();
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != '\n' && c != '\t'; });
    return text;
}

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QList<QByteArray> seeds() {
    QList<QByteArray> found{"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 x\\par}"};
    for (const QString &path :
         {QStringLiteral(HALTRIN_RTF_FIXTURES), QStringLiteral(HALTRIN_RTF_FIXTURES "/sources")}) {
        const QDir folder(path);
        for (const QString &name : folder.entryList({"*.rtf"})) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                found << file.readAll();
        }
    }
    return found;
}

const char *const Tokens[] = {
    "{",       "}",          "\\",          "\\bin",    "\\bin99999999 ", "\\u",       "\\u-1",
    "\\'",     "\\'ff",      "\\*",         "\\par",    "\\pard",         "{\\pntext", "\\ls1",
    "\\ilvl8", "\\fs",       "\\fs99999",   "{\\pict ", "\\cell",         "\\row",     "\\uc9",
    "\\tx",    "{\\fonttbl", "{\\colortbl", "\\cf",     "9999999999",     "-",         " ",
    ";",       "\\line",     "\\tab"};

// One to eight random changes: bytes flipped, put in or taken out, parts repeated or taken from
// another seed, RTF tokens put in, the end cut off.
QByteArray mutate(QByteArray input, const QList<QByteArray> &pool, QRandomGenerator &random) {
    const int changes = random.bounded(1, 9);
    for (int i = 0; i < changes; ++i) {
        const int size = int(input.size());
        const int at = size > 0 ? random.bounded(size) : 0;
        const int length = size > at ? random.bounded(1, std::min(size - at, 64) + 1) : 0;
        switch (random.bounded(7)) {
        case 0:
            if (size > 0)
                input[at] = char(random.bounded(256));
            break;
        case 1:
            input.insert(at, char(random.bounded(256)));
            break;
        case 2:
            input.remove(at, length);
            break;
        case 3:
            if (input.size() + length < MaxInput / 2)
                input.insert(at, input.mid(at, length).repeated(random.bounded(1, 100)));
            break;
        case 4:
            input.insert(at, Tokens[random.bounded(int(std::size(Tokens)))]);
            break;
        case 5: {
            const QByteArray &other = pool[random.bounded(int(pool.size()))];
            const int from = other.isEmpty() ? 0 : random.bounded(int(other.size()));
            input.insert(at, other.mid(from, random.bounded(1, 512)));
            break;
        }
        default:
            input.truncate(at);
            break;
        }
    }
    return input.left(MaxInput);
}

// Reads the input once: what the worker does with each input.
bool readWriteAndReadBack(const QByteArray &input) {
    QTextDocument document;
    RtfReader::readBytes(input, document);
    QTextDocument back;
    RtfReader::read(RtfWriter::write(document), back);
    return shownText(back) == shownText(document);
}

void save(const QString &path, const char *data, int length) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data, length);
}

void runWorker(Shared &shared, quint32 seed, const QString &output, int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const QList<QByteArray> pool = seeds();
    QRandomGenerator random(seed);
    QTextDocument warmUp; // the first document loads the fonts, which no input should be timed for
    RtfReader::readBytes(pool.front(), warmUp);
    while (!shared.stop.load()) {
        const QByteArray input = mutate(pool[random.bounded(int(pool.size()))], pool, random);
        std::memcpy(shared.current, input.constData(), size_t(input.size()));
        shared.currentLength = int(input.size());
        shared.startedNs = nowNs();
        const qint64 start = cpuNs();
        const bool same = readWriteAndReadBack(input);
        const qint64 took = cpuNs() - start;
        shared.startedNs = 0;
        if (!same && ++shared.differences <= 5)
            save(QStringLiteral("%1/changed-%2.rtf").arg(output).arg(shared.differences.load()),
                 input.constData(), int(input.size()));
        if (took > shared.slowestNs) {
            shared.slowestNs = took;
            std::memcpy(shared.slowest, input.constData(), size_t(input.size()));
            shared.slowestLength = int(input.size());
        }
        ++shared.tried;
    }
    std::_Exit(0);
}

// Times the slowest input again in a fresh worker, best of five, to tell a slow input from one
// that the machine happened to hold up.
void retimeSlowest(Shared &shared, char **argv) {
    if (fork() != 0) {
        wait(nullptr);
        return;
    }
    int argc = 1;
    QGuiApplication app(argc, argv);
    const QByteArray input(shared.slowest, shared.slowestLength);
    readWriteAndReadBack(seeds().front());
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 5; ++i) {
        const qint64 start = cpuNs();
        readWriteAndReadBack(input);
        best = std::min(best, cpuNs() - start);
    }
    shared.retimedNs = best;
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: rtffuzz SECONDS [OUTPUT_FOLDER] [LIMIT_MS]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const qint64 seconds = QByteArray(argv[1]).toLongLong();
    const QString output =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("rtffuzz-out");
    const qint64 limitNs = (argc > 3 ? QByteArray(argv[3]).toLongLong() : 2000) * 1'000'000;
    QDir().mkpath(output);

    auto *shared = static_cast<Shared *>(
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    new (shared) Shared;
    int crashes = 0;
    int hangs = 0;
    quint32 workers = 0;
    const qint64 end = nowNs() + seconds * 1'000'000'000;
    while (nowNs() < end) {
        shared->startedNs = 0;
        const pid_t worker = fork();
        if (worker == 0)
            runWorker(*shared, ++workers * 7919u, output, 1, argv);
        ++workers;
        int status = 0;
        while (nowNs() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (waitpid(worker, &status, WNOHANG) == worker) { // a worker only stops when told
                ++crashes;
                save(QStringLiteral("%1/crash-%2.rtf").arg(output).arg(crashes), shared->current,
                     shared->currentLength);
                break;
            }
            const qint64 started = shared->startedNs;
            if (started != 0 && nowNs() - started > limitNs) {
                kill(worker, SIGKILL);
                waitpid(worker, &status, 0);
                ++hangs;
                save(QStringLiteral("%1/hang-%2.rtf").arg(output).arg(hangs), shared->current,
                     shared->currentLength);
                break;
            }
        }
        if (nowNs() >= end) {
            shared->stop = true;
            waitpid(worker, &status, 0);
        }
    }
    save(output + QStringLiteral("/slowest.rtf"), shared->slowest, shared->slowestLength);
    retimeSlowest(*shared, argv);
    std::printf("seconds %lld\ninputs tried %lld\ncrashes %d\nhangs (over %lld ms) %d\n"
                "text changed by writing and reading again %lld\n"
                "slowest input %.2f ms of processor time (%d bytes, %s/slowest.rtf), "
                "%.2f ms when timed again alone\n",
                seconds, shared->tried.load(), crashes, limitNs / 1'000'000, hangs,
                shared->differences.load(), shared->slowestNs / 1e6, shared->slowestLength.load(),
                qPrintable(output), shared->retimedNs / 1e6);
    return crashes + hangs > 0 ? 1 : 0;
}
