/*
 * Runs child processes up to a limit, starting the next ones as others end. A map from process id
 * to command index puts each result in the place of its command, whatever order the children
 * finish in.
 */
#include "process_pool.h"

#include <spawn.h>
#include <sys/wait.h>

#include <map>

extern char** environ;

namespace assetgen {

namespace {

pid_t start(const std::vector<std::string>& command) {
    // posix_spawnp takes pointers to writable text, so the command is copied; argv points into
    // args, which must stay unchanged until the call.
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (args.empty() || posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

}  // namespace

std::vector<bool> runAll(const std::vector<std::vector<std::string>>& commands, int parallel) {
    std::vector<bool> ok(commands.size(), false);
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && static_cast<int>(running.size()) < parallel) {
            std::size_t i = next++;
            if (pid_t pid = start(commands[i]); pid > 0) running[pid] = i;
        }
        // No child runs because the starts failed, so there is nothing to wait for. next has moved
        // on, which needs parallel to be at least 1.
        if (running.empty()) continue;
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) break;
        auto it = running.find(pid);
        // waitpid(-1) collects any child of this process, so one not started here is passed over.
        if (it == running.end()) continue;
        ok[it->second] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        running.erase(it);
    }
    return ok;
}

}  // namespace assetgen
