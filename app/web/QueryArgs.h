#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lg {

// The page's query string as command-line arguments, so the page takes the same options as
// the binary: "?scene=Making&dish=4&autoplay=1" is --scene Making --dish 4 --autoplay.
// A switch is on with 1, true or no value and left out with 0 or false. Values are
// percent-decoded ('+' is a space). Pure: CommandLine then checks the arguments as usual.
struct QueryArgs {
    std::vector<std::string> args;
    std::string error; // empty when the query was good
    bool ok() const { return error.empty(); }

    static QueryArgs parse(std::string_view query);
};

} // namespace lg
