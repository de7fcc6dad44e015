// Packs the built page for delivery, as a real host serves it (run by the web build):
//   node scripts/web-pack.mjs stage ASSETS STAGE
//     writes STAGE/atlas.json: the asset folder's, with the page sizes listed, so the game
//     knows its sprites before any image has arrived (the images are not in the bundle), and
//     the bundle's other files (settings, scenes, English's words) without their whitespace.
//   node scripts/web-pack.mjs page SOURCE ASSETS LINKED OUT
//     puts into OUT the linked game (LINKED/littlegrill.{js,wasm,data}) and every image and
//     sound, each language's font and the page's own Vorbis decoder under names carrying a hash of their bytes (cached for good
//     by browsers), writes delivery.json (what the page downloads, in the order the road needs
//     it: the main menu's art and the family's font and words first, then by the scene that
//     first draws it), the page (web/index.html with web/delivery.js inside, minified, which starts the game) and the
//     service worker, and a brotli and a gzip twin of every file that compresses.
//     The art goes as lossless WebP (Debian's cwebp): the same pixels as the PNG, some 15 %
//     fewer bytes; each conversion is kept (webp-cache, beside LINKED) under the PNG's hash.
//     The main menu's own pictures of plain shapes go as their SVG, which the page draws.
import {execFile, execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {availableParallelism} from 'node:os';
import {basename, dirname, extname, join} from 'node:path';
import {promisify} from 'node:util';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 10);
const readJson = (path) => JSON.parse(readFileSync(path, 'utf8'));

function pngSize(path) {
  const head = readFileSync(path).subarray(0, 24);
  if (head.toString('latin1', 12, 16) !== 'IHDR') throw new Error(`${path}: not a PNG`);
  return [head.readUInt32BE(16), head.readUInt32BE(20)];
}

// The tiers of the atlas, smallest first.
function tiersOf(atlas) {
  return [...(atlas.tiers || [{folder: '.', scale: 1}])].sort((a, b) => a.scale - b.scale);
}

function stage(assets, out) {
  const atlas = readJson(join(assets, 'atlas.json'));
  const tiers = tiersOf(atlas).filter((t) => existsSync(join(assets, t.folder)));
  const largest = tiers[tiers.length - 1];
  atlas.pageSizes = atlas.pages.map((page) =>
    pngSize(join(assets, largest.folder, page)).map((side) => Math.round(side / largest.scale)));
  mkdirSync(out, {recursive: true});
  writeIfChanged(join(out, 'atlas.json'), JSON.stringify(atlas));
  // The bundle's other files without the whitespace between their tokens: 2 KB less brotli
  // before the first frame, and less for the game to read through.
  rmSync(join(out, 'scenes'), {recursive: true, force: true});
  const scenes = readdirSync(join(assets, 'scenes')).filter((f) => f.endsWith('.json')).map((f) => `scenes/${f}`);
  for (const file of [...BUNDLED, ...scenes]) {
    const text = readFileSync(join(assets, file), 'utf8');
    try {
      JSON.parse(text);
    } catch (error) {
      throw new Error(`${join(assets, file)}: ${error.message}`);
    }
    mkdirSync(dirname(join(out, file)), {recursive: true});
    writeIfChanged(join(out, file), compactJson(text));
  }
}

// The bundle's files besides the atlas and the scenes (cmake/Web.cmake packs them from the stage).
const BUNDLED = ['project.json', 'settings.json', 'sounds/manifest.json', 'strings/en.json'];

function writeIfChanged(path, text) {
  if (!existsSync(path) || readFileSync(path, 'utf8') !== text) writeFileSync(path, text);
}

// JSON without the whitespace between its tokens; strings and numbers stay as they are written.
function compactJson(text) {
  let out = '';
  for (let i = 0, inString = false; i < text.length; ++i) {
    const c = text[i];
    if (inString) {
      out += c;
      if (c === '\\') out += text[++i];
      else if (c === '"') inString = false;
    } else if (c === '"') {
      inString = true;
      out += c;
    } else if (c !== ' ' && c !== '\t' && c !== '\n' && c !== '\r') {
      out += c;
    }
  }
  return out;
}

// The main menu's own art folder.
const MENU_FOLDER = 'menu';

// The scenes in the order a family meets them; the others after.
const ROAD = ['MainMenu', 'LoadingScene', 'Selection', 'Making', 'Decor', 'Fridge'];

function sceneOrder(assets) {
  const all = readdirSync(join(assets, 'scenes')).filter((f) => f.endsWith('.json')).map((f) => f.slice(0, -5)).sort();
  return [...ROAD.filter((s) => all.includes(s)), ...all.filter((s) => !ROAD.includes(s))];
}

