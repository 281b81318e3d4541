// SPDX-License-Identifier: GPL-3.0-or-later
/*
 * fsfault: an LD_PRELOAD library that numbers the file-system mutations of a
 * process and can kill it, or make one call fail, at a chosen one.
 *
 * A "point" is one call that changes what lies on disk (or forces it there):
 *   write, pwrite, writev, pwritev (regular files only), fsync, fdatasync,
 *   syncfs, ftruncate, truncate, fallocate, copy_file_range,
 *   open/openat/creat/fopen that create or truncate (O_CREAT, O_TRUNC, O_TMPFILE),
 *   rename/renameat/renameat2, unlink/unlinkat/remove, rmdir, mkdir/mkdirat,
 *   link/linkat, symlink/symlinkat.
 *
 * Environment:
 *   FSFAULT_PATH_PREFIX  count only calls on paths under this folder (absolute,
 *                        without symbolic links); unset: every path counts
 *   FSFAULT_COUNT_FILE   at exit, the number of points seen is written here
 *   FSFAULT_LOG_FILE     one line per point: number, call, path
 *   FSFAULT_KILL_AT=N    SIGKILL just before point N is carried out
 *   FSFAULT_STOP_AT=N    SIGSTOP just before point N; after SIGCONT the
 *                        process goes on (to hold it at a known place while
 *                        another process runs)
 *   FSFAULT_FAIL_AT=N    point N fails with FSFAULT_ERRNO (ENOSPC, EIO or a
 *                        number; default EIO). A write of two or more bytes hit
 *                        by ENOSPC writes half of them and reports that short
 *                        count; every later write to the same descriptor
 *                        fails, as on a disk that has just filled up.
 *   FSFAULT_STICKY=1     with FSFAULT_FAIL_AT: every later write, create,
 *                        mkdir, link and fallocate under the prefix fails too
 *                        (the disk stays full); renames, removals and syncs
 *                        still succeed.
 *
 * Linux only (it reads /proc/self/fd to name descriptors).
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#ifndef O_TMPFILE
// Used where the headers lack O_TMPFILE. The value includes O_DIRECTORY, which is why creates()
// compares all of its bits: a plain O_DIRECTORY open must not count as creating a file.
#define O_TMPFILE (020000000 | O_DIRECTORY)
#endif

/* ---- settings ------------------------------------------------------------ */

static char g_prefix[PATH_MAX];
// Length of the prefix after trailing slashes are trimmed. Zero means no prefix was set, and then
// every path counts.
static size_t g_prefix_len;
// Left empty when unset or too long, and then no count is written at exit.
static char g_count_file[PATH_MAX];
// Descriptor of the log opened by the constructor, or -1 when there is no log.
static int g_log_fd = -1;
// Point numbers start at 1, so 0 in this field and in the next two means the action is off.
static long g_kill_at;
static long g_stop_at;
static long g_fail_at;
static int g_fail_errno = EIO;
// Nonzero when FSFAULT_STICKY was set to a number other than 0.
static int g_sticky;
static long g_points; /* points seen so far */
// Set once FSFAULT_FAIL_AT has been reached. In sticky mode, every later allocating point fails as
// well.
static int g_failed;  /* the injected failure has happened */
// Set at the end of the constructor. Until then no call counts, because the settings have not yet
// been read.
static int g_ready;

#define MAX_TRACKED_FD 4096
// Indexed by descriptor number. Descriptors from MAX_TRACKED_FD up are never marked, so their
// writes never fail as full.
static unsigned char g_full_fd[MAX_TRACKED_FD]; /* descriptors whose next write fails */

/* ---- the real functions -------------------------------------------------- */

#define REAL(name) static __typeof__(&name) real_##name
REAL(open);
REAL(open64);
REAL(openat);
REAL(openat64);
REAL(creat);
REAL(creat64);
REAL(fopen);
REAL(fopen64);
REAL(write);
REAL(pwrite);
REAL(pwrite64);
REAL(writev);
REAL(pwritev);
REAL(pwritev64);
REAL(fsync);
REAL(fdatasync);
REAL(syncfs);
REAL(ftruncate);
REAL(ftruncate64);
REAL(truncate);
REAL(truncate64);
REAL(fallocate);
REAL(fallocate64);
REAL(posix_fallocate);
REAL(posix_fallocate64);
REAL(copy_file_range);
REAL(rename);
REAL(renameat);
REAL(renameat2);
REAL(unlink);
REAL(unlinkat);
REAL(remove);
REAL(rmdir);
REAL(mkdir);
REAL(mkdirat);
REAL(link);
REAL(linkat);
REAL(symlink);
REAL(symlinkat);
REAL(close);
// These entry points are declared here with their signatures spelled out instead of through the
// REAL macro.
static int (*real___open_2)(const char*, int);
static int (*real___open64_2)(const char*, int);
static int (*real___openat_2)(int, const char*, int);
static int (*real___openat64_2)(int, const char*, int);
static ssize_t (*real_pwritev2)(int, const struct iovec*, int, off_t, int);

