#pragma once
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "scratch_dir.h"

namespace vantor::bench {

// A program run to its end, seen from outside: how long it ran (fork to exit), its peak memory,
// how it ended and what it wrote to standard output.
struct ChildRun {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;   // as waitpid gives it
    std::string out;   // standard output
    std::string name;  // the program, for messages
    std::string lastErrorLine;

    bool exitedZero() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    // Why it did not end well (its exit status or signal and the last line of its stderr), or "".
    std::string failure() const {
        if (exitedZero()) return "";
        std::string how = WIFEXITED(status) ? "exited " + std::to_string(WEXITSTATUS(status))
                                            : "died of signal " + std::to_string(WTERMSIG(status));
        return name + " " + how + (lastErrorLine.empty() ? "" : ": " + lastErrorLine);
    }
};

// Runs `argv` to its end with `env` set first, its standard output captured and its standard
// error kept in `scratch` for the report; HOME and the XDG folders point into `scratch`, so
// nothing it stores lands outside this run's own folder.
inline ChildRun runChild(const std::vector<std::string>& argv, const ScratchDir& scratch,
                         const std::vector<std::pair<std::string, std::string>>& env = {}) {
    ChildRun run;
    run.name = argv.at(0);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return run;
    const std::string home = scratch.path().string(), err = scratch.file("child.err").string();
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(errFd, 2);
        ::close(pipeFds[0]);
        for (const char* var : {"HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) ::setenv(var, home.c_str(), 1);
        for (auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return run;
    }
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) run.out.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    rusage usage{};
    ::wait4(pid, &run.status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxRssKb = usage.ru_maxrss;
    std::ifstream in(err);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) run.lastErrorLine = line;
    return run;
}

// Our main scene headless through its first frame and out again (`--until 0`), with no trace:
// start-up, first frame and teardown. `seeLoad` runs it once more with its trace in a file and
// says what is wrong unless the trace shows the main scene loaded and the first frame's work, and
// unless the untraced run used about the memory that takes (a run that skipped the load would be
// small).
class MainSceneStart {
public:
    explicit MainSceneStart(const ScratchDir& scratch) : scratch_(scratch) {}

    ChildRun run(bool traced = false) const {
        std::vector<std::string> argv{VANTOR_SIM_PATH, "--headless", "--scene", "Main", "--until", "0", "--settings",
                                      scratch_.file("settings.json").string(), "--trace",
                                      traced ? scratch_.file("main.trace").string() : "none"};
        return runChild(argv, scratch_);
    }

    // "" when an untraced run `timed` did the main scene's work, else why not.
    std::string checkLoaded(const ChildRun& timed) {
        if (std::string why = timed.failure(); !why.empty()) return why;
        if (!tracedRssKb_) {
            ChildRun traced = run(true);
            if (std::string why = traced.failure(); !why.empty()) return why;
            std::ifstream in(scratch_.file("main.trace"));
            std::string trace((std::istreambuf_iterator<char>(in)), {});
            if (trace.rfind("0.000 scene.load Main\n", 0) != 0) return "the trace does not begin with the main scene's load: " + trace.substr(0, 80);
            if (trace.find("0.000 transform.scale Canvas/Stage/Device") == std::string::npos)
                return "the trace shows no first frame of the main scene";
            tracedRssKb_ = traced.maxRssKb;
        }
        if (timed.maxRssKb < tracedRssKb_ * 3 / 4)
            return "a run without its trace took " + std::to_string(timed.maxRssKb / 1024) + " MB where the main scene takes " +
                   std::to_string(tracedRssKb_ / 1024) + " MB: it did not load it";
        return "";
    }

private:
    const ScratchDir& scratch_;
    long tracedRssKb_ = 0;
};

}  // namespace vantor::bench
