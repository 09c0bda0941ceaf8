# Plays one scenario script in a fresh copy of the sample game folder, so that no scenario
# changes the build's game folder or meets what another one left behind (they run in parallel).
#   cmake -DRUNNER=korvat-script -DGAME=game -DSCRIPT=x.kvs -DNAME=x -DWORK=runs -DSHOTS=shots -P RunScenario.cmake
# The copy is removed when the scenario holds and kept for a look when it fails. Pictures the
# script takes (shot) are kept in SHOTS/NAME either way.
foreach(var RUNNER GAME SCRIPT NAME WORK SHOTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunScenario.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS "${RUNNER}")
  message(FATAL_ERROR "${RUNNER} is not built: build the target korvat-script first")
endif()
if(NOT EXISTS "${GAME}/data/vj_data")
  message(FATAL_ERROR "${GAME} holds no sample data: build the target sample_data first")
endif()

file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND mktemp -d "${WORK}/${NAME}-XXXXXX"
  OUTPUT_VARIABLE dir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0 OR dir STREQUAL "")
  message(FATAL_ERROR "no temporary folder could be made in ${WORK}")
endif()
# The game folder as a player's copy has it, less the program itself: the runner is the program.
file(COPY "${GAME}/" DESTINATION "${dir}" PATTERN "korvat" EXCLUDE)

execute_process(COMMAND "${RUNNER}" "${dir}" "${SCRIPT}" RESULT_VARIABLE rc)

file(GLOB pictures "${dir}/*.png")
if(pictures)
  file(REMOVE_RECURSE "${SHOTS}/${NAME}")
  file(MAKE_DIRECTORY "${SHOTS}/${NAME}")
  file(COPY ${pictures} DESTINATION "${SHOTS}/${NAME}")
endif()

if(rc STREQUAL "0")
  file(REMOVE_RECURSE "${dir}")
else()
  message(FATAL_ERROR "scenario ${NAME} failed (korvat-script: ${rc}); its game folder is kept in ${dir}")
endif()
