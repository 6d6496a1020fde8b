# Fails when an #include points the wrong way between the layers (docs/Architecture.md):
#   engine/ never includes a game header;
#   game/ never includes an engine module's detail/ header;
#   game/ outside game/foundation/ never includes a foundation detail/ header;
#   game/battle/ never includes game/interface/;
#   game/platform/ reaches battle only through the seam battle/BattleViews.h;
#   engine/ never names the game: its name, folder and prefix come from engine::AppIdentity.
# Run with: cmake -DROOT=<source dir> -P scripts/CheckIncludes.cmake (ctest runs it as a test).
if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludes: pass -DROOT=<source dir>")
endif()

set(violations "")

# Appends "<file>:<line>: <include> (<why>)" for every include in `files` matching `pattern`.
function(check_files files pattern why)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      if(line MATCHES "\"([^\"]+)\"")
        set(included "${CMAKE_MATCH_1}")
        if(included MATCHES "${pattern}")
          file(RELATIVE_PATH relative "${ROOT}" "${file}")
          list(APPEND violations "${relative}: ${included} (${why})")
        endif()
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

function(sources_under folder out)
  file(GLOB_RECURSE found "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

sources_under(engine engineFiles)
check_files("${engineFiles}" "^(foundation|battle|platform|interface|autoplay)/" "engine includes game")

sources_under(game gameFiles)
check_files("${gameFiles}" "^(engine/)?detail/" "game includes an engine detail/ header")

set(outsideFoundation "${gameFiles}")
list(FILTER outsideFoundation EXCLUDE REGEX "^${ROOT}/game/foundation/")
check_files("${outsideFoundation}" "^foundation/(.*/)?detail/" "game includes a foundation detail/ header")

sources_under(game/battle battleFiles)
check_files("${battleFiles}" "^(interface|autoplay)/" "battle includes the interface")

sources_under(game/platform platformFiles)
check_files("${platformFiles}" "^battle/(.*)$" "platform reaches battle only through battle/BattleViews.h")
# The seam itself is allowed.
list(FILTER violations EXCLUDE REGEX ": battle/BattleViews\\.h \\(")

# The game's name in any case, in the engine's sources and build files.
file(GLOB_RECURSE engineBuildFiles "${ROOT}/engine/*CMakeLists.txt" "${ROOT}/engine/*.cmake")
foreach(file IN LISTS engineFiles engineBuildFiles)
  file(STRINGS "${file}" named REGEX "[Vv][Aa][Rr][Nn][Hh][Oo][Ll][Tt]")
  if(named)
    file(RELATIVE_PATH relative "${ROOT}" "${file}")
    list(APPEND violations "${relative}: names the game (set it through engine::AppIdentity)")
  endif()
endforeach()

if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "CheckIncludes: ${count} place(s) against the layer directions:\n  ${text}")
endif()
message(STATUS "CheckIncludes: include directions hold")
