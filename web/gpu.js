// The GPU made ready while the game's code downloads: the page makes the canvas's WebGL2 context
// with the attributes the game asks for (the game's own getContext later returns this one), at
// the size the game gives the canvas (so its drawing buffer is made once), and asks for the
// sprite renderer's shader programs (`spritePrograms`, written in by the build from the renderer's
// own sources). The GPU compiles them while the main thread and the line are busy with the code;
// the game takes them over (Module.preparedGpu) instead of compiling its own. Each step is a
// task of its own. Only the last asks the GPU something it must wait for (whether the programs
// linked): the browser keeps the answer, so the game's own question later waits for nothing.
function prepareGpu() {
  var canvas = Module.canvas;
  var prepared = {gl: null, programs: []};
  // The game has made or taken the context already (its code was here first): nothing to do.
  var late = function () { return Module.gpuClaimed || !canvas; };

  function makeContext() {
    if (late()) return;
    var box = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(box.width * ratio));
    canvas.height = Math.max(1, Math.round(box.height * ratio));
    var gl = null;
    try {
      gl = canvas.getContext('webgl2', {alpha: false, depth: false, stencil: false, antialias: false,
                                        premultipliedAlpha: true, preserveDrawingBuffer: false,
                                        powerPreference: 'default', failIfMajorPerformanceCaveat: false});
    } catch (error) {}
    // No WebGL2: the game finds none either, and says so.
    if (!gl) return;
    prepared.gl = gl;
    Module.preparedGpu = prepared;
    // A loss before the game watches the context can still end in the context given back (its
    // default prevented); the programs asked for went with it.
    canvas.addEventListener('webglcontextlost', function (event) {
      event.preventDefault();
      prepared.programs = [];
    });
    setTimeout(askForPrograms, 0);
  }

  function askForPrograms() {
    var gl = prepared.gl;
    if (late() || gl.isContextLost()) return;
    var shader = function (type, source) {
      var made = gl.createShader(type);
      gl.shaderSource(made, source);
      gl.compileShader(made);
      return made;
    };
    prepared.programs = spritePrograms.map(function (sources) {
      var program = gl.createProgram();
      var vertex = shader(gl.VERTEX_SHADER, sources[0]), fragment = shader(gl.FRAGMENT_SHADER, sources[1]);
      gl.attachShader(program, vertex);
      gl.attachShader(program, fragment);
      gl.linkProgram(program);
      return {vertexSource: sources[0], fragmentSource: sources[1], program: program, vertex: vertex,
              fragment: fragment, taken: false};
    });
    // The links are read once the GPU has got to them (a fence after them has passed, which the
    // browser tells without waiting), so that reading them waits as little as it can.
    var linked = gl.fenceSync(gl.SYNC_GPU_COMMANDS_COMPLETE, 0);
    gl.flush();
    var readLinks = function () {
      if (late() || gl.isContextLost()) return;
      if (gl.getSyncParameter(linked, gl.SYNC_STATUS) !== gl.SIGNALED) {
        setTimeout(readLinks, 8);
        return;
      }
      gl.deleteSync(linked);
      prepared.programs.forEach(function (p) { gl.getProgramParameter(p.program, gl.LINK_STATUS); });
    };
    setTimeout(readLinks, 8);
  }

  setTimeout(makeContext, 0);
}
