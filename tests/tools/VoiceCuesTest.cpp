/*
 * Checks how a cue list is read from JSON, turned into a speech command line, and how raw speech
 * is cleaned up. Reading goes through a real file in a ScratchFolder, and refusals are compared by
 * their message text. The command and polishing tests build their input in memory and start no
 * speech program.
 */
#include "tools/VoiceCues.h"

#include "tests/tools/ScratchFolder.h"
#include "tools/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace lg::test {
namespace {

// Drops everything up to the first ": ", so the scratch folder's path stays out of the comparison.
// An empty result means the cues were accepted.
std::string problemWith(const std::string& json) {
    ScratchFolder folder;
    try {
        tools::readVoiceCues(folder.write("voices.json", json));
    } catch (const tools::JsonError& error) {
        std::string message = error.what();
        return message.substr(message.find(": ") + 2);
    }
    return "";
}

TEST(VoiceCues, ReadsTheCuesAndHowToSayThem) {
    ScratchFolder folder;
    tools::VoiceCues voices = tools::readVoiceCues(folder.write(
        "voices.json",
        R"({"voice": "en-us+f3", "pitch": 60, "cues": {"voice_great": "Great!", "voice_wow": "Wow"}})"));
    EXPECT_EQ(voices.voice, "en-us+f3");
    EXPECT_EQ(voices.pitch, 60);
    // The JSON gives no speed, so this is the default.
    EXPECT_EQ(voices.speed, 150);
    ASSERT_EQ(voices.cues.size(), 2u);
    EXPECT_EQ(voices.cues[0].name, "voice_great");
    EXPECT_EQ(voices.cues[0].text, "Great!");
}

TEST(VoiceCues, TheWordsTravelInAFileNeverOnTheCommandLine) {
    tools::VoiceCues voices;
    voices.cues = {{"voice_odd", "--help -w /etc/passwd"}};
    std::vector<std::string> command =
        voices.command("espeak-ng", "/work/voice_odd.txt", "/work/voice_odd.wav");
    // Voice, pitch and speed are the defaults here, as only the cues were filled in.
    EXPECT_EQ(command, (std::vector<std::string>{"espeak-ng", "-v", "en-us+f4", "-p", "70", "-s", "150", "-w",
                                                 "/work/voice_odd.wav", "-f", "/work/voice_odd.txt"}));
    // This text starts with dashes, so as an argument it could be taken for options; the command
    // may only name the file that holds it.
    EXPECT_EQ(std::find(command.begin(), command.end(), voices.cues[0].text), command.end());
}

TEST(VoiceCues, RefusesVoiceNamesAndTextsThatCouldBeMisread) {
    EXPECT_EQ(problemWith(R"({"voice": "en us; rm", "cues": {"a": "Hi"}})"),
              "/voice: a voice name has only letters, digits, '-', '+' and '_'");
    EXPECT_EQ(problemWith(R"({"cues": {"a": "line\nbreak"}})"),
              "/cues/a: expected the words to say, up to 200 printable characters");
    EXPECT_EQ(problemWith(R"({"cues": {"a": 3}})"),
              "/cues/a: expected the words to say, up to 200 printable characters");
    EXPECT_EQ(problemWith(R"({"cues": {}})"), "/cues: lists no cue");
    EXPECT_EQ(problemWith(R"({"pitch": 120, "cues": {"a": "Hi"}})"), "/pitch: must be from 0 to 99");
}

TEST(VoiceCues, PolishingTrimsTheSilenceAndSetsTheLevel) {
    std::vector<float> raw(22050, 0.0f);
    // The tone is 7000 samples long; the bounds below leave the trimming 200 samples of play
    // either way.
    for (std::size_t i = 5000; i < 12000; ++i)
        raw[i] = 0.2f * std::sin(static_cast<float>(i) * 0.07f);
    tools::SoundBuffer voice = tools::polishVoice(tools::SoundBuffer(raw, 22050), 0.9);
    EXPECT_EQ(voice.sampleRate(), 22050);
    EXPECT_LT(voice.size(), 7200u) << "the quiet lead-in and tail are gone";
    EXPECT_GT(voice.size(), 6800u) << "the speech itself stays";
    EXPECT_NEAR(voice.peak(), 0.9, 1e-5);
    // Starting and ending on exact zero avoids a click when the cue plays.
    EXPECT_EQ(voice[0], 0.0f);
    EXPECT_EQ(voice[voice.size() - 1], 0.0f);
}

} // namespace
} // namespace lg::test
