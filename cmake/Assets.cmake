# Builds the runtime asset folder: rasterised and packed art, synthesised sounds, the font,
# scene files and project settings. Everything comes from the repo; nothing is downloaded.
set(LG_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)

file(GLOB_RECURSE LG_SCENE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/scenes/*.json)
add_custom_target(lg_assets
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LG_ASSET_OUT}/scenes
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets/scenes ${LG_ASSET_OUT}/scenes
  COMMENT "Assets")