// The art folders a scene file draws from: those of every string in it that names a sprite.
function foldersOfScene(assets, scene, sprites) {
  const folders = new Set();
  const walk = (value) => {
    if (typeof value === 'string') {
      if (sprites[value]) folders.add(value.split('/')[0]);
    } else if (value && typeof value === 'object') {
      Object.values(value).forEach(walk);
    }
  };
  walk(readJson(join(assets, 'scenes', `${scene}.json`)));
  return folders;
}

// The images of the atlas by folder: its pages and its sprites' own files.
function imagesByFolder(atlas) {
  const byFolder = new Map();
  for (const [name, sprite] of Object.entries(atlas.sprites)) {
    const folder = name.split('/')[0];
    if (!byFolder.has(folder)) byFolder.set(folder, new Set());
    byFolder.get(folder).add(sprite.file ?? atlas.pages[sprite.page]);
  }
  return byFolder;
}

// The atlas images in the order the road draws them, each with the first scene that draws it.
function imagesInRoadOrder(assets, atlas) {
  const byFolder = imagesByFolder(atlas);
  const sceneOf = new Map();
  for (const scene of sceneOrder(assets))
    for (const folder of foldersOfScene(assets, scene, atlas.sprites))
      for (const file of byFolder.get(folder) || []) if (!sceneOf.has(file)) sceneOf.set(file, scene);
  for (const files of byFolder.values()) for (const file of files) if (!sceneOf.has(file)) sceneOf.set(file, '');
  return sceneOf;
}

function hashedCopy(from, out, folder, bytes = readFileSync(from), ext = extname(from)) {
  const name = `${folder}/${basename(from, extname(from))}-${hashOf(bytes)}${ext}`;
  mkdirSync(join(out, folder), {recursive: true});
  writeFileSync(join(out, name), bytes);
  return {url: name, bytes: bytes.length};
}

// The lossless WebP of a PNG, made once per PNG content. -exact keeps the colour under fully
// clear pixels: the art is premultiplied, so whatever lies there is added when it is drawn.
// The most effort (-z 9) only for what the first frame waits on: on a large page it takes
// half a minute to gain about 1 %.
async function webpOf(png, cache, effort) {
  const cached = join(cache, `${hashOf(readFileSync(png))}-z${effort}.webp`);
  if (!existsSync(cached)) {
    mkdirSync(cache, {recursive: true});
    const partial = `${cached}.${process.pid}`;
    try {
      await promisify(execFile)('cwebp', ['-quiet', '-lossless', '-exact', '-z', String(effort), png, '-o', partial]);
    } catch (error) {
      const why = error.code === 'ENOENT' ? 'cwebp is missing (Debian\'s webp; scripts/setup.sh installs it)' : error.message;
      throw new Error(`${png}: no WebP made: ${why}`);
    }
    renameSync(partial, cached);
  }
  return readFileSync(cached);
}

// Every PNG of the list ([path, effort]) as WebP, a few cwebp at a time; the PNG stays where
// WebP would be larger.
async function imagesAsWebp(pngs, cache) {
  const out = new Map();
  const waiting = [...pngs];
  const worker = async () => {
    for (let next; (next = waiting.shift());) {
      const [png, effort] = next;
      const webp = await webpOf(png, cache, effort);
      const size = statSync(png).size;
      out.set(png, webp.length < size ? {bytes: webp, ext: '.webp'} : {bytes: readFileSync(png), ext: '.png'});
    }
  };
  await Promise.all(Array.from({length: Math.max(1, availableParallelism())}, worker));
  return out;
}

// The SVG of a sprite of its own (not an atlas page) when every browser draws it as the build's
// rasteriser does: plain shapes, gradients and patterns, nothing a renderer draws its own way
// (filters, text, embedded images). The page draws it at the tier's pixel size: a
// backdrop is a few KB of SVG against some 90 KB of WebP.
// The sprite renderer's shader programs as [vertex, fragment] sources, from its own header, for
// the page to compile while the code downloads (web/gpu.js).
function spritePrograms(source) {
  const path = join(source, 'platform', 'gles', 'SpriteShaders.h');
  const text = readFileSync(path, 'utf8');
  const sources = new Map([...text.matchAll(/constexpr const char\* (k\w+) = R"\(([\s\S]*?)\)";/g)].map((m) => [m[1], m[2]]));
  const programs = [...text.matchAll(/SpriteProgramSources k\w+\{(k\w+), (k\w+)\};/g)]
    .map((m) => [sources.get(m[1]), sources.get(m[2])]);
  if (!programs.length || programs.some((p) => p.includes(undefined)))
    throw new Error(`${path}: no programs of raw-string sources found`);
  return programs;
}

