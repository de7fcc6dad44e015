/*
 * Checks how a tune written in JSON is read into timed notes and rendered as a seamless loop. The
 * helpers wrap a test's tracks in a complete song with two fixed instruments, so each test shows
 * only the part it is about. The tests go from the frequency of a note name, through the beats on
 * which notes and pattern steps land and the messages for faulty bars, to the rendered samples.
 * Those last ones look mostly at the start and end of the loop, where sound must carry on from one
 * round into the next.
 */
#include "tools/Tune.h"

#include "tests/tools/ScratchFolder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace lg::test {
namespace {

// A fragment without outer braces, to be pasted in by tuneJson(). The bell gives no frequency or
// length, as the notes supply those, while the tap is a short noise with a length of its own.
const char* kInstruments = R"("instruments": {
    "bell": {"layers": [{"decay": 0.2, "release": 0.05}]},
    "tap": {"layers": [{"wave": "noise", "seconds": 0.05, "decay": 0.01}]}})";

// At 120 beats a minute a beat lasts 0.5 s, so a bar of 4 beats is 2 s and the usual two bars are
// 4 s. The times in the tests below follow from this.
std::string tuneJson(const std::string& tracks, int bars = 2) {
    return R"({"tempo": 120, "bars": )" + std::to_string(bars) + ", " + kInstruments + R"(, "tracks": [)" +
           tracks + "]}";
}

// The tune takes its name from the file, so the file name matters to the test that expects "song".
tools::Tune readTune(const std::string& json, const ScratchFolder& folder) {
    return tools::readTune(folder.write("song.json", json));
}

std::string problemWith(const std::string& json) {
    ScratchFolder folder;
    try {
        readTune(json, folder);
    } catch (const tools::JsonError& error) {
        std::string message = error.what();
        // Cuts off the file's path, which changes with every scratch folder, up to the first ": ".
        // The rest of the message is compared exactly.
        return message.substr(message.find(": ") + 2);
    }
    return "";
}

struct NoteCase {
    const char* name;
    double hz;
};

class NoteFrequency : public testing::TestWithParam<NoteCase> {};

TEST_P(NoteFrequency, FollowsEqualTemperamentFromA440) {
    double hz = 0;
    ASSERT_TRUE(tools::noteFrequency(GetParam().name, hz));
    EXPECT_NEAR(hz, GetParam().hz, 0.01);
}

// Each semitone is a factor of 2^(1/12): C4 lies nine below A4, so 440 * 2^(-9/12) is 261.63. The
// octave number belongs to the letter before the flat is applied, which makes Cb4 the note just
// under C4, not one under C5.
INSTANTIATE_TEST_SUITE_P(Notes, NoteFrequency,
                         testing::Values(NoteCase{"A4", 440}, NoteCase{"C4", 261.63}, NoteCase{"C#5", 554.37},
                                         NoteCase{"Bb3", 233.08}, NoteCase{"E2", 82.41},
                                         NoteCase{"C8", 4186.01}, NoteCase{"Cb4", 246.94}));

TEST(NoteFrequency, RefusesWhatIsNotANote) {
    // In turn: nothing, an unknown letter, no octave (twice), two digits, a small letter, an
    // octave too high, and two accidentals.
    for (const char* name : {"", "H4", "A", "A#", "A44", "a4", "A9", "A#b4"}) {
        double hz = 0;
        EXPECT_FALSE(tools::noteFrequency(name, hz)) << name;
    }
}

TEST(Tune, NotesAndPatternsLandOnTheirBeats) {
    ScratchFolder folder;
    // The first bar has a note at beat 0, a chord at 1 and a rest at 3; the second bar starts at
    // beat 4. A pattern has 16 steps to a bar, four to a beat, so the "o" at step 4 falls on beat
    // 1, and the repeated bar gives hits at 0, 1, 4 and 5.
    tools::Tune tune = readTune(tuneJson(R"({"instrument": "bell", "notes": ["C4:1 E4+G4:2 r:1", "A4:4"]},
        {"instrument": "tap", "pattern": "x...o...........", "gain": 0.5})"),
                                folder);
    EXPECT_EQ(tune.name, "song");
    EXPECT_DOUBLE_EQ(tune.seconds(), 4.0) << "2 bars of 4 beats at 120 a minute";
    ASSERT_EQ(tune.tracks.size(), 2u);
    const std::vector<tools::NoteEvent>& notes = tune.tracks[0].events;
    ASSERT_EQ(notes.size(), 3u) << "rests make no sound";
    EXPECT_DOUBLE_EQ(notes[1].beat, 1);
    EXPECT_DOUBLE_EQ(notes[1].beats, 2);
    EXPECT_EQ(notes[1].hz.size(), 2u) << "a chord";
    EXPECT_DOUBLE_EQ(notes[2].beat, 4) << "the second bar";
    EXPECT_DOUBLE_EQ(tune.instruments.at("bell")[0].freq, 1) << "a pitched layer plays the note itself";

    const std::vector<tools::NoteEvent>& taps = tune.tracks[1].events;
    ASSERT_EQ(taps.size(), 4u) << "one bar of pattern repeats in every bar";
    EXPECT_DOUBLE_EQ(taps[1].beat, 1);
    // The track's gain, also 0.5, is not part of the velocity, or this would be 0.25.
    EXPECT_DOUBLE_EQ(taps[1].velocity, 0.5) << "o is a soft hit";
    EXPECT_DOUBLE_EQ(taps[2].beat, 4);
}

