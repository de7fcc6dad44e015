# The engine in layers, each a library of one folder of engine/ that links only the layers
# below it:
#
#   core -> render -> tween, input, audio -> ui -> scene -> world
#
# A layer's include root holds its own folder and nothing else (a link into the source tree),
# and a library sees the roots of the layers it links. So an include of a layer above, or of
# one it does not link, names a header its compiler cannot find, and the build stops there.
# The game, the app and the tests see the whole tree.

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

# The platform's interface, under every layer that talks to a device.
# Result, the one vocabulary type of the whole tree, comes with it.
lg_include_root(platform platform/Platform.h platform/PngHeader.h engine/core/Result.h)
add_library(lg_platform_api INTERFACE)
target_include_directories(lg_platform_api INTERFACE ${LG_LAYER_ROOTS}/platform)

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
