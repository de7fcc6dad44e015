#pragma once

#include <string>
#include <vector>

namespace lg::tools {

// Runs a program with these arguments (no shell, so no word is ever interpreted) and waits
// for it. False with `error` naming the program when it cannot start or does not exit with 0.
bool runProgram(const std::vector<std::string>& argv, std::string& error);

} // namespace lg::tools