// Looks up the next definition of the name with dlsym(RTLD_NEXT), but only while the pointer is
// still unset. Every wrapper calls it again because it may run before the constructor has resolved
// everything.
#define RESOLVE(name)                                                                                                  \
    do {                                                                                                               \
        if (!real_##name)                                                                                              \
            real_##name = (__typeof__(real_##name))dlsym(RTLD_NEXT, #name);                                            \
    } while (0)

// Resolves every wrapped function at start, so that calls on the real functions made by the
// constructor and destructor have targets.
static void resolve_all(void)
{
    RESOLVE(open);
    RESOLVE(open64);
    RESOLVE(openat);
    RESOLVE(openat64);
    RESOLVE(creat);
    RESOLVE(creat64);
    RESOLVE(fopen);
    RESOLVE(fopen64);
    RESOLVE(write);
    RESOLVE(pwrite);
    RESOLVE(pwrite64);
    RESOLVE(writev);
    RESOLVE(pwritev);
    RESOLVE(pwritev64);
    RESOLVE(fsync);
    RESOLVE(fdatasync);
    RESOLVE(syncfs);
    RESOLVE(ftruncate);
    RESOLVE(ftruncate64);
    RESOLVE(truncate);
    RESOLVE(truncate64);
    RESOLVE(fallocate);
    RESOLVE(fallocate64);
    RESOLVE(posix_fallocate);
    RESOLVE(posix_fallocate64);
    RESOLVE(copy_file_range);
    RESOLVE(rename);
    RESOLVE(renameat);
    RESOLVE(renameat2);
    RESOLVE(unlink);
    RESOLVE(unlinkat);
    RESOLVE(remove);
    RESOLVE(rmdir);
    RESOLVE(mkdir);
    RESOLVE(mkdirat);
    RESOLVE(link);
    RESOLVE(linkat);
    RESOLVE(symlink);
    RESOLVE(symlinkat);
    RESOLVE(close);
    RESOLVE(__open_2);
    RESOLVE(__open64_2);
    RESOLVE(__openat_2);
    RESOLVE(__openat64_2);
    RESOLVE(pwritev2);
}

/* ---- start and end ------------------------------------------------------- */

static int errno_by_name(const char* text)
{
    // Unset or empty gives EIO, and the listed names map to their constants. Anything else goes
    // through atoi: "28" gives 28, while a name not listed, such as ENOMEM, yields 0 and so falls
    // back to EIO.
    if (!text || !*text)
        return EIO;
    if (strcmp(text, "ENOSPC") == 0)
        return ENOSPC;
    if (strcmp(text, "EIO") == 0)
        return EIO;
    if (strcmp(text, "EDQUOT") == 0)
        return EDQUOT;
    if (strcmp(text, "EROFS") == 0)
        return EROFS;
    if (strcmp(text, "EACCES") == 0)
        return EACCES;
    if (strcmp(text, "EPERM") == 0)
        return EPERM;
    const int number = atoi(text);
    return number > 0 ? number : EIO;
}

static void copy_setting(char* target, size_t size, const char* name)
{
    // The value is copied only if it fits with its terminator; otherwise the zero-initialised
    // target stays empty.
    const char* value = getenv(name);
    if (value && strlen(value) < size)
        strcpy(target, value);
}

__attribute__((constructor)) static void fsfault_start(void)
{
    resolve_all();
    copy_setting(g_prefix, sizeof g_prefix, "FSFAULT_PATH_PREFIX");
    g_prefix_len = strlen(g_prefix);
    // Trailing slashes are trimmed, but a lone "/" is kept: "/tmp/x//" becomes "/tmp/x".
    while (g_prefix_len > 1 && g_prefix[g_prefix_len - 1] == '/')
        g_prefix[--g_prefix_len] = '\0';
    copy_setting(g_count_file, sizeof g_count_file, "FSFAULT_COUNT_FILE");
    const char* value;
    // atol turns a value that is not a number into 0, which leaves the action off.
    if ((value = getenv("FSFAULT_KILL_AT")))
        g_kill_at = atol(value);
    if ((value = getenv("FSFAULT_STOP_AT")))
        g_stop_at = atol(value);
    if ((value = getenv("FSFAULT_FAIL_AT")))
        g_fail_at = atol(value);
    g_fail_errno = errno_by_name(getenv("FSFAULT_ERRNO"));
    if ((value = getenv("FSFAULT_STICKY")))
        g_sticky = atoi(value) != 0;
    if ((value = getenv("FSFAULT_LOG_FILE")) && *value)
        g_log_fd = real_open(value, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    g_ready = 1;
}

__attribute__((destructor)) static void fsfault_end(void)
{
    // A process ended by SIGKILL never reaches this destructor, so no count file is written for a
    // killed run.
    if (!g_count_file[0] || !real_open || !real_write)
        return;
    // errno is saved and restored so that code still running at exit sees the value it had before.
    const int saved = errno;
    const int fd = real_open(g_count_file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        char text[32];
        // For example, 17 points seen gives the text "17\n". The real functions are used, so this
        // write is not counted.
        const int length = snprintf(text, sizeof text, "%ld\n", g_points);
        if (real_write(fd, text, (size_t)length) < 0) { /* nothing more to do */
        }
        real_close(fd);
    }
    errno = saved;
}

/* ---- paths --------------------------------------------------------------- */

/* Removes "//", "/./" and "/x/../" from an absolute path, in place. */
static void normalize(char* path)
{
    // Works in place by copying from `in` to `out`, which never runs ahead of `in`. For example,
    // "/a//b/./c/../d" becomes "/a/b/d": the doubled slash is skipped, "/." is dropped, and ".."
    // removes "c" together with its slash.
    char* out = path;
    const char* in = path;
    while (*in) {
        if (in[0] == '/') {
            while (in[1] == '/')
                ++in;
            if (in[1] == '.' && (in[2] == '/' || in[2] == '\0')) {
                in += 2;
                continue;
            }
            if (in[1] == '.' && in[2] == '.' && (in[3] == '/' || in[3] == '\0')) {
                // Steps `out` back over the last component and its slash; at the root there is
                // nothing to remove, so ".." stays at the root.
                while (out > path && *(out - 1) != '/')
                    --out;
                if (out > path)
                    --out;
                in += 3;
                continue;
            }
        }
        *out++ = *in++;
    }
    // A path that collapses completely, such as "/..", becomes "/".
    if (out == path)
        *out++ = '/';
    *out = '\0';
}

static int fd_path(int fd, char* buffer, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // size-1 leaves room for the terminator, which readlink does not write. A failed or empty
    // result counts as unknown.
    const ssize_t length = readlink(link, buffer, size - 1);
    if (length <= 0)
        return 0;
    buffer[length] = '\0';
    return 1;
}

/* The absolute form of `path` as seen from `dirfd`; 0 when unknown. */
static int absolute_path(int dirfd, const char* path, char* buffer, size_t size)
{
    // Relative paths are joined onto the working directory or onto the path of dirfd. A null path,
    // a result too long for the buffer or an unknown base gives 0.
    if (!path)
        return 0;
    if (path[0] == '/') {
        if (strlen(path) >= size)
            return 0;
        strcpy(buffer, path);
    } else {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!getcwd(base, sizeof base))
                return 0;
        } else if (!fd_path(dirfd, base, sizeof base)) {
            return 0;
        }
        if ((size_t)snprintf(buffer, size, "%s/%s", base, path) >= size)
            return 0;
    }
    normalize(buffer);
    return 1;
}

