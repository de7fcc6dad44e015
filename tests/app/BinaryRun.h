/*
 * Starts a program with posix_spawn, sends its stdout and stderr into one pipe and reads that to
 * the end before collecting the exit status. The call blocks until the child has closed its output
 * and ended, with no time limit, so a run must be able to finish by itself. A failed start is
 * reported as a test failure and comes back as exit code -1 with empty output.
 */
#pragma once

// Runs the game's binary as a child process (no shell) and collects what it prints, for the
// end-to-end tests.

#include <algorithm>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace lg::test {

struct BinaryRun {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string output; // stdout and stderr, interleaved as written

    // Newlines are dropped, and one at the very end adds no empty line; empty output gives no
    // lines.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    bool prints(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// The environment of this process with `overrides` ("NAME=value") put in.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The name keeps its '=', so an override of "HOMEPAGE=" does not also remove "HOME=".
        const std::string name = variable.substr(0, variable.find('=') + 1);
        const bool overridden = std::any_of(overrides.begin(), overrides.end(),
                                            [&](const std::string& o) { return o.starts_with(name); });
        if (!overridden) env.push_back(variable);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

inline BinaryRun runBinary(const std::string& binary, const std::vector<std::string>& args,
                           const std::vector<std::string>& envOverrides = {}) {
    BinaryRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe for " << binary;
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> words{binary};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into the strings of `words`, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environmentWith(envOverrides);
    std::vector<char*> envp;
    for (std::string& variable : env)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or read() would never report the end
    // of the output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        ADD_FAILURE() << "cannot start " << binary;
        return run;
    }
    char buffer[4096];
    // Reading comes before waitpid because a child that fills the pipe blocks until someone
    // empties it.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal keeps the -1.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

} // namespace lg::test
