#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// A program run beside ours, started without a shell (so no word of its command line is ever
// interpreted), with the pipes and files it is asked for. The destructor ends and reaps a child
// that is still running.
class ChildProcess {
public:
    struct Streams {
        bool writeStdin = false;                        // we write its standard input through a pipe
        bool readStdout = false;                        // we read its standard output through a pipe
        bool readStderr = false;                        // ... and its standard error
        std::optional<std::filesystem::path> stderrTo;  // or its standard error goes to this file
        bool quietStdout = false;                       // its standard output goes nowhere
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0], looked up on PATH when it holds no '/'. False with the reason when it
    // cannot be started (a missing program says so).
    bool start(const std::vector<std::string>& argv, const Streams& streams, std::string& why);
    bool writeAll(const void* data, std::size_t size);
    void closeStdin();
    // Reads whatever the pipe holds now without waiting (pipes are non-blocking when asked).
    std::string readAvailable(bool fromStderr);
    // Everything the child writes to standard output, until it closes it.
    std::string readAllStdout();
    // Waits for the child; its exit status, or -1 when it was killed by a signal.
    int wait();
    // True while the child runs; once it ended, `status` holds what wait() would return.
    bool running(int& status);
    void setNonBlocking(bool fromStderr);
    // Lets the child run on after this object is gone (it is neither ended nor waited for).
    void detach() { pid_ = -1; }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    int status_ = -1;
};

}  // namespace vantor