static int under_prefix(const char* absolute)
{
    if (!g_prefix_len)
        return 1;
    // The prefix must match whole components: with prefix /tmp/a, /tmp/a/x and /tmp/a count, but
    // /tmp/ab does not.
    return strncmp(absolute, g_prefix, g_prefix_len) == 0
        && (absolute[g_prefix_len] == '/' || absolute[g_prefix_len] == '\0');
}

static int path_counts(int dirfd, const char* path, char* shown, size_t size)
{
    if (!g_ready)
        return 0;
    if (!absolute_path(dirfd, path, shown, size)) {
        // A path whose absolute form is unknown is shown with a leading '?', and it counts only
        // when no prefix is set.
        snprintf(shown, size, "?%s", path ? path : "");
        return !g_prefix_len;
    }
    return under_prefix(shown);
}

static int fd_counts(int fd, int regular_only, char* shown, size_t size)
{
    if (!g_ready)
        return 0;
    if (regular_only) {
        struct stat info;
        // With regular_only set, pipes, sockets, terminals and anything fstat cannot read are
        // never points.
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
            return 0;
    }
    if (!fd_path(fd, shown, size))
        return 0;
    return under_prefix(shown);
}

/* ---- the decision at each point ----------------------------------------- */

enum action { PROCEED, FAIL };

