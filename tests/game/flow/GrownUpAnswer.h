#pragma once

// What a grown-up does with the scene's grown-up check: read the numbers in words and tap
// their keys, through the real pointer path.

#include "engine/render/Text.h"
#include "game/flow/GrownUpCheck.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace lg::test {

// The three numbers the open check asks for, read from its question's words.
inline std::array<int, GrownUpCheck::kDigits> askedNumbers(const GameFixture& fx) {
    static const std::vector<std::string> words{"zero", "one", "two",   "three", "four",
                                                "five", "six", "seven", "eight", "nine"};
    static const std::string start = "Tap the numbers: ";
    const std::string question = fx.node("grownUpQuestion").get<Text>()->text();
    if (question.rfind(start, 0) != 0) throw std::runtime_error("unexpected question: " + question);
    std::array<int, GrownUpCheck::kDigits> digits{};
    std::size_t at = start.size();
    for (int& d : digits) {
        const std::size_t end = std::min(question.find(", ", at), question.size());
        const std::string word = question.substr(at, end - at);
        const auto found = std::find(words.begin(), words.end(), word);
        if (found == words.end())
            throw std::runtime_error("not a number word: \"" + word + "\" in " + question);
        d = static_cast<int>(found - words.begin());
        at = end + 2;
    }
    return digits;
}

inline void tapGrownUpKey(GameFixture& fx, int digit) {
    fx.tap("grownUpKey" + std::to_string(digit));
}

inline void passGrownUpCheck(GameFixture& fx) {
    for (int d : askedNumbers(fx))
        tapGrownUpKey(fx, d);
}

} // namespace lg::test
