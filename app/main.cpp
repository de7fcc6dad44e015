/*
 * Turns the process arguments into options and hands them to the app, whose result becomes the
 * exit code. A refused command line or a request for help ends the program before an App is built.
 */
#include "app/App.h"
#include "app/CommandLine.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kExitUsage = 2;

} // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "littlegrill";
    // With argc 0 there is no program name to skip, so the range stays empty.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const lg::CommandLine::Result parsed = lg::CommandLine::parse(args);
    if (!parsed.ok()) {
        std::cerr << program << ": " << parsed.error << "\n(" << program << " --help lists the options)\n";
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::cout << lg::CommandLine::usage(program);
        return 0;
    }
    lg::App app(parsed.options);
    return app.run();
}
