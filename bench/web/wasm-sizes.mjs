// What the page's code holds (not a test): the sections of a .wasm and its functions' bytes,
// the largest alone and summed by what they belong to (a class, a namespace, a library).
//   node bench/web/wasm-sizes.mjs FILE.wasm [--top N] [--depth D]
// The names come from a build linked with --profiling-funcs, in a folder of its own so the
// page's build stays as it is (after ./play --web --build-only, whose assets it packs):
//   export NODE_PATH=/usr/share/nodejs
//   cmake -S . -B build/web-sizes --toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
//     -DCMAKE_BUILD_TYPE=Release -DLG_WEB_OUT=build/web-sizes/out -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//   cmake --build build/web-sizes --target littlegrill
//   node bench/web/wasm-sizes.mjs build/web-sizes/linked/littlegrill.wasm
// Brotli bytes are for the whole file: inlining moves code between functions, so only the whole
// file's figure is worth comparing between builds.
import {readFileSync} from 'node:fs';
import {brotliCompressSync, constants} from 'node:zlib';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const file = args.find((a) => a.endsWith('.wasm'));
if (!file) {
  console.error('usage: node bench/web/wasm-sizes.mjs FILE.wasm [--top N] [--depth D]');
  process.exit(2);
}
const top = option('--top', 40);
const depth = option('--depth', 2);
const bytes = readFileSync(file);

const sectionNames = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export', 'start',
  'element', 'code', 'data', 'data count', 'tag'];

// The module's sections, its imported functions' count, its bodies' sizes and the names.
function readModule() {
  let at = 8;
  const leb = () => {
    let value = 0, shift = 0, byte;
    do {
      byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      shift += 7;
    } while (byte & 0x80);
    return value;
  };
  const skipLimits = () => {
    const flags = bytes[at++];
    leb();
    if (flags & 1) leb();
  };
  const module = {sections: [], importedFunctions: 0, bodies: [], names: new Map()};
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = leb();
    const end = at + size;
    let name = sectionNames[id] ?? `#${id}`;
    if (id === 0) {
      const length = leb();
      name = bytes.subarray(at, at + length).toString();
      at += length;
      if (name === 'name') {
        while (at < end) {
          const kind = bytes[at++];
          const subEnd = leb() + at;
          if (kind === 1)
            for (let n = leb(); n > 0; --n) {
              const index = leb();
              const length = leb();
              module.names.set(index, bytes.subarray(at, at + length).toString());
              at += length;
            }
          at = subEnd;
        }
      }
    } else if (id === 2) {
      const skipName = () => {
        const length = leb();
        at += length;
      };
      for (let n = leb(); n > 0; --n) {
        skipName(); // the module
        skipName(); // the field
        const kind = bytes[at++];
        if (kind === 0) {
          leb();
          module.importedFunctions++;
        } else if (kind === 1) {
          at++;
          skipLimits();
        } else if (kind === 2) {
          skipLimits();
        } else if (kind === 3) {
          at += 2;
        } else {
          at++;
          leb();
        }
      }
    } else if (id === 10) {
      for (let n = leb(); n > 0; --n) {
        const body = leb();
        module.bodies.push(body);
        at += body;
      }
    }
    module.sections.push({name, size});
    at = end;
  }
  return module;
}

// "lg::Assets::load(...)" -> "lg::Assets" at depth 2; template arguments and parameters go.
function owner(name) {
  let plain = '';
  let nesting = 0;
  for (const c of name.replaceAll('(anonymous namespace)', '{anonymous}')) {
    if (c === '<') nesting++;
    else if (c === '>') nesting--;
    else if (c === '(' && nesting === 0) break;
    else if (nesting === 0) plain += c;
  }
  const parts = plain.replace(/^.* (?=\S+$)/, '').split('::').filter((p) => p !== '__2');
  if (/^(stbi|stbiw|stb_|vorbis|imdct|codebook)/.test(name)) return 'stb (C)';
  if (parts[0] === 'nlohmann') return 'nlohmann';
  if (parts.length === 1) return '(C and runtime)';
  return parts.slice(0, Math.min(depth, parts.length - 1)).join('::');
}

const module = readModule();
const functions = module.bodies.map((size, i) => ({
  size,
  name: module.names.get(i + module.importedFunctions) ?? `function ${i + module.importedFunctions}`,
}));
const total = (list) => list.reduce((sum, f) => sum + f.size, 0);

const compressed = brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length;
console.log(`${file}: ${bytes.length} bytes, ${compressed} brotli (with its name section, if any)`);
console.log('\nsections');
for (const s of module.sections) console.log(`  ${String(s.size).padStart(9)}  ${s.name}`);
if (module.names.size === 0) console.log('\n(no function names: link with --profiling-funcs)');

console.log(`\n${functions.length} functions, ${total(functions)} bytes of code; the largest:`);
for (const f of [...functions].sort((a, b) => b.size - a.size).slice(0, top))
  console.log(`  ${String(f.size).padStart(7)}  ${f.name.slice(0, 140)}`);

const groups = new Map();
for (const f of functions) {
  const key = owner(f.name);
  const group = groups.get(key) ?? {size: 0, count: 0};
  group.size += f.size;
  group.count++;
  groups.set(key, group);
}
console.log(`\nby owner (depth ${depth}): bytes, functions`);
for (const [key, g] of [...groups].sort((a, b) => b[1].size - a[1].size).slice(0, top))
  console.log(`  ${String(g.size).padStart(7)} ${String(g.count).padStart(5)}  ${key}`);
