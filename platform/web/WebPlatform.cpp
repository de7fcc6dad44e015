#include "platform/web/WebPlatform.h"

#include "platform/desktop/OpenAlAudio.h"
#include "platform/gles/SpriteShaders.h"
#include "platform/headless/SilentAudioDevice.h"

#include <emscripten.h>

namespace lg::platform {

namespace {

// How long the sound's opening waits for the browser to ready its audio before it opens anyway.
constexpr double kAudioReadyWaitMs = 1000;

// The browser readies its audio output when asked what outputs there are; a first audio context
// made after its answer takes a few milliseconds, where one made before is a long task of its
// own on a phone (the page waits for the browser's audio inside it).
EM_JS(void, readyBrowserAudio, (), {
    Module['audioReady'] = false;
    var ready = function() {
        Module['audioReady'] = true;
    };
    var devices = navigator.mediaDevices;
    if (devices && devices.enumerateDevices)
        devices.enumerateDevices().then(ready, ready);
    else
        ready();
});

EM_JS(int, browserAudioReady, (), { return Module['audioReady'] ? 1 : 0; });

// Every audio context Emscripten's OpenAL made.
EM_JS(void, setAudioRunning, (int running), {
    if (typeof AL == 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (!context) continue;
        if (running)
            context.resume();
        else
            context.suspend();
    }
});

// The page's turn-the-phone picture is shown by its style sheet (in portrait).
EM_JS(int, turnPictureShown, (), {
    var turn = document.getElementById('turn');
    return turn && getComputedStyle(turn).display != 'none' ? 1 : 0;
});

// The page's script made the context while the code downloaded (web/gpu.js); from now on the
// game has it, and the script asks for nothing more.
EM_JS(void, claimPreparedGpu, (), { Module['gpuClaimed'] = true; });

// A program the page's script asked for on the game's context, with these sources: given names
// in Emscripten's tables as glCreateProgram and glCreateShader would, so the game uses it as its
// own. 0 where there is none.
EM_JS(GLuint, takePreparedProgram, (const char* vertexSource, const char* fragmentSource, GLuint* shaders), {
    var prepared = Module['preparedGpu'];
    if (!prepared || !GL.currentContext || GL.currentContext.GLctx != prepared.gl) return 0;
    var vertex = UTF8ToString(vertexSource), fragment = UTF8ToString(fragmentSource);
    var found = prepared.programs.filter(
        function(p) { return !p.taken && p.vertexSource == vertex && p.fragmentSource == fragment; })[0];
    if (!found) return 0;
    found.taken = true;
    var name = function(table, object) {
        var id = GL.getNewId(table);
        table[id] = object;
        return id;
    };
    HEAPU32[shaders >> 2] = name(GL.shaders, found.vertex);
    HEAPU32[(shaders >> 2) + 1] = name(GL.shaders, found.fragment);
    var program = found.program;
    program.maxUniformLength = program.maxAttributeLength = program.maxUniformBlockNameLength = 0;
    program.uniformIdCounter = 1;
    program.uniformLocsById = 0;
    program.uniformSizeAndIdsByName = {};
    program.name = name(GL.programs, program);
    return program.name;
});

std::optional<GlProgram::Asked> preparedProgram(const SpriteProgramSources& sources) {
    GLuint shaders[2] = {0, 0};
    const GLuint program = takePreparedProgram(sources.vertex, sources.fragment, shaders);
    if (program == 0) return std::nullopt;
    return GlProgram::Asked{program, shaders[0], shaders[1]};
}

} // namespace

WebPlatform::WebPlatform(std::string canvas)
    : canvas_(std::move(canvas)),
      audio_(std::make_unique<LateAudio>([this](LateAudio::Pace pace) { return openSound(pace); })) {}

WebPlatform::~WebPlatform() {
    // The watch and the event source call back into this object, so they go before the parts their
    // handlers touch.
    contextWatch_.reset();
    events_.reset();
    audio_.reset();
    renderer_.reset(); // needs the context still current
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebPlatform::openStep() {
    switch (openPiece_++) {
    case 0:
        return openContext();
    case 1:
        // Sizing the canvas makes the context's buffer again: a task of its own.
        events_ = std::make_unique<WebEventSource>(canvas_,
                                                   [this](SoundGate::Event event) { onSoundEvent(event); });
        return true;
    case 2:
        startRenderer();
        return false;
    default:
        return false;
    }
}

bool WebPlatform::openContext() {
    // web/gpu.js asks for the same, to make this context before the code is here.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // The renderer is plain WebGL2; asking the browser for every extension cost a long task at
    // the start on a slow phone.
    attributes.enableExtensionsByDefault = EM_FALSE;
    claimPreparedGpu();
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    if (context_ <= 0) {
        error_ = "this browser gives the page no WebGL2 context";
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    return true;
}

void WebPlatform::startRenderer() {
    renderer_ = std::make_unique<GlesRenderer>(GlesRenderer::InPage{preparedProgram});
    programsAsked_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    imageShelf_ = std::make_unique<WebImageShelf>(*renderer_);
}

// A renderer that cannot start stays (not ok()), so the art given it is let go of as usual.
bool WebPlatform::finishOpening() {
    if (!renderer_) return false;
    // Lost before the game watched it (the page made it while the code downloaded): the game
    // waits for it as for any loss, and the renderer starts once it is back.
    const bool lost = emscripten_is_webgl_context_lost(context_);
    if (!lost && !programsLinked()) return true;
    if (!lost && !renderer_->finishSetup()) {
        error_ = "the sprite renderer cannot start: " + renderer_->error();
        return false;
    }
    contextWatch_ = std::make_unique<WebGlContextWatch>(
        canvas_, [this] { onContextLost(); }, [this] { onContextRestored(); });
    if (lost) onContextLost();
    return false;
}

// The browser tells a fence's state without waiting for the GPU. A browser whose fence never
// seems to pass is waited for a while only; the link's outcome is then read all the same.
bool WebPlatform::programsLinked() {
    constexpr double kLongestWaitMs = 2000;
    if (programsAsked_ == nullptr) return true;
    if (linkWaitStarted_ == 0) linkWaitStarted_ = emscripten_get_now();
    GLint status = GL_UNSIGNALED;
    glGetSynciv(programsAsked_, GL_SYNC_STATUS, 1, nullptr, &status);
    if (status != GL_SIGNALED && emscripten_get_now() - linkWaitStarted_ < kLongestWaitMs) return false;
    glDeleteSync(programsAsked_);
    programsAsked_ = nullptr;
    return true;
}

// Replaces the defaults that do nothing. Both functions must be callable, as they are called
// without a check.
void WebPlatform::useLog(Say info, Say error) {
    sayInfo_ = std::move(info);
    sayError_ = std::move(error);
}

bool WebPlatform::canDraw() {
    if (followCover()) return false;
    // The browser tells of a loss a little after it happened; a frame drawn in between would
    // call GL on the lost context.
    if (renderer_ && emscripten_is_webgl_context_lost(context_)) onContextLost();
    return renderer_ && renderer_->ok();
}

bool WebPlatform::followCover() {
    const bool covered = turnPictureShown() != 0;
    if (covered == covered_) return covered;
    covered_ = covered;
    onSoundEvent(covered ? SoundGate::Event::Covered : SoundGate::Event::Uncovered);
    sayInfo_(covered ? "the game waits while the phone is held upright"
                     : "the phone is sideways again; the game goes on");
    return covered;
}

void WebPlatform::onContextLost() {
    if (renderer_->contextLost()) return;
    renderer_->loseContext();
    imageShelf_->loseContext();
    sayInfo_("the page lost its GPU context; the game waits until the browser gives it back");
}

void WebPlatform::onContextRestored() {
    // A restore means something only after a recorded loss; otherwise the renderer would rebuild
    // objects it still has.
    if (!renderer_->contextLost()) return;
    emscripten_webgl_make_context_current(context_);
    if (renderer_->restoreContext())
        sayInfo_("the page's GPU context is back; the renderer made its shaders, buffers and textures again");
    else
        sayError_("the page's GPU context is back but the renderer cannot start again: " +
                  renderer_->error());
}

std::unique_ptr<AudioDevice> WebPlatform::openSound(LateAudio::Pace pace) {
    const bool stepping = pace == LateAudio::Pace::Step;
    if (audioAsked_ == 0) {
        audioAsked_ = emscripten_get_now();
        readyBrowserAudio();
        if (stepping) return nullptr;
    }
    if (stepping && !browserAudioReady() && emscripten_get_now() - audioAsked_ < kAudioReadyWaitMs)
        return nullptr;
    if (!openingSound_) openingSound_ = std::make_unique<OpenAlAudio>(OpenAlAudio::Opening::InPieces);
    if (!openingSound_->openStep()) return nullptr;
    std::unique_ptr<OpenAlAudio> openAl = std::move(openingSound_);
    if (openAl->ok()) {
        // Browsers start it suspended anyway; it waits for the first gesture, unless that
        // came before the sound was opened.
        setAudioRunning(soundGate_.playing() ? 1 : 0);
        return openAl;
    }
    audioWarning_ = "sound is off (" + openAl->error() + "); the game goes on silently";
    auto silent = std::make_unique<SilentAudioDevice>();
    if (gameClock_) silent->setClock(gameClock_);
    return silent;
}

void WebPlatform::useGameClock(std::function<double()> clock) {
    gameClock_ = std::move(clock);
    // Only the silent fallback keeps time itself; OpenAL plays on the audio context's clock.
    if (auto* silent = dynamic_cast<SilentAudioDevice*>(audio_->device())) silent->setClock(gameClock_);
}

// Must run directly inside the browser's handler: a resume put off until the next frame could fall
// outside the gesture and be refused.
void WebPlatform::onSoundEvent(SoundGate::Event event) {
    switch (soundGate_.on(event)) {
    case SoundGate::Action::Resume:
        setAudioRunning(1);
        break;
    case SoundGate::Action::Suspend:
        setAudioRunning(0);
        break;
    case SoundGate::Action::None:
        break;
    }
}

} // namespace lg::platform
