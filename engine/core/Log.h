#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    double time; // game seconds when written
    LogLevel level;
    std::string text;
};

// The game's log: plain, warning and error lines, to stdout (when enabled) and to every
// attached sink. Command-line runs print "<seconds, 3 decimals> <level> <text>", for
// example "12.350 info mixing done".
class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;
    using Clock = std::function<double()>;

    void info(std::string_view text);
    void warning(std::string_view text);
    void error(std::string_view text);
    void write(LogLevel level, std::string_view text);

    // Returns an id for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setPrintToStdout(bool print) { print_ = print; }

    static const char* levelName(LogLevel level);
    static std::string format(const LogLine& line);

  private:
    Clock clock_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSinkId_ = 1;
    bool print_ = false;
};

} // namespace lg
