# The engine, the platforms and the game in layers, each a library of its folders that links
# only the layers below it:
#
#   platform api (Platform.h, SmallFile) -> headless -> desktop (with gles), web logic
#   platform api -> core -> render -> tween, input, audio -> ui -> scene -> world
#   engine -> game: outside, options, effects, demo -> ads -> flow, gallery -> cooking, decor
#          -> access -> autoplay -> review -> the game's component list
#
# A layer's include root holds its own folders and nothing else (links into the source tree),
# and a library sees the roots of the layers it links. So an include of a layer above, or of
# one it does not link, names a header its compiler cannot find, and the build stops there
# (tests/LayerRulesTest.cpp tries it). The app, the tests and the benchmarks see the whole tree.

set(LG_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# lg_include_root(NAME DIR PATH...): a root NAME holding each source PATH at its own place.
function(lg_include_root name)
  foreach(path ${ARGN})
    set(link ${LG_LAYER_ROOTS}/${name}/${path})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(REMOVE ${link})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${link} SYMBOLIC)
  endforeach()
endfunction()

# The platform's interface, its small-file reader and its one PNG decoder, under every layer that
# talks to a device.
# Result, the one vocabulary type of the whole tree, comes with it.
lg_include_root(platform platform/Platform.h platform/PngHeader.h platform/PngPixels.h platform/SmallFile.h engine/core/Result.h)
add_library(lg_platform_api STATIC ${PROJECT_SOURCE_DIR}/platform/SmallFile.cpp ${PROJECT_SOURCE_DIR}/platform/PngPixels.cpp)
target_compile_options(lg_platform_api PRIVATE ${LG_WARNINGS})
target_include_directories(lg_platform_api PUBLIC ${LG_LAYER_ROOTS}/platform)
target_include_directories(lg_platform_api SYSTEM PRIVATE ${LG_STB_DIR})

# lg_folder_layer(TARGET ROOT FOLDERS folder... BELOW library...): the library TARGET of the
# .cpp files of FOLDERS (not of their subfolders), whose compiler sees only the root ROOT of
# those folders and the roots of the libraries BELOW.
function(lg_folder_layer target root)
  cmake_parse_arguments(arg "" "" "FOLDERS;BELOW" ${ARGN})
  lg_include_root(${root} ${arg_FOLDERS})
  set(sources)
  foreach(folder ${arg_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_compile_options(${target} PRIVATE ${LG_WARNINGS})
  target_include_directories(${target} PUBLIC ${LG_LAYER_ROOTS}/${root})
  target_include_directories(${target} SYSTEM PUBLIC ${LG_STB_DIR})
  target_link_libraries(${target} PUBLIC ${arg_BELOW})
endfunction()

# lg_engine_layer(NAME BELOW...): the library lg_NAME of engine/NAME, over the layers BELOW.
function(lg_engine_layer layer)
  lg_include_root(${layer} engine/${layer})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${layer}/*.cpp)
  add_library(lg_${layer} STATIC ${sources})
  target_compile_options(lg_${layer} PRIVATE ${LG_WARNINGS})
  target_include_directories(lg_${layer} PUBLIC ${LG_LAYER_ROOTS}/${layer})
  target_include_directories(lg_${layer} SYSTEM PUBLIC ${LG_STB_DIR})
  foreach(below ${ARGN})
    target_link_libraries(lg_${layer} PUBLIC lg_${below})
  endforeach()
endfunction()

lg_engine_layer(core platform_api)
target_link_libraries(lg_core PUBLIC nlohmann_json::nlohmann_json Threads::Threads)
lg_engine_layer(render core platform_api)
lg_engine_layer(tween core render)
lg_engine_layer(input core render platform_api)
lg_engine_layer(audio core render platform_api)
lg_engine_layer(ui core render input)
lg_engine_layer(scene core render tween input audio ui)
lg_engine_layer(world core render tween input audio ui scene)

# The whole engine, for the game, the platforms and the tests.
add_library(lg_engine INTERFACE)
target_link_libraries(lg_engine INTERFACE lg_world)

# ---- the platforms -----------------------------------------------------------------------
# Headless: no window, scripted input, the file and memory stores of photos and preferences.
lg_folder_layer(lg_platform_headless platform_headless FOLDERS platform/headless
                BELOW lg_platform_api PkgConfig::VORBISFILE)

if(LG_DESKTOP)
  add_compile_definitions(LG_HAVE_DESKTOP=1)
  find_package(SDL2 REQUIRED)
  find_package(OpenAL REQUIRED)
  # The desktop falls back to the headless silent audio device and shares its WAV reader.
  lg_folder_layer(lg_platform_desktop platform_desktop FOLDERS platform/desktop platform/gles
                  BELOW lg_platform_api lg_platform_headless SDL2::SDL2 GLESv2 ${OPENAL_LIBRARY})
  target_include_directories(lg_platform_desktop SYSTEM PUBLIC ${OPENAL_INCLUDE_DIR})
endif()

# The web platform's pure logic (pointer, sound gate, frame clock, the lasting photo store):
# no Emscripten in it, so its tests run here too. Its photo store keeps PNG bytes with the
# headless codec.
lg_folder_layer(lg_platform_web_logic platform_web_logic FOLDERS platform/web/logic BELOW lg_platform_headless)

# ---- the game ----------------------------------------------------------------------------
# lg_game_layer(FOLDER BELOW...): the library lg_game_FOLDER of game/FOLDER.
function(lg_game_layer folder)
  set(below lg_engine)
  foreach(other ${ARGN})
    list(APPEND below lg_game_${other})
  endforeach()
  lg_folder_layer(lg_game_${folder} game_${folder} FOLDERS game/${folder} BELOW ${below})
endfunction()

# The way out of the game (an address opened once a grown-up passed the scene's check), below
# everything that offers one.
lg_game_layer(outside)
# The play settings a grown-up chose (volumes, calm screen, touch areas, switch play), read
# everywhere.
lg_game_layer(options)
lg_game_layer(effects options)
lg_game_layer(demo)
lg_game_layer(ads outside)
lg_game_layer(flow ads outside options)
lg_game_layer(gallery ads options)
lg_game_layer(cooking ads flow options)
lg_game_layer(decor ads flow gallery)
# Keys, gamepads and one switch, over every scene they play.
lg_game_layer(access cooking flow options)
lg_game_layer(autoplay access cooking flow)
lg_game_layer(review ads autoplay)
# The list of the game's components, over all of it.
lg_include_root(game game/GameComponents.h)
add_library(lg_game STATIC ${PROJECT_SOURCE_DIR}/game/GameComponents.cpp)
target_compile_options(lg_game PRIVATE ${LG_WARNINGS})
target_include_directories(lg_game PUBLIC ${LG_LAYER_ROOTS}/game)
target_link_libraries(lg_game PUBLIC lg_game_outside lg_game_options lg_game_access lg_game_effects lg_game_demo lg_game_ads lg_game_flow
                                     lg_game_gallery lg_game_cooking lg_game_decor lg_game_autoplay lg_game_review)
