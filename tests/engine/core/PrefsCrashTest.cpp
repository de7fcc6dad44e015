// Kills a process that keeps writing a preference store, many times at random moments, and
// checks that the store always opens whole, holding the last value the writer reported or
// the one it was writing then.
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/PrefsText.h"
#include "platform/headless/FilePrefs.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lg {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 200;

// The writer, its stdout read through a pipe.
class Writer {
  public:
    explicit Writer(const std::string& store) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
        // posix_spawn forks and execs without copying the (sanitizer-sized) address space.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::string program = LG_PREFS_CRASH_WRITER;
        std::string argument = store;
        char* argv[] = {program.data(), argument.data(), nullptr};
        const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
        if (failed != 0) throw std::runtime_error("cannot start " + program);
    }
    ~Writer() {
        if (pid_ > 0) kill();
        ::close(out_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Waits for the first reported value: the writer is then busy in its loop.
    bool waitUntilWriting() {
        char c;
        while (true) {
            const ssize_t got = ::read(out_, &c, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            reported_ += c;
            if (c == '\n') return true;
        }
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // The last value the writer reported before it died (call after kill()).
    int lastReported() {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(out_, buffer, sizeof buffer)) > 0)
            reported_.append(buffer, static_cast<std::size_t>(got));
        const std::size_t end = reported_.find_last_of('\n');
        const std::size_t start = reported_.find_last_of('\n', end - 1);
        return std::stoi(reported_.substr(start == std::string::npos ? 0 : start + 1));
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string reported_;
};

std::string makeFolder() {
    std::string pattern = (fs::temp_directory_path() / "lg-prefs-crash-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
    return pattern;
}

// Padding keys make each write a few kilobytes long, so kills land inside writes too.
std::map<std::string, int> startingStore() {
    std::map<std::string, int> values;
    for (int i = 0; i < 300; ++i)
        values["padding " + std::to_string(i)] = i * 7919;
    values["counter"] = 0;
    return values;
}

TEST(PrefsCrash, AKilledWriterLeavesTheOldOrTheNewStoreNeverABrokenOne) {
    const std::string folder = makeFolder();
    const std::string store = folder + "/prefs.txt";
    std::map<std::string, int> expected = startingStore();
    std::ofstream(store, std::ios::binary) << PrefsText::encode(expected);

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pauseMicros(0, 3000);
    int previous = 0;
    for (int round = 0; round < kRounds; ++round) {
        int last = 0;
        {
            Writer writer(store);
            ASSERT_TRUE(writer.waitUntilWriting()) << "the writer did not start (round " << round << ")";
            std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
            writer.kill();
            last = writer.lastReported();
        }
        ASSERT_GT(last, previous) << "round " << round;

        Log log;
        std::vector<std::string> lines;
        log.addSink([&lines](const LogLine& line) { lines.push_back(line.text); });
        Prefs prefs(platform::filePrefs(store), log);
        ASSERT_TRUE(lines.empty()) << "round " << round << ": " << lines.front();
        const int counter = prefs.getInt("counter");
        ASSERT_TRUE(counter == last || counter == last + 1)
            << "round " << round << ": the store holds " << counter << ", the writer reported " << last;
        expected["counter"] = counter;
        ASSERT_EQ(prefs.all(), expected) << "round " << round;
        previous = counter;
    }
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos);
    fs::remove_all(folder);
}

} // namespace
} // namespace lg
