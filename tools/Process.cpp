/*
 * Starts a child process with this process's environment and blocks until it ends, turning a
 * failed start, a failed wait, a non-zero exit or a signal into an error text.
 */
#include "tools/Process.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace lg::tools {

bool runProgram(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "no program to run";
        return false;
    }
    std::vector<char*> args;
    for (const std::string& word : argv)
        args.push_back(const_cast<char*>(word.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer; the others borrow argv's
    // strings.
    args.push_back(nullptr);
    pid_t child = 0;
    int started = posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ);
    // The error number is the return value, not errno.
    if (started != 0) {
        error = argv[0] + ": cannot start (" + std::strerror(started) + ")";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait, so EINTR waits again.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error = argv[0] + ": lost track of the process (" + std::strerror(errno) + ")";
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = argv[0] + (WIFEXITED(status) ? " failed with exit code " + std::to_string(WEXITSTATUS(status))
                                         : std::string(" was stopped by a signal"));
    return false;
}

} // namespace lg::tools