function svgTheBrowserDraws(source, file) {
  const svg = join(source, 'assets', file.replace(/\.png$/, '.svg'));
  if (!/^art\/.+\.png$/.test(file) || !existsSync(svg)) return null;
  return /<(filter|text|image|foreignObject)\b/.test(readFileSync(svg, 'utf8')) ? null : svg;
}

// A script compressed and its local names shortened by Debian's terser, as the game's own
// JavaScript is (cmake/Web.cmake): the page's script is 2.5 KB less brotli in the page itself.
function minified(path) {
  try {
    return execFileSync('terser', [path, '--compress', '--mangle'],
                        {encoding: 'utf8', env: {...process.env, NODE_PATH: '/usr/share/nodejs'}});
  } catch (error) {
    const why = error.code === 'ENOENT' ? 'terser is missing (Debian\'s terser; scripts/setup.sh installs it)' : error.message;
    throw new Error(`${path}: not minified: ${why}`);
  }
}

const COMPRESSES = new Set(['.html', '.js', '.wasm', '.data', '.json', '.svg', '.webmanifest', '.lgf']);

function precompress(out, name) {
  const path = join(out, name);
  const bytes = readFileSync(path);
  const twins = [
    ['.br', brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                                [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}})],
    ['.gz', gzipSync(bytes, {level: 9})],
  ];
  for (const [suffix, packed] of twins)
    if (packed.length < bytes.length) writeFileSync(path + suffix, packed);
}

