# The browser build (Emscripten, WebAssembly + WebGL2): configured by the "web" preset with
# Emscripten's toolchain file. It builds no tools and no tests: the asset folder is the one
# the native release build made (LG_WEB_ASSETS), packed as it is into the bundle.
#
# Emscripten's own SDL2 port would download at build time, so the web platform stands on
# html5.h, WebGL2 and Emscripten's built-in OpenAL instead. Its libc++ 13 gets the few shims
# in platform/web/LibcxxCompat.h, force-included here only.
set(LG_WEB_ASSETS ${PROJECT_SOURCE_DIR}/build/release/assets CACHE PATH "The built asset folder to pack")
set(LG_WEB_OUT ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page and its bundle go")
if(NOT EXISTS ${LG_WEB_ASSETS}/atlas.json)
  message(FATAL_ERROR "${LG_WEB_ASSETS} holds no built assets; build the release preset first "
                      "(./play --web does both).")
endif()

# nlohmann-json is not in Emscripten's sysroot. Its Debian folder comes in through a folder of
# its own, so the rest of /usr/include (glibc) never shadows Emscripten's headers.
set(LG_WEB_INCLUDE ${CMAKE_BINARY_DIR}/system-include)
file(MAKE_DIRECTORY ${LG_WEB_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${LG_WEB_INCLUDE}/nlohmann SYMBOLIC)

# The code is the largest download before the first frame on a slow line, so it is built for
# size across all of it at link time (-flto). -Os: within 1 % of -Oz's bytes and no slower at
# start in the benchmark; -O2 is a quarter bigger, -O3 more. The JSON readers report syntax
# errors by exception: WebAssembly's own exceptions, which cost nothing until one is thrown,
# where Emscripten's JavaScript ones route every call that may throw through the glue.
set(LG_WEB_CODE_FLAGS -Os -flto -fwasm-exceptions)
set(CMAKE_CXX_FLAGS_RELEASE -DNDEBUG)
set(CMAKE_C_FLAGS_RELEASE -DNDEBUG)
set(LG_WEB_CXX_FLAGS
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror
  # <experimental/coroutine> is the only coroutine header of this libc++; it says so.
  -Wno-deprecated-experimental-coroutine
  # Clang reports unused things GCC (the native build's gate) lets through; they are the
  # native build's to catch, and must not stop the page from building.
  -Wno-error=unused-const-variable -Wno-error=unused-private-field -Wno-error=unused-lambda-capture
  ${LG_WEB_CODE_FLAGS}
  -include ${PROJECT_SOURCE_DIR}/platform/web/LibcxxCompat.h)

file(GLOB_RECURSE LG_WEB_SOURCES CONFIGURE_DEPENDS
  engine/*.cpp game/*.cpp platform/SmallFile.cpp platform/PngPixels.cpp platform/headless/*.cpp platform/gles/*.cpp platform/web/*.cpp
  app/*.cpp)
list(FILTER LG_WEB_SOURCES EXCLUDE REGEX ".*/app/(main|DesktopHost|HeadlessHost|HostChoice|PngFile)\\.cpp$")
list(APPEND LG_WEB_SOURCES ${PROJECT_SOURCE_DIR}/platform/desktop/OpenAlAudio.cpp)

# The atlas with its page sizes, for a bundle without the images.
find_program(LG_NODE node REQUIRED)
set(LG_WEB_STAGE ${CMAKE_BINARY_DIR}/stage)
# Any change to the packed folder repacks the bundle.
file(GLOB_RECURSE LG_WEB_ASSET_FILES CONFIGURE_DEPENDS ${LG_WEB_ASSETS}/*)
add_custom_command(OUTPUT ${LG_WEB_STAGE}/atlas.json
  COMMAND ${LG_NODE} ${PROJECT_SOURCE_DIR}/scripts/web-pack.mjs stage ${LG_WEB_ASSETS} ${LG_WEB_STAGE}
  DEPENDS ${LG_WEB_ASSET_FILES} ${PROJECT_SOURCE_DIR}/scripts/web-pack.mjs
  COMMENT "Listing the atlas page sizes for the web bundle"
  VERBATIM)
add_custom_target(lg_web_stage DEPENDS ${LG_WEB_STAGE}/atlas.json)

add_executable(littlegrill ${LG_WEB_SOURCES})
add_dependencies(littlegrill lg_web_stage)
target_include_directories(littlegrill PRIVATE ${PROJECT_SOURCE_DIR})
target_include_directories(littlegrill SYSTEM PRIVATE ${LG_WEB_INCLUDE} /usr/include/stb)
target_compile_options(littlegrill PRIVATE ${LG_WEB_CXX_FLAGS})
target_compile_definitions(littlegrill PRIVATE LG_ASSET_DIR="/assets")
target_link_options(littlegrill PRIVATE
  ${LG_WEB_CODE_FLAGS} -lopenal -lhtml5
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMINIFY_HTML=0
  # Emscripten's small allocator: 8 KB less code than dlmalloc, and no slower to the first
  # frame or the first dish in bench/web/targets.mjs.
  -sMALLOC=emmalloc
  # The photo store's JavaScript hands picture bytes over in memory it allocates.
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS
  # Only what the first frame needs is in the bundle (of the words, English's, which every
  # language falls back on); the page downloads the family's font and words beside it, and the
  # art and the sounds after it (scripts/web-pack.mjs, web/delivery.js).
  "--preload-file=${LG_WEB_STAGE}/atlas.json@/assets/atlas.json"
  "--preload-file=${LG_WEB_STAGE}/project.json@/assets/project.json"
  "--preload-file=${LG_WEB_STAGE}/settings.json@/assets/settings.json"
  "--preload-file=${LG_WEB_STAGE}/sounds/manifest.json@/assets/sounds/manifest.json"
  "--preload-file=${LG_WEB_STAGE}/scenes@/assets/scenes"
  "--preload-file=${LG_WEB_STAGE}/strings/en.json@/assets/strings/en.json")
set_target_properties(littlegrill PROPERTIES
  SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/linked
  LINK_DEPENDS "${LG_WEB_ASSET_FILES};${LG_WEB_STAGE}/atlas.json")

# The linker's JavaScript keeps its local names in full: Debian's terser (pinned by the
# distribution) compresses it and shortens them, 38 KB -> 33 KB brotli, less to download and
# parse before the first frame. The top-level names stay: the page's own script and the
# browser tests call the runtime by them.
find_program(LG_TERSER terser)
if(NOT LG_TERSER)
  message(FATAL_ERROR "terser is missing, so the page's JavaScript cannot be minified. "
                      "Run scripts/setup.sh (it installs Debian's terser).")
endif()
# Minifies a linked target's JavaScript in place, once it is linked.
function(lg_minify_linked_js target file what)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            ${LG_TERSER} ${CMAKE_BINARY_DIR}/linked/${file} --compress --mangle
            --output ${CMAKE_BINARY_DIR}/linked/${file}
    COMMENT "Minifying ${what}"
    VERBATIM)
endfunction()
lg_minify_linked_js(littlegrill littlegrill.js "the game's JavaScript")

# The page's own Vorbis decoder (platform/web/vorbis), for a browser that cannot decode Ogg
# Vorbis itself: a module of its own, never part of the game's code, that the page fetches only
# then. The same size-first flags; no file system, Emscripten's small allocator.
add_executable(lg_web_vorbis ${PROJECT_SOURCE_DIR}/platform/web/vorbis/VorbisModule.c)
target_include_directories(lg_web_vorbis SYSTEM PRIVATE /usr/include/stb)
target_compile_options(lg_web_vorbis PRIVATE -Wall -Wextra -Werror ${LG_WEB_CODE_FLAGS})
target_link_options(lg_web_vorbis PRIVATE
  ${LG_WEB_CODE_FLAGS} -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH=1
  -sMODULARIZE=1 -sEXPORT_NAME=LgVorbis -sEXPORTED_FUNCTIONS=_malloc,_free)
set_target_properties(lg_web_vorbis PROPERTIES OUTPUT_NAME vorbis SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/linked)
lg_minify_linked_js(lg_web_vorbis vorbis.js "the Vorbis decoder's JavaScript")

# The page around the bundle: the manifest, the icons and pictures (cmake/WebPage.cmake), then
# the delivery: hashed names, the page with its download plan, the service worker and the
# precompressed twins (scripts/web-pack.mjs).
find_program(LG_RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB LG_WEB_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
add_custom_command(OUTPUT ${LG_WEB_OUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DOUT=${LG_WEB_OUT} -DRSVG=${LG_RSVG_CONVERT}
          -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
  COMMAND ${LG_NODE} ${PROJECT_SOURCE_DIR}/scripts/web-pack.mjs page ${PROJECT_SOURCE_DIR} ${LG_WEB_ASSETS}
          ${CMAKE_BINARY_DIR}/linked ${LG_WEB_OUT}
  DEPENDS littlegrill lg_web_vorbis ${LG_WEB_PAGE_FILES} ${LG_WEB_ASSET_FILES} ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
          ${PROJECT_SOURCE_DIR}/scripts/web-pack.mjs
  COMMENT "Writing the page, its icons, its download plan and the service worker"
  VERBATIM)
add_custom_target(lg_web_page ALL DEPENDS ${LG_WEB_OUT}/sw.js)

# The benchmark's yardstick (bench/web/web-bench.mjs): a minimal WebGL2 page, same toolchain
# and optimisation, built only when asked for.
add_executable(lg_web_quad EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/web/MinimalQuad.cpp)
target_compile_options(lg_web_quad PRIVATE ${LG_WEB_CXX_FLAGS})
target_link_options(lg_web_quad PRIVATE ${LG_WEB_CODE_FLAGS} -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web)
set_target_properties(lg_web_quad PROPERTIES OUTPUT_NAME quad SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_SOURCE_DIR}/build/web-bench)
add_custom_command(TARGET lg_web_quad POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/bench/web/index.html ${PROJECT_SOURCE_DIR}/build/web-bench/index.html)

# The shims' own check, run under node by tests/web/compat.test.mjs.
add_executable(lg_web_compat_check ${PROJECT_SOURCE_DIR}/tests/web/compat/main.cpp)
target_compile_options(lg_web_compat_check PRIVATE ${LG_WEB_CXX_FLAGS})
target_link_options(lg_web_compat_check PRIVATE ${LG_WEB_CODE_FLAGS} -sENVIRONMENT=node)
set_target_properties(lg_web_compat_check PROPERTIES OUTPUT_NAME compat_check SUFFIX ".js")
