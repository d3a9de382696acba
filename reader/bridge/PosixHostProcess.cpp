/*
 * Runs the host as a child process joined by two pipes. startPosixHost() makes the pipes, spawns
 * the command and hands the process id and the parent's pipe ends to a HostProcess, which owns
 * them from then on. write() and readSome() wait in poll() under the caller's deadline, and the
 * destructor closes, kills and reaps.
 */
#include "reader/bridge/PosixHostProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "reader/wire/HostMessages.h"

extern char **environ;

namespace rr3036::bridge {

namespace {

// A write to a host that has gone must not raise SIGPIPE in the caller's process.
ssize_t writeWithoutSigpipe(int fd, const uint8_t *data, size_t size) {
    sigset_t pipeSignal;
    sigset_t previous;
    sigset_t pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigpending(&pending);
    // A SIGPIPE that was pending before belongs to someone else and must not be swallowed below.
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const ssize_t written = write(fd, data, size);
    const int writeError = errno;
    if (written < 0 && writeError == EPIPE && !alreadyPending) {
        const timespec zero{};
        // The failed write left its own SIGPIPE pending; it is taken here, without waiting,
        // because restoring the mask would deliver it.
        sigtimedwait(&pipeSignal, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    // The calls since the write may have changed errno, and write() above this layer decides by it
    // whether to try again.
    errno = writeError;
    return written;
}

}  // namespace

// The process descriptor becomes readable when the host exits. Where the kernel has no such call
// it is -1, and readSome() watches the pipe alone.
HostProcess::HostProcess(pid_t pid, int toHost, int fromHost)
    : pid_(pid),
      toHost_(toHost),
      fromHost_(fromHost),
      exited_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) {}

HostProcess::~HostProcess() {
    close(toHost_);
    close(fromHost_);
    kill(pid_, SIGKILL);
    // Must follow the kill, or it could wait for ever on a live host. Until this reaps the child
    // its id is not reused, so the kill cannot hit another process.
    waitpid(pid_, nullptr, 0);
    if (exited_ >= 0) {
        close(exited_);
    }
}

HostProcess::Io HostProcess::write(std::span<const uint8_t> bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        pollfd entry{.fd = toHost_, .events = POLLOUT, .revents = 0};
        const int ready = poll(&entry, 1, static_cast<int>(timeLeftUntil(deadline).count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return Io::TimedOut;
        }
        // poll() also wakes when the host has closed its end; the write then fails and gives
        // Closed.
        const ssize_t written = writeWithoutSigpipe(toHost_, bytes.data(), bytes.size());
        if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        if (written <= 0) {
            return Io::Closed;
        }
        // A pipe may take only part of the bytes; the rest waits for the next round under the same
        // deadline.
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return Io::Ok;
}

HostProcess::Io HostProcess::readSome(std::span<uint8_t> buffer, size_t &received,
                                      Clock::time_point deadline) {
    received = 0;
    while (true) {
        pollfd entries[2] = {{.fd = fromHost_, .events = POLLIN, .revents = 0},
                             {.fd = exited_, .events = POLLIN, .revents = 0}};
        const int ready =
            poll(entries, exited_ >= 0 ? 2 : 1, static_cast<int>(timeLeftUntil(deadline).count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return ready == 0 ? Io::TimedOut : Io::Closed;
        }
        // The pipe is looked at before the exit, so the last output of a host that has just died
        // is still read.
        if (entries[0].revents != 0) {
            const ssize_t got = read(fromHost_, buffer.data(), buffer.size());
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
                continue;
            }
            if (got <= 0) {
                return Io::Closed;
            }
            received = static_cast<size_t>(got);
            return Io::Ok;
        }
        return Io::Closed;  // exited, nothing left to read
    }
}

std::unique_ptr<HostProcess> startPosixHost(const std::vector<std::string> &command) {
    int toHost[2];
    int fromHost[2];
    // Close-on-exec keeps the parent's ends out of the host; the copies made by dup2 for its input
    // and output do not carry the flag.
    if (pipe2(toHost, O_CLOEXEC) != 0) {
        return nullptr;
    }
    if (pipe2(fromHost, O_CLOEXEC) != 0) {
        close(toHost[0]);
        close(toHost[1]);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toHost[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromHost[1], STDOUT_FILENO);
    std::vector<char *> arguments;
    for (const std::string &argument : command) {
        arguments.push_back(const_cast<char *>(argument.c_str()));
    }
    // The list must end in null. The command needs at least one element, the program, which is
    // looked up on PATH.
    arguments.push_back(nullptr);
    pid_t pid = -1;
    const int failure =
        posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The host has its own copies. If the parent kept the write end of fromHost, the pipe would
    // never report its end.
    close(toHost[0]);
    close(fromHost[1]);
    if (failure != 0) {
        std::fprintf(stderr, "%s%s: %s\n", kHostNotStarted, arguments[0], std::strerror(failure));
        close(toHost[1]);
        close(fromHost[0]);
        return nullptr;
    }
    // Only the parent's ends stop blocking, so a full pipe cannot hold a write past its deadline;
    // the host still sees ordinary blocking input and output.
    fcntl(toHost[1], F_SETFL, O_NONBLOCK);
    fcntl(fromHost[0], F_SETFL, O_NONBLOCK);
    return std::make_unique<HostProcess>(pid, toHost[1], fromHost[0]);
}

}  // namespace rr3036::bridge
