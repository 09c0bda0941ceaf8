# Message boxes, help and the test driver.
list(APPEND UI_TEST_SOURCES DialogsTest.cpp HelpTest.cpp TestDriverTest.cpp DemoFormTest.cpp)
# The help test also reads the help file the build delivers beside the program.
set_property(SOURCE HelpTest.cpp APPEND PROPERTY COMPILE_DEFINITIONS KORVAT_GAME_DIR="${KORVAT_GAME_DIR}")