TEST(Tune, SaysWhereAndWhyABarIsWrong) {
    // When the notes are a list, the place ends in the number of the bar, counted from 0; a single
    // string has no such number.
    EXPECT_EQ(problemWith(tuneJson(R"({"instrument": "bell", "notes": ["C4:4", "C4:1 D4:1"]})")),
              "/tracks/0/notes/1: the notes of this bar last 2 beats, not 4");
    // Fewer bars than the tune are allowed if they divide it evenly: one bar would be played twice
    // here, but three don't fit into two.
    EXPECT_EQ(problemWith(tuneJson(R"({"instrument": "bell", "notes": ["C4:4", "C4:4", "C4:4"]})")),
              "/tracks/0/notes: 3 bars do not repeat evenly over the tune's 2 bars");
    EXPECT_EQ(problemWith(tuneJson(R"({"instrument": "bell", "notes": "H4:4"})")),
              "/tracks/0/notes: \"H4\" is not a note name like C4, F#3 or Bb5");
    EXPECT_EQ(problemWith(tuneJson(R"({"instrument": "bell", "notes": "C4"})")),
              "/tracks/0/notes: \"C4\" should be NOTE:BEATS, like E5:0.5 or C4+E4:1 or r:1");
    EXPECT_EQ(problemWith(tuneJson(R"({"instrument": "drum", "pattern": "x"})")),
              "/tracks/0/instrument: no instrument named \"drum\"");
    EXPECT_EQ(problemWith(tuneJson(R"({"instrument": "tap", "pattern": "x.x."})")),
              "/tracks/0/pattern: a bar has 16 steps, this pattern 4");
    EXPECT_EQ(problemWith(tuneJson(R"({"instrument": "tap", "pattern": "x..-............"})")),
              "/tracks/0/pattern: use x (a hit), o (a soft hit) or . (silence)");
    EXPECT_EQ(problemWith(tuneJson(R"({"instrument": "tap"})")),
              "/tracks/0: give either \"notes\" or \"pattern\"");
}

TEST(Tune, RendersExactlyOneLoopWithTheLastNoteRingingIntoTheFirstBeat) {
    ScratchFolder folder;
    // One long note on the very last beat, nothing else: what sounds at the start is its tail.
    tools::Tune tune = readTune(tuneJson(R"({"instrument": "bell", "notes": "r:3 A4:1"})", 1), folder);
    // The note begins at 1.5 s of a 2 s loop and lasts until its end, so only its release can
    // reach the next round.
    tools::SoundBuffer sound = tools::renderTune(tune);
    EXPECT_EQ(sound.size(), sound.sampleAt(2.0));
    EXPECT_NEAR(sound.peak(), tune.peak, 1e-6);
    float start = 0;
    for (std::size_t i = 0; i < sound.sampleAt(0.02); ++i)
        start = std::max(start, std::fabs(sound[i]));
    EXPECT_GT(start, 0.01f) << "the note's release carries over the seam";
    EXPECT_LE(std::fabs(sound[0] - sound[sound.size() - 1]), 0.05f) << "no jump where the loop closes";
    EXPECT_EQ(tools::renderTune(tune).samples(), sound.samples()) << "the same every build";
}

TEST(Tune, TheEchoRunsRoundTheLoop) {
    ScratchFolder folder;
    std::string dry = tuneJson(R"({"instrument": "tap", "pattern": "x..............."})", 1);
    std::string wet = dry;
    // Goes in right after the opening brace of the JSON, so both versions differ in nothing but
    // the echo.
    wet.insert(1, R"("echo": {"beats": 3.5, "feedback": 0.5, "mix": 0.5}, )");
    // Both versions are written to the same file, which works because each is read before the next
    // one replaces it.
    tools::SoundBuffer plain = tools::renderTune(readTune(dry, folder));
    tools::SoundBuffer echoed = tools::renderTune(readTune(wet, folder));
    auto loudness = [](const tools::SoundBuffer& sound, double from, double to) {
        float peak = 0;
        for (std::size_t i = sound.sampleAt(from); i < sound.sampleAt(to); ++i)
            peak = std::max(peak, std::fabs(sound[i]));
        return peak;
    };
    EXPECT_LT(loudness(plain, 1.7, 1.9), 0.001f);
    // 3.5 beats are 1.75 s. The second echo is due at 3.5 s, which is 1.5 s into the next round of
    // the 2 s loop. The windows open 0.01 s early, and the dry tune is checked above to be quiet
    // around the first echo.
    EXPECT_GT(loudness(echoed, 1.74, 1.85), 0.05f) << "the hit at 0 s echoes 1.75 s later";
    EXPECT_GT(loudness(echoed, 1.49, 1.6), 0.02f)
        << "and that echo again, 1.75 s on round the loop, at 1.5 s";
}

} // namespace
} // namespace lg::test
