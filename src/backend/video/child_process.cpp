/*
 * Starts a program with its standard streams tied to pipes or files, moves bytes through those
 * pipes and collects the exit status. A successful start() leaves the process id and our pipe ends
 * in the object, and the read and write methods work on these. Whichever of wait() or running()
 * sees the child end reaps it, clears the id and keeps the decoded status for later calls.
 */
#include "backend/video/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/stop_signals.h"

extern char** environ;

namespace vantor {

namespace {

void closeFd(int& fd) {
    // Resetting to -1 makes a second close do nothing, so the closing paths may overlap.
    if (fd >= 0) ::close(fd);
    fd = -1;
}

int decodeStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

}  // namespace

ChildProcess::~ChildProcess() {
    // The pipes close before the wait below, so a child blocked reading its input or writing its
    // output is released rather than waited on forever.
    closeFd(in_);
    closeFd(out_);
    closeFd(err_);
    if (pid_ > 0) {
        int raw = 0;
        // Zero means the child is still running; one that has already ended is reaped by this very
        // call and gets no signal.
        if (::waitpid(pid_, &raw, WNOHANG) == 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, &raw, 0);
        }
    }
}

bool ChildProcess::start(const std::vector<std::string>& argv, const Streams& streams, std::string& why) {
#ifdef __EMSCRIPTEN__
    (void)streams;
    why = argv[0] + ": a browser page starts no programs";
    return false;
#else
    // Index 0 is the read end and 1 the write end; -1 marks a pipe that was not made, which fail()
    // skips.
    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    auto fail = [&](const std::string& what) {
        for (int* p : {inPipe, outPipe, errPipe})
            for (int i = 0; i < 2; ++i)
                if (p[i] >= 0) ::close(p[i]);
        why = what;
        return false;
    };
    // Without O_CLOEXEC the child would inherit our ends too, and by holding the write end of its
    // own input it would never see that input end. The dup2 copies below do not carry the flag, so
    // they survive the exec.
    if ((streams.writeStdin && ::pipe2(inPipe, O_CLOEXEC) != 0) || (streams.readStdout && ::pipe2(outPipe, O_CLOEXEC) != 0) ||
        (streams.readStderr && ::pipe2(errPipe, O_CLOEXEC) != 0))
        return fail(std::string("cannot make a pipe: ") + std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (streams.writeStdin) posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    else posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (streams.readStdout) posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    else if (streams.quietStdout) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (streams.readStderr) posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    else if (streams.stderrTo)
        posix_spawn_file_actions_addopen(&actions, 2, streams.stderrTo->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // posix_spawnp returns the error number itself, hence rc rather than errno in the message.
    int rc = ::posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        pid_ = -1;
        return fail(rc == ENOENT ? argv[0] + " is not installed" : argv[0] + ": " + std::strerror(rc));
    }
    // The child's ends are closed here: while we held the write end of its output, our reads would
    // never reach end of file.
    if (streams.writeStdin) ::close(inPipe[0]), in_ = inPipe[1];
    if (streams.readStdout) ::close(outPipe[1]), out_ = outPipe[0];
    if (streams.readStderr) ::close(errPipe[1]), err_ = errPipe[0];
    return true;
#endif
}

bool ChildProcess::writeAll(const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0 && in_ >= 0) {
        // A pipe may accept only part: if 4096 of 10000 bytes go through, the loop carries on with
        // the remaining 5904.
        ssize_t n = ::write(in_, p, size);
        if (n < 0 && errno == EINTR && !StopSignals::requested()) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return size == 0;
}

void ChildProcess::closeStdin() { closeFd(in_); }

void ChildProcess::setNonBlocking(bool fromStderr) {
    int fd = fromStderr ? err_ : out_;
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

std::string ChildProcess::readAvailable(bool fromStderr) {
    int& fd = fromStderr ? err_ : out_;
    std::string text;
    char buffer[4096];
    while (fd >= 0) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR) continue;
        else {
            // Zero is end of file, so the descriptor closes and later calls return an empty
            // string. An error such as an empty non-blocking pipe leaves it open for the next
            // call.
            if (n == 0) closeFd(fd);
            break;
        }
    }
    return text;
}

// Reaches the end of the output only while the pipe is blocking; after setNonBlocking(false) it
// returns what is there now.
std::string ChildProcess::readAllStdout() { return readAvailable(false); }

int ChildProcess::wait() {
    if (pid_ <= 0) return status_;
    // A child that reads its input to the end would not exit while this stayed open.
    closeFd(in_);
    int raw = 0;
    bool ended = false;
    while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR)
        // A stop asked for ends the child too, rather than waiting for it to finish its work.
        if (StopSignals::requested() && !ended) ended = ::kill(pid_, SIGTERM) == 0;
    // Once reaped, the id may be reused by the system, so it is dropped before anything could
    // signal or wait on it again.
    pid_ = -1;
    return status_ = decodeStatus(raw);
}

bool ChildProcess::running(int& status) {
    if (pid_ > 0) {
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) == 0) return true;
        pid_ = -1;
        status_ = decodeStatus(raw);
    }
    status = status_;
    return false;
}

}  // namespace vantor