async function page(source, assets, linked, out) {
  mkdirSync(out, {recursive: true});
  // What an earlier build left under other names goes.
  for (const name of readdirSync(out))
    if (/^littlegrill[-.]/.test(name) || name === 'a' || /\.(br|gz)$/.test(name)) rmSync(join(out, name), {recursive: true});
  const game = {};
  for (const ext of ['js', 'wasm', 'data']) {
    const from = join(linked, `littlegrill.${ext}`);
    const bytes = readFileSync(from);
    game[ext] = `littlegrill-${hashOf(bytes)}.${ext}`;
    copyFileSync(from, join(out, game[ext]));
  }

  const atlas = readJson(join(assets, 'atlas.json'));
  const tiers = tiersOf(atlas).filter((t) => existsSync(join(assets, t.folder)));
  const sceneOf = imagesInRoadOrder(assets, atlas);
  const ordered = [...sceneOf.keys()];
  const menu = sceneOrder(assets)[0];
  // The first frame draws from the menu's own art folder only (what it shows at once of
  // another folder, the privacy panel of a first visit, is packed on the menu's pages:
  // data-page in the art); the menu's other pages come first after the first frame.
  const menuFolder = imagesByFolder(atlas).get(MENU_FOLDER) ?? new Set();
  const firstFrameDraws = (file) => sceneOf.get(file) === menu && menuFolder.has(file);
  const effortOf = (tier, file) => (tier === tiers[0] && firstFrameDraws(file) ? 9 : 6);
  // The menu's pictures the page draws from their SVG, at every tier.
  const drawnFromSvg = new Map(ordered.filter((f) => sceneOf.get(f) === menu)
    .map((f) => [f, svgTheBrowserDraws(source, f)]).filter(([, svg]) => svg));
  const converted = ordered.filter((file) => !drawnFromSvg.has(file));
  const webp = await imagesAsWebp(tiers.flatMap((tier) => converted.map((file) => [join(assets, tier.folder, file), effortOf(tier, file)])),
                                  join(dirname(linked), 'webp-cache'));
  const entry = (folder, file) => {
    const png = join(assets, folder, file);
    const path = `/assets/${folder}/${file}`;
    const svg = drawnFromSvg.get(file);
    if (svg) return {path, scene: sceneOf.get(file), size: pngSize(png), ...hashedCopy(svg, out, 'a')};
    const {bytes, ext} = webp.get(png);
    return {path, scene: sceneOf.get(file), ...hashedCopy(png, out, 'a', bytes, ext)};
  };
  const first = ordered.filter(firstFrameDraws).map((f) => entry(tiers[0].folder, f));
  const rest = ordered.filter((f) => !firstFrameDraws(f)).map((f) => entry(tiers[0].folder, f));
  // The tune leads the sounds, it plays in every scene.
  const sounds = readdirSync(join(assets, 'sounds')).filter((f) => f.endsWith('.ogg'))
    .sort((a, b) => (a === 'music.ogg' ? -1 : b === 'music.ogg' ? 1 : a.localeCompare(b)))
    .map((f) => ({path: `/assets/sounds/${f}`, ...hashedCopy(join(assets, 'sounds', f), out, 'a')}));
  // One font per language (fonts/glyphs-TAG.lgf): the page fetches its family's with the menu's art.
  const fonts = readdirSync(join(assets, 'fonts')).filter((f) => /^glyphs-.+\.lgf$/.test(f)).sort()
    .map((f) => ({path: `/assets/fonts/${f}`, language: f.slice('glyphs-'.length, -'.lgf'.length),
                  ...hashedCopy(join(assets, 'fonts', f), out, 'a')}));
  if (!fonts.length) throw new Error(`${assets}/fonts: no baked font (glyphs-TAG.lgf)`);
  // Each language's words but English's (the bundle holds those: the game falls back on them).
  const strings = readdirSync(join(assets, 'strings')).filter((f) => f.endsWith('.json') && f !== 'en.json').sort()
    .map((f) => ({path: `/assets/strings/${f}`, language: f.slice(0, -'.json'.length),
                  ...hashedCopy(join(assets, 'strings', f), out, 'a')}));
  // The licences of the fonts the glyphs come from go with the page, though it never reads them.
  mkdirSync(join(out, 'fonts'), {recursive: true});
  for (const f of readdirSync(join(assets, 'fonts')).filter((name) => name.endsWith('.txt')))
    copyFileSync(join(assets, 'fonts', f), join(out, 'fonts', f));
  // The sharper art of the main menu is needed only when the road comes back to it.
  const later = [...ordered.filter((f) => !firstFrameDraws(f)), ...ordered.filter(firstFrameDraws)];
  const sharper = tiers.slice(1).flatMap((tier) => later.map((file) => entry(tier.folder, file)));

  // The page's own Vorbis decoder, fetched only by a browser that cannot decode Ogg Vorbis.
  const vorbis = Object.fromEntries(['js', 'wasm'].map((ext) => [ext, hashedCopy(join(linked, `vorbis.${ext}`), out, 'a').url]));

  const pictures = ['manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'turn-phone.svg', 'goodbye.svg'];
  const delivery = {game, first, fonts, strings, rest, sounds, sharper, designHeight: 720, nextScene: sceneOrder(assets)[1], vorbis,
                    shell: ['./', ...pictures, game.js, game.wasm, game.data]};
  writeFileSync(join(out, 'delivery.json'), JSON.stringify(delivery, null, 1));

  // The page's GPU readying first: startFirst in delivery.js calls it.
  const script = minified(join(source, 'web', 'gpu.js')) + minified(join(source, 'web', 'delivery.js'));
  const html = readFileSync(join(source, 'web', 'index.html'), 'utf8')
    .replace('<script async src="littlegrill.js"></script>',
             () => `<script>\nvar delivery = ${JSON.stringify(delivery)};\nvar spritePrograms = ${JSON.stringify(spritePrograms(source))};\n` +
                   `${script}</script>`);
  if (!html.includes(game.js)) throw new Error('web/index.html: no <script async src="littlegrill.js"> to replace');
  writeFileSync(join(out, 'index.html'), html);

  // The worker's cache is named after everything it may keep, so a new build starts a new one.
  const everything = [...delivery.shell, ...first, ...fonts, ...strings, ...rest, ...sounds, ...sharper, vorbis.js, vorbis.wasm]
    .map((f) => (typeof f === 'string' ? f : f.url));
  const version = createHash('sha256').update(html).update(everything.join('\n')).digest('hex').slice(0, 16);
  const worker = readFileSync(join(source, 'web', 'sw.js.in'), 'utf8')
    .replace('@LG_BUNDLE_VERSION@', version)
    .replace('@LG_BUNDLE_FILES@', everything.map((f) => `  '${f.startsWith('./') ? f : './' + f}',\n`).join(''));
  writeFileSync(join(out, 'sw.js'), worker);

  for (const name of [...readdirSync(out), ...readdirSync(join(out, 'a')).map((f) => `a/${f}`)])
    if (statSync(join(out, name)).isFile() && COMPRESSES.has(extname(name))) precompress(out, name);
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'stage' && args.length === 2) stage(...args);
else if (mode === 'page' && args.length === 4) await page(...args);
else {
  console.error('usage: web-pack.mjs stage ASSETS STAGE | page SOURCE ASSETS LINKED OUT');
  process.exit(2);
}
