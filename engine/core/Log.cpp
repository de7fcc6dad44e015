/*
 * Stamps each message with the clock's time, prints it when printing is on, then hands the same
 * line to the sinks in the order they were added. The info, warning and error calls all end in
 * write, so formatting and delivery happen in one place.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace lg {

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
    // With no clock set, the time is 0.
    LogLine line{clock_ ? clock_() : 0.0, level, std::string(text)};
    if (print_) {
        std::string formatted = format(line);
        std::fwrite(formatted.data(), 1, formatted.size(), stdout);
        std::fputc('\n', stdout);
        // Tools read the log of a running game line by line.
        std::fflush(stdout);
    }
    // A sink may add or remove sinks while it runs.
    auto sinks = sinks_;
    // Walking the copy keeps the loop valid: a sink added meanwhile starts with the next line, and
    // one removed meanwhile can still get this one.
    for (const auto& [id, sink] : sinks)
        sink(line);
}

int Log::addSink(Sink sink) {
    int id = nextSinkId_++;
    sinks_.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

std::string Log::format(const LogLine& line) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", line.time);
    std::string out = seconds;
    out += ' ';
    out += levelName(line.level);
    out += ' ';
    out += line.text;
    return out;
}

} // namespace lg
