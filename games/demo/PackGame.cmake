# Assembles the demo game's folder the way a shipped game is laid out:
#
#   OUT/game.json
#   OUT/Resources/            built-in resources, scripts enciphered under LuaScripts/
#   OUT/assets/res/           resource packages and their manifest "res"
#
# Run by the coil_demo_game target:
#   cmake -DPACK=<coil-pack> -DSOURCE=<games/demo> -DSTAGE=<scratch folder> -DOUT=<game folder> -P PackGame.cmake
#
# The packages are built from a staging tree: the templates and layout of
# Packages/, the sprites drawn into art/ (under Art/, the head icons under
# Atlas/SnakeEmot/), and a settings file per sprite with its pixels per unit.

foreach(var PACK SOURCE STAGE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PackGame.cmake needs -D${var}=...")
  endif()
endforeach()

function(run_pack)
  execute_process(COMMAND ${PACK} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "coil-pack ${ARGN} failed (${status}):\n${output}${errors}")
  endif()
endfunction()

# World art is drawn at 64 pixels per unit, the protection cover at 256; UI
# pictures keep the default of 100, which shows them at their pixel size.
function(pixels_per_unit relative out)
  if(relative MATCHES "^common/cover\\.png$")
    set(${out} 256 PARENT_SCOPE)
  elseif(relative MATCHES "^(ui|emote)/")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} 64 PARENT_SCOPE)
  endif()
endfunction()

function(stage_sprite from to ppu)
  configure_file(${from} ${to} COPYONLY)
  if(ppu)
    file(WRITE ${to}.json "{\"pixelsPerUnit\": ${ppu}}\n")
  endif()
endfunction()

# The panel picture is drawn as a nine-slice with 16-pixel borders: it is
# staged once more per slice (Art/ui/panel_tl ... panel_br), each copy with
# the rectangle of its slice, so the HUD can stretch the edges and the middle
# and keep the corners.
function(stage_nine_slice from to_prefix border)
  file(READ ${from} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 width_hex)
  string(SUBSTRING ${header} 8 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  math(EXPR inner_w "${width} - 2 * ${border}")
  math(EXPR inner_h "${height} - 2 * ${border}")
  math(EXPR right "${width} - ${border}")
  math(EXPR top "${height} - ${border}")
  # name:x:y:w:h, in pixels from the bottom left
  set(slices
    "tl:0:${top}:${border}:${border}" "t:${border}:${top}:${inner_w}:${border}" "tr:${right}:${top}:${border}:${border}"
    "l:0:${border}:${border}:${inner_h}" "c:${border}:${border}:${inner_w}:${inner_h}"
    "r:${right}:${border}:${border}:${inner_h}"
    "bl:0:0:${border}:${border}" "b:${border}:0:${inner_w}:${border}" "br:${right}:0:${border}:${border}")
  foreach(slice IN LISTS slices)
    string(REPLACE ":" ";" fields "${slice}")
    list(GET fields 0 name)
    list(GET fields 1 x)
    list(GET fields 2 y)
    list(GET fields 3 w)
    list(GET fields 4 h)
    configure_file(${from} ${to_prefix}_${name}.png COPYONLY)
    file(WRITE ${to_prefix}_${name}.png.json "{\"rect\": [${x}, ${y}, ${w}, ${h}]}\n")
  endforeach()
endfunction()

file(REMOVE_RECURSE ${STAGE})
file(COPY ${SOURCE}/Packages/ DESTINATION ${STAGE})
file(GLOB_RECURSE art RELATIVE ${SOURCE}/art ${SOURCE}/art/*.png)
list(SORT art)
foreach(relative IN LISTS art)
  pixels_per_unit(${relative} ppu)
  if(relative MATCHES "^emote/([0-9]+)\\.png$")
    stage_sprite(${SOURCE}/art/${relative} ${STAGE}/Atlas/SnakeEmot/${CMAKE_MATCH_1}.png "${ppu}")
  else()
    stage_sprite(${SOURCE}/art/${relative} ${STAGE}/Art/${relative} "${ppu}")
  endif()
  if(relative STREQUAL "ui/panel.png")
    stage_nine_slice(${SOURCE}/art/${relative} ${STAGE}/Art/ui/panel 16)
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT}/assets ${OUT}/Resources)
file(MAKE_DIRECTORY ${OUT})
run_pack(package ${STAGE} ${OUT}/assets/res)
file(COPY ${SOURCE}/Resources/ DESTINATION ${OUT}/Resources)
run_pack(encipher-tree ${SOURCE}/LuaScripts ${OUT}/Resources/LuaScripts)
configure_file(${SOURCE}/game.json ${OUT}/game.json COPYONLY)
