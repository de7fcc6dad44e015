/*
 * Sorts command line words into option pairs and plain words, keeping the dashes as part of an
 * option's name.
 */
#include "tools/CommandArgs.h"

namespace lg::tools {

CommandArgs::CommandArgs(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) != 0) {
            words_.push_back(word);
        } else if (i + 1 < argc) {
            // The next word is the value even if it starts with dashes itself.
            options_.emplace_back(word, argv[++i]);
        } else {
            ok_ = false;
        }
    }
}

std::string CommandArgs::value(const std::string& name) const {
    // The first of repeated options wins.
    for (const auto& [key, value] : options_)
        if (key == name) return value;
    return {};
}

bool CommandArgs::has(const std::string& name) const {
    for (const auto& option : options_)
        if (option.first == name) return true;
    return false;
}

} // namespace lg::tools
