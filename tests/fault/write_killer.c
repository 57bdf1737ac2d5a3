// A preload library for the crash tests: it kills the process (SIGKILL, no clean-up) just
// before its N-th write to one folder, as a power cut would stop it there. Writes are the
// calls that change the folder: writing or truncating a file in it, creating, renaming,
// linking or removing a file, making the folder.
//   HALTRIN_KILL_FOLDER  the folder (an absolute path)
//   HALTRIN_KILL_AT      the write to die at; 0 or unset: never
//   HALTRIN_KILL_COUNT   a file that gets the number of writes made, when the process ends
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static long writes;

static int inFolder(const char *path) {
    const char *folder = getenv("HALTRIN_KILL_FOLDER");
    if (!folder || !path)
        return 0;
    const size_t length = strlen(folder);
    return strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

static int fdInFolder(int fd) {
    char link[64], target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length < 0)
        return 0;
    target[length] = '\0';
    return inFolder(target);
}

static void beforeWrite(void) {
    const char *at = getenv("HALTRIN_KILL_AT");
    ++writes;
    if (at && atol(at) > 0 && writes >= atol(at))
        raise(SIGKILL);
}

static void *next(const char *name) {
    return dlsym(RTLD_NEXT, name);
}

#define BEFORE_FD(fd)                                                                              \
    if (fdInFolder(fd))                                                                            \
    beforeWrite()
#define BEFORE_PATH(path)                                                                          \
    if (inFolder(path))                                                                            \
    beforeWrite()

ssize_t write(int fd, const void *buffer, size_t size) {
    BEFORE_FD(fd);
    return ((ssize_t(*)(int, const void *, size_t))next("write"))(fd, buffer, size);
}

ssize_t pwrite(int fd, const void *buffer, size_t size, off_t offset) {
    BEFORE_FD(fd);
    return ((ssize_t(*)(int, const void *, size_t, off_t))next("pwrite"))(fd, buffer, size, offset);
}

ssize_t pwrite64(int fd, const void *buffer, size_t size, off64_t offset) {
    BEFORE_FD(fd);
    return ((ssize_t(*)(int, const void *, size_t, off64_t))next("pwrite64"))(fd, buffer, size,
                                                                              offset);
}

int ftruncate(int fd, off_t length) {
    BEFORE_FD(fd);
    return ((int (*)(int, off_t))next("ftruncate"))(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    BEFORE_FD(fd);
    return ((int (*)(int, off64_t))next("ftruncate64"))(fd, length);
}

int rename(const char *from, const char *to) {
    if (inFolder(from) || inFolder(to))
        beforeWrite();
    return ((int (*)(const char *, const char *))next("rename"))(from, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags) {
    if (inFolder(from) || inFolder(to))
        beforeWrite();
    return ((int (*)(int, const char *, int, const char *, unsigned))next("renameat2"))(
        fromDir, from, toDir, to, flags);
}

int link(const char *from, const char *to) {
    BEFORE_PATH(to);
    return ((int (*)(const char *, const char *))next("link"))(from, to);
}

int unlink(const char *path) {
    BEFORE_PATH(path);
    return ((int (*)(const char *))next("unlink"))(path);
}

int mkdir(const char *path, mode_t mode) {
    BEFORE_PATH(path);
    return ((int (*)(const char *, mode_t))next("mkdir"))(path, mode);
}

// Opening makes a file only with O_CREAT, and only when it is not there yet.
static void beforeOpen(const char *path, int flags) {
    if ((flags & O_CREAT) && inFolder(path) && access(path, F_OK) != 0)
        beforeWrite();
}

// The mode argument of an open call: there only when the call may make a file.
#define MODE_OF(flags)                                                                             \
    mode_t mode = 0;                                                                               \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                         \
        va_list arguments;                                                                         \
        va_start(arguments, flags);                                                                \
        mode = va_arg(arguments, mode_t);                                                          \
        va_end(arguments);                                                                         \
    }

#define OPEN(name)                                                                                 \
    int name(const char *path, int flags, ...) {                                                   \
        MODE_OF(flags)                                                                             \
        beforeOpen(path, flags);                                                                   \
        return ((int (*)(const char *, int, ...))next(#name))(path, flags, mode);                  \
    }
OPEN(open)
OPEN(open64)

#define OPENAT(name)                                                                               \
    int name(int folder, const char *path, int flags, ...) {                                       \
        MODE_OF(flags)                                                                             \
        if (path[0] == '/')                                                                        \
            beforeOpen(path, flags);                                                               \
        return ((int (*)(int, const char *, int, ...))next(#name))(folder, path, flags, mode);     \
    }
OPENAT(openat)
OPENAT(openat64)

__attribute__((destructor)) static void reportWrites(void) {
    const char *file = getenv("HALTRIN_KILL_COUNT");
    FILE *out = file ? fopen(file, "w") : NULL;
    if (!out)
        return;
    fprintf(out, "%ld\n", writes);
    fclose(out);
}