static void log_point(long number, const char* call, const char* path, const char* note)
{
    if (g_log_fd < 0)
        return;
    char line[PATH_MAX + 128];
    // Each line reads "number call path", followed by a note when one is given. snprintf reports
    // the full length even when it cut the text, so the write is clamped to the buffer.
    const int length =
        snprintf(line, sizeof line, "%ld %s %s%s%s\n", number, call, path, note ? " " : "", note ? note : "");
    if (length > 0 && real_write(g_log_fd, line, (size_t)length < sizeof line ? (size_t)length : sizeof line - 1) < 0) {
        /* a log that cannot be written changes nothing */
    }
}

/* `allocates`: the call needs free space (for FSFAULT_STICKY). */
static enum action point(const char* call, const char* path, int allocates)
{
    // The number is incremented before any check, so the first point is 1. errno is saved because
    // the log write and raise may change it, and each return restores it.
    const int saved = errno;
    // The atomic increment gives concurrent threads distinct point numbers.
    const long number = __atomic_add_fetch(&g_points, 1, __ATOMIC_SEQ_CST);
    if (g_kill_at && number == g_kill_at) {
        log_point(number, call, path, "KILL");
        raise(SIGKILL);
    }
    if (g_stop_at && number == g_stop_at) {
        log_point(number, call, path, "STOP");
        // After SIGCONT the process resumes here and goes on through the remaining checks, so the
        // same point can still fail.
        raise(SIGSTOP);
    }
    if (g_fail_at && number == g_fail_at) {
        log_point(number, call, path, "FAIL");
        g_failed = 1;
        errno = saved;
        return FAIL;
    }
    // Only calls marked as allocating fail once the disk is full; renames, removals and syncs pass
    // 0 and go through.
    if (g_sticky && g_failed && allocates) {
        log_point(number, call, path, "FAIL-STICKY");
        errno = saved;
        return FAIL;
    }
    log_point(number, call, path, NULL);
    errno = saved;
    return PROCEED;
}

// Sets errno to the configured error and returns the given failure value from the wrapper.
#define FAIL_WITH(value)                                                                                               \
    do {                                                                                                               \
        errno = g_fail_errno;                                                                                          \
        return (value);                                                                                                \
    } while (0)

/* ---- opening -------------------------------------------------------------- */

static int creates(int flags) { return (flags & (O_CREAT | O_TRUNC)) || (flags & O_TMPFILE) == O_TMPFILE; }

static int open_common(int dirfd, const char* path, int flags, const char* call)
{
    // Opens that neither create nor truncate are not counted at all, so reading never moves the
    // point numbers.
    if (!creates(flags))
        return PROCEED;
    char shown[PATH_MAX];
    if (!path_counts(dirfd, path, shown, sizeof shown))
        return PROCEED;
    return point(call, shown, 1);
}

static mode_t mode_argument(int flags, va_list* arguments)
{
    // The variadic mode is read only when O_CREAT or O_TMPFILE is set, because only then is it
    // passed. It arrives promoted to int.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE)
        return (mode_t)va_arg(*arguments, int);
    return 0;
}

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = mode_argument(flags, &arguments);
    va_end(arguments);
    // Resolved on every call, since this wrapper may be called before the constructor has run.
    RESOLVE(open);
    if (open_common(AT_FDCWD, path, flags, "open") == FAIL)
        FAIL_WITH(-1);
    return real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = mode_argument(flags, &arguments);
    va_end(arguments);
    RESOLVE(open64);
    if (open_common(AT_FDCWD, path, flags, "open") == FAIL)
        FAIL_WITH(-1);
    return real_open64(path, flags, mode);
}

int __open_2(const char* path, int flags)
{
    // The fortified open takes no mode argument, so there is nothing to read from a variadic list.
    RESOLVE(__open_2);
    if (open_common(AT_FDCWD, path, flags, "open") == FAIL)
        FAIL_WITH(-1);
    return real___open_2(path, flags);
}

