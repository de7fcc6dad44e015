// The game in a browser page: the query string is the command line, the browser's animation
// frames are the frame loop, the game starts once this tab is the one that plays (and stops
// when another tab takes over), and the end of the game leaves the goodbye picture, a tap on
// which starts again at the main menu.
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/web/QueryArgs.h"
#include "platform/web/TabLock.h"
#include "platform/web/logic/FrameClock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <memory>
#include <string>

namespace {

constexpr int kExitUsage = 2;
// How often the start asks again whether the GPU is through.
constexpr double kGpuWaitMs = 4;
// Between the pieces of the sound's opening, one of which waits for the browser's audio.
constexpr double kSoundPieceGapMs = 10;

EM_JS(char*, pageQuery, (), { return allocateUTF8(location.search); });

// The page shows its goodbye picture; the exit code is kept on the page for whoever watches.
// A tap on the picture starts again, but only after a moment: a child's second tap on "yes"
// is no wish to play again.
EM_JS(void, showGoodbye, (int exitCode), {
    document.body.dataset.exitCode = String(exitCode);
    document.body.classList.add('goodbye');
    var playAgain = function() {
        var again = Module['lgPlayHereAgain'];
        if (again)
            again();
        else
            location.replace(location.pathname);
    };
    var offerIt = function() {
        document.body.dataset.playAgain = '1';
        document.getElementById('goodbye').addEventListener('click', playAgain, {once : true});
    };
    setTimeout(offerIt, 1000);
});

// Once the first frame is drawn: the page drops its loading picture, and the time since
// navigation is kept for the benchmark.
// The page script then fetches the rest of the game in the background, from a task of its own
// (the first frame's is long enough).
EM_JS(void, markFirstFrame, (), {
    document.body.dataset.firstFrame = String(performance.now());
    if (Module['onFirstFrame']) setTimeout(Module['onFirstFrame'], 0);
});

// Under the loading picture the first scene's art goes up in slices sized to the machine: a
// slice that made its task (or frame) long halves the next, a quick one doubles it.
class ArtSlices {
  public:
    std::int64_t pixels() const { return pixels_; }
    void frameTook(double ms) {
        if (ms > kSlowMs) pixels_ = std::max(kLeast, pixels_ / 2);
        if (ms < kQuickMs) pixels_ = std::min(kMost, pixels_ * 2);
    }

  private:
    static constexpr double kSlowMs = 40, kQuickMs = 20;
    static constexpr std::int64_t kLeast = std::int64_t{1} << 18, kMost = std::int64_t{1} << 24;
    // Half a megapixel first: on a slow phone a megapixel's upload alone is a long task.
    std::int64_t pixels_ = std::int64_t{1} << 19;
};

struct PageRun {
    std::unique_ptr<lg::App> app;
    lg::platform::FrameClock clock;
    bool drawn = false;
    ArtSlices slices;
};

PageRun* run = nullptr;

void end(int exitCode) {
    std::printf("the game ended with exit code %d\n", exitCode);
    delete run;
    run = nullptr;
    lg::platform::TabLock::release();
    showGoodbye(exitCode);
}

// The sound opens after the first frame, a piece per task: making the browser's audio context
// alone is one of the longest tasks of the start, and nothing is heard before a first touch.
void openSound(void* opening) {
    if (opening == run && !run->app->openAudio()) emscripten_set_timeout(openSound, kSoundPieceGapMs, run);
}

EM_BOOL onAnimationFrame(double now, void*) {
    if (!run) return EM_FALSE; // another tab took over
    // Until the first scene's art is all here the game's clock stands still, so nothing of the
    // menu plays out under the loading picture; the first frame is the first complete one.
    double delta = run->clock.step(now);
    if (!run->drawn && run->app->artArriving()) delta = 0;
    if (!run->drawn) run->app->loadArtInSlices(run->slices.pixels());
    const double began = emscripten_get_now();
    if (run->app->advance(delta)) {
        if (!run->drawn && !run->app->artArriving()) {
            markFirstFrame();
            run->drawn = true;
            run->app->loadArtInSlices(0);
            emscripten_set_immediate(openSound, run);
        }
        run->slices.frameTook(emscripten_get_now() - began);
        return EM_TRUE;
    }
    end(run->app->exitCode());
    return EM_FALSE;
}

// The world's first step, unseen, in a task of its own; then the frames.
void stepFirst(void* starting) {
    if (starting != run) return;
    if (!run->app->stepUnseen()) {
        end(run->app->exitCode());
        return;
    }
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

// The first scene's art goes up in tasks of their own before the frames start, so no slice
// waits for the screen's next refresh; whatever is still on its way then comes in the frames.
void uploadFirstArt(void* starting) {
    if (starting != run) return;
    const double began = emscripten_get_now();
    const bool more = run->app->preloadFirstArt(run->slices.pixels());
    run->slices.frameTook(emscripten_get_now() - began);
    emscripten_set_immediate(more ? uploadFirstArt : stepFirst, run);
}

// The start a piece per task, so the page stays responsive (and no task is long) while the
// game opens; then the frames. The next piece is queued as a message, not a timer: timers
// nested this deep wait 4 ms each.
void startNext(void* starting) {
    if (starting != run) return; // another tab took over meanwhile
    const lg::App::StartStep step = run->app->startStep();
    if (step.ended) {
        end(*step.ended);
        return;
    }
    if (step.done)
        uploadFirstArt(run);
    else if (step.waits)
        emscripten_set_timeout(startNext, kGpuWaitMs, run);
    else
        emscripten_set_immediate(startNext, run);
}

void play(const lg::AppOptions& options) {
    run = new PageRun{std::make_unique<lg::App>(options), {}, false, {}};
    emscripten_set_immediate(startNext, run);
}

// Another tab plays now: this one stops writing anything at once.
void handOver() {
    if (!run) return;
    std::puts("another tab plays the game now; this one has stopped");
    delete run;
    run = nullptr;
}

std::string query() {
    char* text = pageQuery();
    std::string out = text;
    std::free(text);
    return out;
}

} // namespace

int main() {
    const lg::QueryArgs fromQuery = lg::QueryArgs::parse(query());
    const lg::CommandLine::Result parsed = fromQuery.ok() ? lg::CommandLine::parse(fromQuery.args)
                                                          : lg::CommandLine::Result{{}, fromQuery.error};
    if (!parsed.ok()) {
        std::fprintf(stderr, "the page address: %s\n", parsed.error.c_str());
        showGoodbye(kExitUsage);
        return kExitUsage;
    }
    lg::platform::TabLock::play([options = parsed.options] { play(options); }, handOver);
    return 0;
}
