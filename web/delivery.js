// What the page downloads, and when: the game, the main menu's art and the font and words of the
// family's language at once; after the first frame the art and sounds of the rest of the road in the
// order it needs them, then, where the screen is dense, the sharper art, and the other fonts.
// The game asks for what it needs next (Module.artShelf) and that goes first. Images are
// decoded by the browser off the main thread (createImageBitmap; after the first frame in a
// worker).
// Once everything is here the service worker is told to keep it: from the browser's own cache,
// with nothing downloaded twice. `delivery` is written in by the build.
(function () {
  var COMING = 1, ARRIVED = 2, READY = 3, FAILED = 4;
  var entries = {};
  var queue = [];
  var running = 0;
  // The page itself under the address it was opened with: that is what the browser's cache holds.
  var fetched = [location.href].concat(delivery.shell.slice(1));
  var MAX_RUNNING = 2;

  function add(item, image) {
    var entry = {url: item.url, path: item.path, image: image, size: item.size, state: COMING, started: false,
                 blob: null, picture: null, error: '', decoding: false, wanted: false};
    entries[item.path] = entry;
    return entry;
  }
  var isImage = function (item) { return /\.png$/.test(item.path); };
  var first = delivery.first.map(function (item) { return add(item, true); });
  var rest = delivery.rest.map(function (item) { return add(item, true); });
  var sounds = delivery.sounds.map(function (item) {
    var entry = add(item, false);
    entry.sound = true;
    return entry;
  });
  var fonts = delivery.fonts.map(function (item) {
    var entry = add(item, false);
    entry.font = item.language;
    return entry;
  });

  // The language the game will start in on a first visit, as languages::match picks it from the
  // browser's list; a stored choice or a wrong guess is asked for by the game itself.
  function matchLanguage(requested) {
    var tag = requested.split(/[.@]/)[0].toLowerCase().replace(/_/g, '-');
    var primary = tag.split('-')[0];
    var found = null;
    delivery.fonts.forEach(function (f) { if (!found && f.language.toLowerCase() === tag) found = f.language; });
    if (found || !tag) return found;
    if (primary === 'pt') return 'pt-BR';
    if (primary === 'zh') return 'zh-Hans';
    delivery.fonts.forEach(function (f) { if (!found && f.language === primary) found = f.language; });
    return found;
  }
  var requested = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
  var language = 'en';
  for (var i = requested.length - 1; i >= 0; --i) language = matchLanguage(requested[i]) || language;
  var given = /[?&]lang=([^&]*)/.exec(location.search);
  if (given) language = matchLanguage(decodeURIComponent(given[1])) || language;
  var familyFont = fonts.filter(function (e) { return e.font === language; });
  // Each language's words but English's (the bundle holds those): the game reads its language's
  // as it starts, and a new language's once its font is here, so a font becomes a file only
  // after its words. A language chosen on an earlier visit is one the page cannot guess: the
  // start then waits for every language's words, which the worker kept.
  var strings = delivery.strings.map(function (item) {
    var entry = add(item, false);
    entry.words = item.language;
    entry.settled = false;
    entry.waiters = [];
    return entry;
  });
  var wordsOf = function (tag) { return strings.filter(function (e) { return e.words === tag; }); };
  var chosen = false;
  try {
    chosen = /"Language" /.test(localStorage.getItem('littlegrill.prefs') || '');
  } catch (error) {}
  var startWords = chosen ? strings : wordsOf(language);
  // A dense screen takes the sharper art after the first frame, and the small art of the scenes
  // after the loading screen only when the game asks for it.
  var dense = (window.devicePixelRatio || 1) * Math.min(innerWidth, innerHeight) > delivery.designHeight * 1.01;
  var sharper = dense ? delivery.sharper.map(function (item) { return add(item, true); }) : [];
  // Where the files are kept already (a later visit) or a scene is opened directly, a dense
  // screen starts with the sharper art: the game asks for what its first scene draws.
  var kept = 'serviceWorker' in navigator && !!navigator.serviceWorker.controller;
  Module.artStartsSharp = dense && (kept || /[?&]scene=/.test(location.search));
  // The menu's other art (its grown-ups check) and the next scene's come before the sounds.
  var soon = function (e, i) {
    var scene = delivery.rest[i].scene;
    return scene === delivery.nextScene || scene === delivery.first[0].scene;
  };
  var notSoon = function (e, i) { return !soon(e, i); };
  var background = dense
    ? rest.filter(soon).concat(sounds, sharper)
    : rest.filter(soon).concat(sounds, rest.filter(notSoon));
  // The other languages' words and fonts last: a grown-up may pick one, offline too.
  background = background.concat(strings.filter(function (e) { return startWords.indexOf(e) < 0; }),
                                 fonts.filter(function (e) { return familyFont.indexOf(e) < 0; }));

  // A picture the build left as its SVG, drawn by the browser at the tier's pixel size
  // (entry.size), premultiplied as the rest of the art is. Straight into a bitmap: a canvas
  // first cost the start a task of 50-230 ms at 4x CPU. The type is the page's own word,
  // whatever the host sent it as.
  function drawSvg(entry) {
    var address = URL.createObjectURL(new Blob([entry.blob], {type: 'image/svg+xml'}));
    var svg = new Image();
    svg.src = address;
    var drawn = svg.decode().then(function () {
      return createImageBitmap(svg, {resizeWidth: entry.size[0], resizeHeight: entry.size[1], resizeQuality: 'high',
                                     premultiplyAlpha: 'premultiply', colorSpaceConversion: 'none'});
    });
    var forget = function () { URL.revokeObjectURL(address); };
    drawn.then(forget, forget);
    return drawn;
  }

  // The pixels go to the GPU as the build made them: no premultiplying, no colour conversion.
  var RASTER = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
  var decodeHere = function (blob) { return createImageBitmap(blob, RASTER); };

  // After the first frame the pictures are decoded in a worker of the page's own and handed over
  // whole. Chromium finishes a picture decoded without colour conversion on the thread that asked
  // for it: on the main thread, a task of 50-70 ms at 4x CPU for each large page of the sharper
  // art, under the loading screen. Before the first frame (which must not wait for a worker to
  // start), and where the browser cannot decode in a worker, they are decoded here.
  function decoderMain() {
    onmessage = function (event) {
      var job = event.data;
      createImageBitmap(job.blob, job.options).then(
        function (picture) { postMessage({id: job.id, picture: picture}, [picture]); },
        function (error) { postMessage({id: job.id, error: String(error)}); });
    };
  }
  var decoder = null, decoderBroken = false, decodeJobs = {}, lastJob = 0;
  function startDecoder() {
    var address = URL.createObjectURL(new Blob(['(' + decoderMain + ')();'], {type: 'text/javascript'}));
    try {
      decoder = new Worker(address);
    } catch (error) {
      decoderBroken = true;
      return;
    }
    decoder.onmessage = function (event) {
      var job = decodeJobs[event.data.id];
      delete decodeJobs[event.data.id];
      if (event.data.picture) job.done(event.data.picture);
      else decodeHere(job.blob).then(job.done, job.failed);
    };
    // A worker that cannot start (a page policy against it): the pictures it held are decoded here.
    decoder.onerror = function (event) {
      if (event.preventDefault) event.preventDefault();
      decoderBroken = true;
      var waiting = decodeJobs;
      decodeJobs = {};
      Object.keys(waiting).forEach(function (id) { decodeHere(waiting[id].blob).then(waiting[id].done, waiting[id].failed); });
    };
  }
  var firstFrameDrawn = false;
  function decodeRaster(blob) {
    if (!firstFrameDrawn || typeof Worker === 'undefined') return decodeHere(blob);
    if (!decoder && !decoderBroken) startDecoder();
    if (decoderBroken) return decodeHere(blob);
    return new Promise(function (done, failed) {
      var id = ++lastJob;
      decodeJobs[id] = {blob: blob, done: done, failed: failed};
      decoder.postMessage({id: id, blob: blob, options: RASTER});
    });
  }

  function decode(entry) {
    if (entry.decoding || entry.picture || !entry.blob) return;
    entry.decoding = true;
    var picture = entry.size ? drawSvg(entry) : decodeRaster(entry.blob);
    picture.then(
      function (picture) { entry.picture = picture; entry.state = READY; entry.decoding = false; },
      function (error) { entry.state = FAILED; entry.error = 'the browser cannot decode the image (' + error + ')'; });
  }

  // A file the game asked for and waits on (a font after a language change) shows the loading
  // picture over the game until it is here, or will not come (the game then says so).
  function showWaiting() {
    var waiting = Object.keys(entries).some(function (p) {
      var entry = entries[p];
      return entry.font && entry.wanted && entry.state !== FAILED;
    });
    if (waiting) document.body.dataset.waiting = '';
    else delete document.body.dataset.waiting;
  }

  // Files that arrive before the game's runtime is there are written when it starts; the start
  // waits for its words.
  var unwritten = [];
  var wordsAwaited = false;
  function startWordsSettled() {
    if (wordsAwaited && startWords.every(function (e) { return e.settled; })) {
      wordsAwaited = false;
      Module.removeRunDependency('lg-words');
    }
  }
  Module.preRun = [function () {
    var waiting = unwritten;
    unwritten = null;
    waiting.forEach(function (f) { f(); });
    wordsAwaited = true;
    Module.addRunDependency('lg-words');
    startWordsSettled();
  }];
  // Words written or failed: what waited on them goes on.
  function settle(entry) {
    if (!entry.words || entry.settled) return;
    entry.settled = true;
    entry.waiters.forEach(function (f) { f(); });
    startWordsSettled();
  }

  // A sound's Ogg Vorbis is decoded by the browser's own decoder, off the main thread, and
  // becomes the 16-bit PCM WAV the game reads under the Ogg's name: the game's code carries no
  // Vorbis decoder. The decoding context runs at the file's own rate (its first page says it),
  // so nothing is resampled. A browser that cannot decode Ogg Vorbis (no OfflineAudioContext, or
  // it refuses one the page's own decoder then reads) gets the page's own: a small module fetched
  // only then, which decodes every sound after. An Ogg neither can decode is written as it
  // came, and the game says so when it wants the sound.
  function oggLayout(bytes) {
    var b = new Uint8Array(bytes);
    var header = b.length > 27 ? 27 + b[26] : 0; // the first page's segment table ends there
    if (b.length < header + 16 || String.fromCharCode(b[0], b[1], b[2], b[3]) !== 'OggS' || b[header] !== 1) return null;
    return {channels: b[header + 11], rate: new DataView(bytes).getUint32(header + 12, true)};
  }
  // The WAV's plain 44-byte header, with room for its samples after it.
  function wavFor(channels, rate, frames) {
    var size = frames * channels * 2;
    var wav = new DataView(new ArrayBuffer(44 + size));
    var text = function (at, word) { for (var i = 0; i < 4; ++i) wav.setUint8(at + i, word.charCodeAt(i)); };
    text(0, 'RIFF'); wav.setUint32(4, 36 + size, true); text(8, 'WAVE');
    text(12, 'fmt '); wav.setUint32(16, 16, true); wav.setUint16(20, 1, true); wav.setUint16(22, channels, true);
    wav.setUint32(24, rate, true); wav.setUint32(28, rate * channels * 2, true);
    wav.setUint16(32, channels * 2, true); wav.setUint16(34, 16, true);
    text(36, 'data'); wav.setUint32(40, size, true);
    return {buffer: wav.buffer, samples: new Int16Array(wav.buffer, 44)};
  }
  // The samples go over a slice at a time, each a task of its own: the tune's 2.8 million
  // took a task of 80-100 ms at a phone's speed in one go.
  var FRAMES_AT_ONCE = 1 << 16;
  function wavOf(audio) {
    var channels = audio.numberOfChannels, frames = audio.length;
    var wav = wavFor(channels, audio.sampleRate, frames), samples = wav.samples;
    var data = [];
    for (var c = 0; c < channels; ++c) data.push(audio.getChannelData(c));
    return new Promise(function (resolve) {
      var slice = function (from) {
        var to = Math.min(frames, from + FRAMES_AT_ONCE);
        for (var c = 0; c < channels; ++c) {
          var channel = data[c];
          for (var i = from, at = from * channels + c; i < to; ++i, at += channels) {
            var s = Math.round(channel[i] * 32768);
            samples[at] = s > 32767 ? 32767 : s < -32768 ? -32768 : s;
          }
        }
        if (to < frames) setTimeout(slice, 0, to);
        else resolve(wav.buffer);
      };
      slice(0);
    });
  }
  function decodeInBrowser(body, layout) {
    var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    if (!Offline || !browserDecodes) return Promise.reject(new Error('no decoder in this browser'));
    return new Promise(function (resolve, reject) {
      // The decoder takes the bytes it is given: a copy, so the Ogg is still there if it fails.
      var asked = new Offline(layout.channels, 1, layout.rate).decodeAudioData(body.slice(0), resolve, reject);
      if (asked && asked.catch) asked.catch(function () {});
    }).then(wavOf);
  }

  // The page's own decoder, once asked for; the worker keeps it as every file the page fetched.
  var browserDecodes = true;
  var ownDecoder = null;
  function ownVorbis() {
    if (ownDecoder) return ownDecoder;
    fetched.push(delivery.vorbis.js, delivery.vorbis.wasm);
    ownDecoder = new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = delivery.vorbis.js;
      script.onload = function () {
        LgVorbis({locateFile: function () { return delivery.vorbis.wasm; }}).then(resolve, reject);
      };
      script.onerror = function () { reject(new Error('no ' + delivery.vorbis.js)); };
      document.head.appendChild(script);
    });
    ownDecoder.catch(function () { ownDecoder = null; }); // asked for again by the next sound
    return ownDecoder;
  }
  // The module's decoding a few milliseconds at a time, each a task of its own: the tune takes
  // some 50 ms on a desktop in one go, four times that at a phone's speed.
  var OWN_MS_AT_ONCE = 8, OWN_FRAMES = 4096;
  function decodeOwn(body) {
    return ownVorbis().then(function (vorbis) {
      var bytes = new Uint8Array(body);
      var ogg = vorbis._malloc(bytes.length), failure = vorbis._malloc(4);
      vorbis.HEAPU8.set(bytes, ogg);
      var stream = vorbis._lg_vorbis_open(ogg, bytes.length, failure);
      var channels = stream ? vorbis._lg_vorbis_channels(stream) : 0;
      var out = stream ? vorbis._malloc(OWN_FRAMES * channels * 2) : 0;
      var done = function () {
        if (stream) vorbis._lg_vorbis_close(stream);
        [ogg, failure, out].forEach(function (at) { vorbis._free(at); });
      };
      if (!stream) {
        var code = vorbis.HEAP32[failure >> 2];
        done();
        return Promise.reject(new Error('not a readable Ogg Vorbis (error ' + code + ')'));
      }
      var rate = vorbis._lg_vorbis_rate(stream), pieces = [], frames = 0;
      return new Promise(function (resolve, reject) {
        var slice = function () {
          var until = performance.now() + OWN_MS_AT_ONCE, got;
          do {
            got = vorbis._lg_vorbis_read(stream, out, OWN_FRAMES);
            // The module's memory may have grown: its view is taken anew.
            if (got > 0) pieces.push(vorbis.HEAP16.slice(out >> 1, (out >> 1) + got * channels));
            frames += Math.max(got, 0);
          } while (got > 0 && performance.now() < until);
          if (got > 0) return setTimeout(slice, 0);
          var broken = vorbis._lg_vorbis_error(stream);
          done();
          if (broken || !frames) return reject(new Error('a broken Ogg Vorbis stream (error ' + broken + ')'));
          var wav = wavFor(channels, rate, frames);
          for (var i = 0, at = 0; i < pieces.length; at += pieces[i].length, ++i) wav.samples.set(pieces[i], at);
          resolve(wav.buffer);
        };
        slice();
      });
    });
  }
  function decodeSound(body) {
    var layout = oggLayout(body);
    if (!layout) return Promise.resolve(body);
    return decodeInBrowser(body, layout).catch(function () {
      return decodeOwn(body).then(function (wav) {
        browserDecodes = false; // it refused a sound the page's own decoder reads
        return wav;
      });
    }).catch(function () { return body; });
  }

  function arrived(entry, body) {
    if (entry.image) {
      entry.blob = body;
      entry.state = ARRIVED;
      if (entry.wanted) decode(entry);
      return;
    }
    if (entry.sound && !entry.decoded) {
      entry.decoded = true;
      decodeSound(body).then(function (samples) { arrived(entry, samples); });
      return;
    }
    entry.state = ARRIVED;
    var write = function () {
      var dir = entry.path.slice(0, entry.path.lastIndexOf('/'));
      Module.FS.mkdirTree(dir);
      Module.FS.writeFile(entry.path, new Uint8Array(body));
      delete entries[entry.path]; // a file now: the game reads it as any other
      if (entry.font) showWaiting();
      settle(entry);
    };
    var whenWritable = function () {
      if (unwritten) unwritten.push(write);
      else write();
    };
    var words = entry.font ? wordsOf(entry.font).filter(function (e) { return !e.settled; }) : [];
    if (words.length) words[0].waiters.push(whenWritable);
    else whenWritable();
  }

  // Both tiers of a picture drawn from its SVG come from one download.
  var images = {};
  function download(entry) {
    entry.started = true;
    running++;
    var body = entry.image && images[entry.url];
    if (!body) {
      body = fetch(entry.url).then(function (answer) {
        if (!answer.ok) throw new Error('the server answered ' + answer.status + ' for ' + entry.url);
        return entry.image ? answer.blob() : answer.arrayBuffer();
      });
      body.then(function () { fetched.push(entry.url); }, function () {});
      if (entry.image) images[entry.url] = body;
    }
    body.then(function (bytes) { arrived(entry, bytes); }, function (error) {
      entry.state = FAILED;
      entry.error = String(error.message || error);
      if (entry.font) showWaiting();
      settle(entry);
    }).then(function () { running--; next(); });
  }

  function next() {
    while (running < MAX_RUNNING && queue.length) {
      var entry = queue.shift();
      if (!entry.started) download(entry);
    }
    if (!running && !queue.length && backgroundStarted) everythingHere();
  }

  var backgroundStarted = false;
  function startBackground() {
    backgroundStarted = true;
    queue.push.apply(queue, background);
    next();
  }

  // The game's code is fetched as the page starts, not once its script has run (a second on a
  // slow line): the script then compiles it as it streams, or from what has arrived.
  var code = null;
  var codeAnswer = function () { return fetch(delivery.game.wasm, {credentials: 'same-origin'}); };
  function fetchCode() {
    code = codeAnswer();
    code.catch(function () {});
  }
  Module.instantiateWasm = function (imports, receive) {
    var compiled = function (result) { receive(result.instance, result.module); };
    var fromBytes = function () {
      // A host that sends the code under another type: compiled from its bytes instead.
      return codeAnswer()
        .then(function (answer) { return answer.arrayBuffer(); })
        .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    };
    var streaming = WebAssembly.instantiateStreaming
      ? WebAssembly.instantiateStreaming(code, imports)
      : Promise.reject(new Error('no streaming'));
    streaming.catch(fromBytes).then(compiled, function (error) {
      console.error('the game\'s code cannot be started: ' + error);
    });
    return {};
  };

  // The game's code is asked for first, then the family's font and the menu's art; the first
  // frame waits for all of them. The art shares the line with the code, so the browser decodes
  // each picture while the code is still arriving and the first frame follows the start at once
  // (on slow 4G with a 4x slower CPU, art after the code put the first frame 1.2 s later).
  function startFirst() {
    fetchCode();
    queue.push.apply(queue, startWords.concat(familyFont));
    if (!Module.artStartsSharp) {
      first.forEach(function (entry) { entry.wanted = true; });
      queue.push.apply(queue, first);
    }
    next();
    prepareGpu();
    var game = document.createElement('script');
    game.async = true;
    game.src = delivery.game.js;
    document.body.appendChild(game);
  }
  // The page shows its loading picture before it downloads anything else, so a family sees it
  // at once, and it is the page's first and largest paint: the downloads begin once the browser
  // says it painted the picture (its first contentful paint; a cold browser takes 0.3 s and
  // more). A page with nothing to paint for now (opened in the background, prerendered, or
  // put there before its paint) starts at once; a browser that does not say when it paints
  // starts after its first frame, and one whose word never comes after a second.
  var started = false;
  function startOnce() {
    if (started) return;
    started = true;
    startFirst();
  }
  var unseen = function () { return document.visibilityState === 'hidden' || document.prerendering === true; };
  function startAfterFirstPaint() {
    if (unseen()) return startOnce();
    document.addEventListener('visibilitychange', function () { if (unseen()) startOnce(); });
    var tells = false;
    try {
      tells = PerformanceObserver.supportedEntryTypes.indexOf('paint') >= 0;
      new PerformanceObserver(function (list) {
        if (list.getEntries().some(function (e) { return e.name === 'first-contentful-paint'; })) startOnce();
      }).observe({type: 'paint', buffered: true});
    } catch (error) {
      tells = false;
    }
    if (!tells) requestAnimationFrame(function () { setTimeout(startOnce, 0); });
    setTimeout(startOnce, 1000);
  }
  startAfterFirstPaint();

  function hurry(path) {
    var entry = entries[path];
    if (!entry) return;
    entry.wanted = true;
    if (entry.font) showWaiting();
    if (entry.state === ARRIVED) decode(entry);
    else if (!entry.started) {
      var at = queue.indexOf(entry);
      if (at >= 0) queue.splice(at, 1);
      queue.unshift(entry);
      next();
    }
    // A font's words go just before it.
    if (entry.font) wordsOf(entry.font).forEach(function (e) { hurry(e.path); });
  }

  Module.artShelf = {
    state: function (path) { var e = entries[path]; return e ? e.state : 0; },
    hurry: hurry,
    // The decoded picture, once: its texture holds it from then on. The downloaded bytes stay,
    // so the image can be decoded again (a scene that comes back, a GPU context lost).
    take: function (path) {
      var entry = entries[path];
      if (!entry || entry.state !== READY) return null;
      var picture = entry.picture;
      entry.picture = null;
      entry.state = ARRIVED;
      entry.wanted = false;
      return picture;
    },
    error: function (path) { var e = entries[path]; return e ? e.error : ''; },
  };

  Module.locateFile = function (name) {
    var ext = name.slice(name.lastIndexOf('.') + 1);
    return name === 'littlegrill.' + ext && delivery.game[ext] ? delivery.game[ext] : name;
  };

  // The worker keeps what the page fetched, from the browser's cache, and says when it has it.
  var told = false;
  function everythingHere() {
    if (told || !('serviceWorker' in navigator)) return;
    told = true;
    navigator.serviceWorker.ready.then(function (registration) {
      navigator.serviceWorker.addEventListener('message', function (event) {
        if (event.data && event.data.kept) document.body.dataset.kept = String(event.data.kept);
      });
      registration.active.postMessage({keep: fetched});
    });
  }

  Module.onFirstFrame = function () {
    firstFrameDrawn = true;
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
    startBackground();
  };
})();