int __open64_2(const char* path, int flags)
{
    RESOLVE(__open64_2);
    if (open_common(AT_FDCWD, path, flags, "open") == FAIL)
        FAIL_WITH(-1);
    return real___open64_2(path, flags);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = mode_argument(flags, &arguments);
    va_end(arguments);
    RESOLVE(openat);
    if (open_common(dirfd, path, flags, "openat") == FAIL)
        FAIL_WITH(-1);
    return real_openat(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = mode_argument(flags, &arguments);
    va_end(arguments);
    RESOLVE(openat64);
    if (open_common(dirfd, path, flags, "openat") == FAIL)
        FAIL_WITH(-1);
    return real_openat64(dirfd, path, flags, mode);
}

int __openat_2(int dirfd, const char* path, int flags)
{
    RESOLVE(__openat_2);
    if (open_common(dirfd, path, flags, "openat") == FAIL)
        FAIL_WITH(-1);
    return real___openat_2(dirfd, path, flags);
}

int __openat64_2(int dirfd, const char* path, int flags)
{
    RESOLVE(__openat64_2);
    if (open_common(dirfd, path, flags, "openat") == FAIL)
        FAIL_WITH(-1);
    return real___openat64_2(dirfd, path, flags);
}

int creat(const char* path, mode_t mode)
{
    RESOLVE(creat);
    // creat always creates or truncates, so it is checked as O_CREAT|O_TRUNC.
    if (open_common(AT_FDCWD, path, O_CREAT | O_TRUNC, "creat") == FAIL)
        FAIL_WITH(-1);
    return real_creat(path, mode);
}

int creat64(const char* path, mode_t mode)
{
    RESOLVE(creat64);
    if (open_common(AT_FDCWD, path, O_CREAT | O_TRUNC, "creat") == FAIL)
        FAIL_WITH(-1);
    return real_creat64(path, mode);
}

// A 'w' or an 'a' anywhere in the mode counts as creating; "r" and "r+" do not.
static int fopen_creates(const char* mode) { return mode && (strchr(mode, 'w') || strchr(mode, 'a')); }

FILE* fopen(const char* path, const char* mode)
{
    RESOLVE(fopen);
    if (fopen_creates(mode) && open_common(AT_FDCWD, path, O_CREAT, "fopen") == FAIL)
        FAIL_WITH(NULL);
    return real_fopen(path, mode);
}

FILE* fopen64(const char* path, const char* mode)
{
    RESOLVE(fopen64);
    if (fopen_creates(mode) && open_common(AT_FDCWD, path, O_CREAT, "fopen") == FAIL)
        FAIL_WITH(NULL);
    return real_fopen64(path, mode);
}

/* ---- writing -------------------------------------------------------------- */

static int full_fd(int fd) { return fd >= 0 && fd < MAX_TRACKED_FD && g_full_fd[fd]; }
static void mark_full(int fd)
{
    if (fd >= 0 && fd < MAX_TRACKED_FD)
        g_full_fd[fd] = 1;
}

/* A closed descriptor's number is reused for other files. */
int close(int fd)
{
    RESOLVE(close);
    // Clears the full mark, because the descriptor number will be reused for other files. Closing
    // is not a point.
    if (fd >= 0 && fd < MAX_TRACKED_FD)
        g_full_fd[fd] = 0;
    return real_close(fd);
}

/* The outcome of a write point: -1 to fail, 0 to proceed, n > 0 to write only n bytes. */
static ssize_t write_point(int fd, size_t count, const char* call)
{
    char shown[PATH_MAX];
    // Only regular files under the prefix are points; all other writes proceed untouched with 0.
    if (!fd_counts(fd, 1, shown, sizeof shown))
        return 0;
    if (full_fd(fd)) {
        // A write to a full descriptor is numbered and logged without going through point(), so
        // FSFAULT_KILL_AT, FSFAULT_STOP_AT and FSFAULT_FAIL_AT never act on it.
        __atomic_add_fetch(&g_points, 1, __ATOMIC_SEQ_CST);
        log_point(g_points, call, shown, "FAIL-FULL");
        return -1;
    }
    if (point(call, shown, 1) == PROCEED)
        return 0;
    // Without sticky mode, an ENOSPC failure on two or more bytes becomes a short write. For
    // example, a count of 10 writes 5 bytes and marks the descriptor, so the next write fails with
    // FAIL-FULL. One byte, or sticky mode, fails outright.
    if (g_fail_errno == ENOSPC && count >= 2 && !g_sticky) {
        mark_full(fd);
        return (ssize_t)(count / 2);
    }
    return -1;
}

ssize_t write(int fd, const void* data, size_t count)
{
    RESOLVE(write);
    const ssize_t decision = write_point(fd, count, "write");
    if (decision < 0)
        FAIL_WITH(-1);
    // A positive decision limits the real write to that many bytes, and the short count is
    // returned to the caller.
    return real_write(fd, data, decision > 0 ? (size_t)decision : count);
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset)
{
    RESOLVE(pwrite);
    const ssize_t decision = write_point(fd, count, "pwrite");
    if (decision < 0)
        FAIL_WITH(-1);
    return real_pwrite(fd, data, decision > 0 ? (size_t)decision : count, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t count, off64_t offset)
{
    RESOLVE(pwrite64);
    const ssize_t decision = write_point(fd, count, "pwrite");
    if (decision < 0)
        FAIL_WITH(-1);
    return real_pwrite64(fd, data, decision > 0 ? (size_t)decision : count, offset);
}

static size_t total_length(const struct iovec* vector, int count)
{
    size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += vector[i].iov_len;
    return total;
}

/* A vector write cut short: the first `limit` bytes, written one piece at a time. */
static ssize_t write_prefix(int fd, const struct iovec* vector, int count, size_t limit, off_t offset, int positional)
{
    // For example, pieces of 4 and 6 bytes with a limit of 5 write 4 bytes, then 1. A short real
    // write ends the loop, and an error after some bytes reports the bytes already done.
    size_t done = 0;
    for (int i = 0; i < count && done < limit; ++i) {
        size_t piece = vector[i].iov_len;
        if (piece > limit - done)
            piece = limit - done;
        const ssize_t written = positional ? real_pwrite(fd, vector[i].iov_base, piece, offset + (off_t)done)
                                           : real_write(fd, vector[i].iov_base, piece);
        if (written < 0)
            return done ? (ssize_t)done : -1;
        done += (size_t)written;
        if ((size_t)written < piece)
            break;
    }
    return (ssize_t)done;
}

ssize_t writev(int fd, const struct iovec* vector, int count)
{
    RESOLVE(writev);
    // write_prefix uses real_write, so it must be resolved even if write itself was never called.
    RESOLVE(write);
    const ssize_t decision = write_point(fd, total_length(vector, count), "writev");
    if (decision < 0)
        FAIL_WITH(-1);
    if (decision > 0)
        return write_prefix(fd, vector, count, (size_t)decision, 0, 0);
    return real_writev(fd, vector, count);
}

ssize_t pwritev(int fd, const struct iovec* vector, int count, off_t offset)
{
    RESOLVE(pwritev);
    // The short path writes each piece with pwrite, so that function is resolved here too.
    RESOLVE(pwrite);
    const ssize_t decision = write_point(fd, total_length(vector, count), "pwritev");
    if (decision < 0)
        FAIL_WITH(-1);
    if (decision > 0)
        return write_prefix(fd, vector, count, (size_t)decision, offset, 1);
    return real_pwritev(fd, vector, count, offset);
}

ssize_t pwritev64(int fd, const struct iovec* vector, int count, off64_t offset)
{
    RESOLVE(pwritev64);
    RESOLVE(pwrite);
    const ssize_t decision = write_point(fd, total_length(vector, count), "pwritev");
    if (decision < 0)
        FAIL_WITH(-1);
    if (decision > 0)
        return write_prefix(fd, vector, count, (size_t)decision, offset, 1);
    return real_pwritev64(fd, vector, count, offset);
}

ssize_t pwritev2(int fd, const struct iovec* vector, int count, off_t offset, int flags)
{
    RESOLVE(pwritev2);
    RESOLVE(pwrite);
    RESOLVE(write);
    const ssize_t decision = write_point(fd, total_length(vector, count), "pwritev2");
    if (decision < 0)
        FAIL_WITH(-1);
    if (decision > 0)
        return write_prefix(fd, vector, count, (size_t)decision, offset, offset != -1);
    return real_pwritev2(fd, vector, count, offset, flags);
}

static enum action fd_point(int fd, int regular_only, const char* call, int allocates)
{
    char shown[PATH_MAX];
    if (!fd_counts(fd, regular_only, shown, sizeof shown))
        return PROCEED;
    return point(call, shown, allocates);
}

int fsync(int fd)
{
    RESOLVE(fsync);
    // regular_only is 0, so syncing a directory descriptor also counts. Syncs never allocate, so
    // sticky mode lets them through.
    if (fd_point(fd, 0, "fsync", 0) == FAIL)
        FAIL_WITH(-1);
    return real_fsync(fd);
}

int fdatasync(int fd)
{
    RESOLVE(fdatasync);
    if (fd_point(fd, 0, "fdatasync", 0) == FAIL)
        FAIL_WITH(-1);
    return real_fdatasync(fd);
}

int syncfs(int fd)
{
    RESOLVE(syncfs);
    if (fd_point(fd, 0, "syncfs", 0) == FAIL)
        FAIL_WITH(-1);
    return real_syncfs(fd);
}

int ftruncate(int fd, off_t length)
{
    RESOLVE(ftruncate);
    // Only a truncation to a positive length allocates; truncating to zero frees space and passes
    // in sticky mode.
    if (fd_point(fd, 1, "ftruncate", length > 0) == FAIL)
        FAIL_WITH(-1);
    return real_ftruncate(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    RESOLVE(ftruncate64);
    if (fd_point(fd, 1, "ftruncate", length > 0) == FAIL)
        FAIL_WITH(-1);
    return real_ftruncate64(fd, length);
}

int truncate(const char* path, off_t length)
{
    RESOLVE(truncate);
    char shown[PATH_MAX];
    // The path form is not limited to regular files, unlike ftruncate.
    if (path_counts(AT_FDCWD, path, shown, sizeof shown) && point("truncate", shown, length > 0) == FAIL)
        FAIL_WITH(-1);
    return real_truncate(path, length);
}

int truncate64(const char* path, off64_t length)
{
    RESOLVE(truncate64);
    char shown[PATH_MAX];
    if (path_counts(AT_FDCWD, path, shown, sizeof shown) && point("truncate", shown, length > 0) == FAIL)
        FAIL_WITH(-1);
    return real_truncate64(path, length);
}

int fallocate(int fd, int mode, off_t offset, off_t length)
{
    RESOLVE(fallocate);
    if (fd_point(fd, 1, "fallocate", 1) == FAIL)
        FAIL_WITH(-1);
    return real_fallocate(fd, mode, offset, length);
}

int fallocate64(int fd, int mode, off64_t offset, off64_t length)
{
    RESOLVE(fallocate64);
    if (fd_point(fd, 1, "fallocate", 1) == FAIL)
        FAIL_WITH(-1);
    return real_fallocate64(fd, mode, offset, length);
}

/* posix_fallocate returns the error number instead of setting errno. */
int posix_fallocate(int fd, off_t offset, off_t length)
{
    RESOLVE(posix_fallocate);
    if (fd_point(fd, 1, "posix_fallocate", 1) == FAIL)
        return g_fail_errno;
    return real_posix_fallocate(fd, offset, length);
}

int posix_fallocate64(int fd, off64_t offset, off64_t length)
{
    RESOLVE(posix_fallocate64);
    if (fd_point(fd, 1, "posix_fallocate", 1) == FAIL)
        return g_fail_errno;
    return real_posix_fallocate64(fd, offset, length);
}

ssize_t copy_file_range(int in, off64_t* in_offset, int out, off64_t* out_offset, size_t length, unsigned int flags)
{
    RESOLVE(copy_file_range);
    // The point is taken on the output descriptor, and only when that is a regular file.
    if (fd_point(out, 1, "copy_file_range", 1) == FAIL)
        FAIL_WITH(-1);
    return real_copy_file_range(in, in_offset, out, out_offset, length, flags);
}

/* ---- names ------------------------------------------------------------- */

/* A call on two names counts when either lies under the prefix. */
static enum action two_path_point(int dirfd1, const char* path1, int dirfd2, const char* path2, const char* call,
                                  int allocates)
{
    // Checked first so that no path work is done before the settings have been read.
    if (!g_ready)
        return PROCEED;
    char first[PATH_MAX], second[PATH_MAX];
    const int counts1 = path_counts(dirfd1, path1, first, sizeof first);
    const int counts2 = path_counts(dirfd2, path2, second, sizeof second);
    if (!counts1 && !counts2)
        return PROCEED;
    char shown[2 * PATH_MAX + 8];
    // Logged as both forms joined by an arrow, such as "/d/a.tmp -> /d/a". The buffer holds two
    // full paths and the arrow.
    snprintf(shown, sizeof shown, "%s -> %s", first, second);
    return point(call, shown, allocates);
}

static enum action one_path_point(int dirfd, const char* path, const char* call, int allocates)
{
    char shown[PATH_MAX];
    if (!path_counts(dirfd, path, shown, sizeof shown))
        return PROCEED;
    return point(call, shown, allocates);
}

int rename(const char* from, const char* to)
{
    RESOLVE(rename);
    // Renames do not allocate, so sticky mode still lets them succeed.
    if (two_path_point(AT_FDCWD, from, AT_FDCWD, to, "rename", 0) == FAIL)
        FAIL_WITH(-1);
    return real_rename(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to)
{
    RESOLVE(renameat);
    if (two_path_point(fromfd, from, tofd, to, "renameat", 0) == FAIL)
        FAIL_WITH(-1);
    return real_renameat(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned int flags)
{
    RESOLVE(renameat2);
    if (two_path_point(fromfd, from, tofd, to, "renameat2", 0) == FAIL)
        FAIL_WITH(-1);
    return real_renameat2(fromfd, from, tofd, to, flags);
}

int link(const char* from, const char* to)
{
    RESOLVE(link);
    // A link adds a name, so it allocates and fails in sticky mode.
    if (two_path_point(AT_FDCWD, from, AT_FDCWD, to, "link", 1) == FAIL)
        FAIL_WITH(-1);
    return real_link(from, to);
}

int linkat(int fromfd, const char* from, int tofd, const char* to, int flags)
{
    RESOLVE(linkat);
    /* linkat(fd, "", dir, name, AT_EMPTY_PATH) names an open (possibly unnamed) file. */
    char fromBuffer[PATH_MAX];
    const char* fromPath = from;
    int fromBase = fromfd;
    // With an empty name, the descriptor's own path from /proc decides whether the call counts.
    // The real call still gets the original arguments.
    if (from[0] == '\0' && fd_path(fromfd, fromBuffer, sizeof fromBuffer)) {
        fromPath = fromBuffer;
        fromBase = AT_FDCWD;
    }
    if (two_path_point(fromBase, fromPath, tofd, to, "linkat", 1) == FAIL)
        FAIL_WITH(-1);
    return real_linkat(fromfd, from, tofd, to, flags);
}

int symlink(const char* target, const char* path)
{
    RESOLVE(symlink);
    // Only the new link's path is checked; the target text is stored as given and never resolved
    // here.
    if (one_path_point(AT_FDCWD, path, "symlink", 1) == FAIL)
        FAIL_WITH(-1);
    return real_symlink(target, path);
}

int symlinkat(const char* target, int dirfd, const char* path)
{
    RESOLVE(symlinkat);
    if (one_path_point(dirfd, path, "symlinkat", 1) == FAIL)
        FAIL_WITH(-1);
    return real_symlinkat(target, dirfd, path);
}

int unlink(const char* path)
{
    RESOLVE(unlink);
    if (one_path_point(AT_FDCWD, path, "unlink", 0) == FAIL)
        FAIL_WITH(-1);
    return real_unlink(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    RESOLVE(unlinkat);
    // Directory removals through unlinkat are logged under a separate name.
    if (one_path_point(dirfd, path, (flags & AT_REMOVEDIR) ? "unlinkat-dir" : "unlinkat", 0) == FAIL)
        FAIL_WITH(-1);
    return real_unlinkat(dirfd, path, flags);
}

int remove(const char* path)
{
    RESOLVE(remove);
    if (one_path_point(AT_FDCWD, path, "remove", 0) == FAIL)
        FAIL_WITH(-1);
    return real_remove(path);
}

int rmdir(const char* path)
{
    RESOLVE(rmdir);
    if (one_path_point(AT_FDCWD, path, "rmdir", 0) == FAIL)
        FAIL_WITH(-1);
    return real_rmdir(path);
}

int mkdir(const char* path, mode_t mode)
{
    RESOLVE(mkdir);
    // Creating a directory allocates, so sticky mode makes it fail.
    if (one_path_point(AT_FDCWD, path, "mkdir", 1) == FAIL)
        FAIL_WITH(-1);
    return real_mkdir(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode)
{
    RESOLVE(mkdirat);
    if (one_path_point(dirfd, path, "mkdirat", 1) == FAIL)
        FAIL_WITH(-1);
    return real_mkdirat(dirfd, path, mode);
}
