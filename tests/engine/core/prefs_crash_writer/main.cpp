// Counts up the key "counter" of the preference store given on the command line, one set at
// a time, and reports each value on stdout once its set has returned. It never stops by
// itself: the crash test of the store kills it at random moments.
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "platform/headless/FilePrefs.h"

#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE\n", argv[0]);
        return 2;
    }
    lg::Log log;
    bool failed = false;
    log.addSink([&failed](const lg::LogLine& line) {
        std::fprintf(stderr, "%s\n", line.text.c_str());
        failed = true;
    });
    lg::Prefs prefs(lg::platform::filePrefs(argv[1]), log);
    for (int counter = prefs.getInt("counter") + 1; !failed; ++counter) {
        prefs.setInt("counter", counter);
        const std::string report = std::to_string(counter) + "\n";
        // One short write to a pipe is atomic, so the reader never sees half a number.
        if (::write(STDOUT_FILENO, report.data(), report.size()) != static_cast<ssize_t>(report.size()))
            return 1;
    }
    return 1;
}
