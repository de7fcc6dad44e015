#pragma once

#include <string>
#include <vector>

namespace lg::tools {

// The "--name value" options and the plain words of a tool's command line.
class CommandArgs {
  public:
    CommandArgs(int argc, char** argv);

    // The value after `name`, or "" when the option is absent.
    std::string value(const std::string& name) const;
    bool has(const std::string& name) const;
    const std::vector<std::string>& words() const { return words_; }
    // False when an option had no value.
    bool ok() const { return ok_; }

  private:
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<std::string> words_;
    bool ok_ = true;
};

} // namespace lg::tools
