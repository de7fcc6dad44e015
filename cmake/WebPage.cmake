# Writes the pictures around the web bundle into OUT: the manifest, the turn-the-phone and
# goodbye pictures, and the 192 and 512 px maskable icons (the game's own art on a full-bleed
# background). scripts/web-pack.mjs writes the page and the service worker after it.
# cmake -DSOURCE=<repo> -DOUT=<build/web> -DRSVG=<rsvg-convert> -P WebPage.cmake
set(page ${SOURCE}/web)
foreach(name manifest.webmanifest turn-phone.svg goodbye.svg)
  configure_file(${page}/${name} ${OUT}/${name} COPYONLY)
endforeach()

# A maskable icon keeps its picture inside the middle 80 % circle; the background fills the
# rest, so any launcher mask cuts only colour.
file(READ ${SOURCE}/assets/art/dishes/kebab_roasted.svg art)
string(REGEX REPLACE "<\\?xml[^>]*>" "" art "${art}")
string(REGEX REPLACE "<svg [^>]*viewBox=\"([^\"]*)\"[^>]*>" "<svg x=\"61\" y=\"162\" width=\"390\" height=\"278\" viewBox=\"\\1\">" art "${art}")
file(WRITE ${OUT}/icon.svg
"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">
<rect width=\"512\" height=\"512\" fill=\"#ffb347\"/>
<circle cx=\"256\" cy=\"256\" r=\"200\" fill=\"#fff3d6\"/>
<ellipse cx=\"256\" cy=\"345\" rx=\"150\" ry=\"36\" fill=\"#f4d9a6\"/>
<g transform=\"rotate(-18 256 256)\">${art}</g>
</svg>
")
foreach(size 192 512)
  execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${OUT}/icon-${size}.png ${OUT}/icon.svg
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OUT}/icon.svg: rsvg-convert cannot draw the ${size} px icon")
  endif()
endforeach()
file(REMOVE ${OUT}/icon.svg)

