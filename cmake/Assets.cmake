# Builds the runtime asset folder: rasterised and packed art, synthesised sounds, the string
# tables and the glyphs baked from them, scene files and project settings. Everything comes from the repo; nothing is downloaded.
# Each step re-runs only when its inputs change: one rasterisation per SVG, one packing of the
# whole atlas, one synthesis of all sounds, one copy per plain file.
set(LG_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
set(LG_ASSET_WORK ${CMAKE_BINARY_DIR}/asset-work)

find_program(LG_RSVG_CONVERT rsvg-convert)
if(NOT LG_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing, so the art cannot be rasterised. "
                      "Run scripts/setup.sh (it installs librsvg2-bin).")
endif()
find_program(LG_PNGQUANT pngquant)
if(NOT LG_PNGQUANT)
  message(FATAL_ERROR "pngquant is missing, so the atlas pages cannot be made small. "
                      "Run scripts/setup.sh (it installs pngquant).")
endif()
find_program(LG_OGGENC oggenc)
if(NOT LG_OGGENC)
  message(FATAL_ERROR "oggenc is missing, so the sounds cannot be compressed. "
                      "Run scripts/setup.sh (it installs vorbis-tools).")
endif()
find_program(LG_ESPEAK espeak-ng)
if(NOT LG_ESPEAK)
  message(FATAL_ERROR "espeak-ng is missing, so the voice cues cannot be recorded. "
                      "Run scripts/setup.sh (it installs espeak-ng).")
endif()

# The fallbacks for what the cartoon font (assets/fonts) lacks, from Debian's font packages:
# Comfortaa (rounded like it) for Cyrillic and the Turkish letters, WenQuanYi Micro Hei for
# Japanese, Chinese and Korean.
set(LG_FALLBACK_FONTS
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
foreach(font ${LG_FALLBACK_FONTS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing, so the glyphs of some languages cannot be baked. "
                        "Run scripts/setup.sh (it installs fonts-comfortaa and fonts-wqy-microhei).")
  endif()
endforeach()

# Copies each file of `files` (absolute paths below `from`) to the same place below `to`;
# appends the copies to the list variable named `out_list`.
function(lg_copy_assets from to out_list)
  set(copies ${${out_list}})
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH relative ${from} ${source})
    set(copy ${to}/${relative})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${copy}
      DEPENDS ${source}
      COMMENT "Copying ${relative}"
      VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  set(${out_list} ${copies} PARENT_SCOPE)
endfunction()

# Every assets/art/**/*.svg becomes a PNG at 2x, then all of them one atlas, saved at 2x and
# 1x (folders 2x/ and 1x/), palette-quantised and premultiplied. Appends the atlas
# description to the list variable named `out_list`.
function(lg_art_rules out_list)
  set(art ${PROJECT_SOURCE_DIR}/assets/art)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS ${art}/*.svg)
  list(SORT svgs)
  set(pngs)
  set(names "")
  foreach(svg IN LISTS svgs)
    file(RELATIVE_PATH relative ${art} ${svg})
    string(REGEX REPLACE "\\.svg$" "" name ${relative})
    set(png ${LG_ASSET_WORK}/art/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND svg_raster --svg ${svg} --png ${png} --rsvg ${LG_RSVG_CONVERT} --scale 2
      DEPENDS ${svg} svg_raster
      COMMENT "Rasterising ${name}"
      VERBATIM)
    list(APPEND pngs ${png})
    string(APPEND names "${name}\n")
  endforeach()
  # Rewritten only when the set of sprites changes, so it never triggers a repack by itself.
  set(list ${LG_ASSET_WORK}/sprites.txt)
  file(CONFIGURE OUTPUT ${list} CONTENT "${names}" @ONLY)
  set(atlas ${LG_ASSET_OUT}/atlas.json)
  add_custom_command(OUTPUT ${atlas}
    COMMAND atlas_pack --list ${list} --png ${LG_ASSET_WORK}/art --svg ${art} --out ${LG_ASSET_OUT}
            --pngquant ${LG_PNGQUANT}
    DEPENDS ${list} ${pngs} ${svgs} atlas_pack
    COMMENT "Packing the sprite atlas"
    VERBATIM)
  set(${out_list} ${${out_list}} ${atlas} PARENT_SCOPE)
endfunction()

# The sound effects, the music and the voice cues, with their manifest: Ogg Vorbis in the
# asset folder, the WAV masters (which the tests measure) in the work folder.
function(lg_sound_rules out_list)
  set(sounds ${PROJECT_SOURCE_DIR}/assets/sounds)
  set(manifest ${LG_ASSET_OUT}/sounds/manifest.json)
  add_custom_command(OUTPUT ${manifest}
    COMMAND sound_synth --effects ${sounds}/effects.json --music ${sounds}/music.json
            --voices ${sounds}/voices.json --espeak ${LG_ESPEAK} --oggenc ${LG_OGGENC}
            --work ${LG_ASSET_WORK}/voices --masters ${LG_ASSET_WORK}/sounds --out ${LG_ASSET_OUT}/sounds
    DEPENDS ${sounds}/effects.json ${sounds}/music.json ${sounds}/voices.json sound_synth
    COMMENT "Synthesising the sounds and recording the voice cues"
    VERBATIM)
  set(${out_list} ${${out_list}} ${manifest} PARENT_SCOPE)
endfunction()

# The string tables, copied, and a glyph atlas baked for each (fonts/glyphs-TAG.lgf) with the
# licences of the fonts they draw from. Appends the outputs to the list variable `out_list`.
function(lg_text_rules out_list)
  file(GLOB tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/strings/*.json)
  set(cartoon ${PROJECT_SOURCE_DIR}/assets/fonts/ComicNeue-Bold.otf)
  set(baked)
  foreach(table ${tables})
    get_filename_component(tag ${table} NAME_WE)
    list(APPEND baked ${LG_ASSET_OUT}/fonts/glyphs-${tag}.lgf)
  endforeach()
  add_custom_command(OUTPUT ${baked}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LG_ASSET_OUT}/fonts
    COMMAND font_bake --strings ${PROJECT_SOURCE_DIR}/assets/strings --each-language ${LG_ASSET_OUT}/fonts
            ${cartoon} ${LG_FALLBACK_FONTS}
    DEPENDS ${tables} ${cartoon} ${LG_FALLBACK_FONTS} font_bake
    COMMENT "Baking the glyphs of each language"
    VERBATIM)
  set(outputs ${${out_list}} ${baked})
  foreach(licence comfortaa:Comfortaa wqy-microhei:WenQuanYi-Micro-Hei)
    string(REPLACE ":" ";" parts ${licence})
    list(GET parts 0 package)
    list(GET parts 1 name)
    set(copy ${LG_ASSET_OUT}/fonts/${name}-copyright.txt)
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/doc/fonts-${package}/copyright ${copy}
      DEPENDS /usr/share/doc/fonts-${package}/copyright
      VERBATIM)
    list(APPEND outputs ${copy})
  endforeach()
  lg_copy_assets(${PROJECT_SOURCE_DIR}/assets ${LG_ASSET_OUT} outputs ${tables})
  set(${out_list} ${outputs} PARENT_SCOPE)
endfunction()

# Defines `lg_assets`, which brings the whole asset folder up to date. Called from
# tools/CMakeLists.txt once the tools exist.
function(lg_asset_pipeline)
  set(asset_files)
  lg_art_rules(asset_files)
  lg_sound_rules(asset_files)
  lg_text_rules(asset_files)
  file(GLOB_RECURSE scenes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/scenes/*.json)
  lg_copy_assets(${PROJECT_SOURCE_DIR}/assets ${LG_ASSET_OUT} asset_files
    ${scenes}
    ${PROJECT_SOURCE_DIR}/assets/project.json
    ${PROJECT_SOURCE_DIR}/assets/settings.json
    ${PROJECT_SOURCE_DIR}/assets/fonts/OFL.txt)
  add_custom_target(lg_assets DEPENDS ${asset_files})
endfunction()
