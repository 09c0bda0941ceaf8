# Message boxes, help and the headless test driver.
target_sources(korvat_ui PRIVATE
  MessageForm.cpp
  Help.cpp
  HelpForm.cpp
  TestDriver.cpp
)

# The help file: written as UTF-8 text, delivered in Shift-JIS beside the program.
set(KORVAT_HELP_SOURCE ${CMAKE_SOURCE_DIR}/resources/help/korvat-hlp.txt)
set(KORVAT_HELP_FILE ${KORVAT_GAME_DIR}/korvat.hlp)
add_custom_command(
  OUTPUT ${KORVAT_HELP_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVAT_GAME_DIR}
  COMMAND iconv -f UTF-8 -t CP932 -o ${KORVAT_HELP_FILE}.tmp ${KORVAT_HELP_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E rename ${KORVAT_HELP_FILE}.tmp ${KORVAT_HELP_FILE}
  DEPENDS ${KORVAT_HELP_SOURCE}
  COMMENT "Help file korvat.hlp (Shift-JIS)"
  VERBATIM)
add_custom_target(korvat_help ALL DEPENDS ${KORVAT_HELP_FILE})
add_dependencies(korvat_ui korvat_help)
