# The control kinds beyond panels, labels and buttons, and the menus.
list(APPEND UI_TEST_SOURCES
  ControlsLookTest.cpp
  EditTest.cpp
  ListBoxTest.cpp
  GridTest.cpp
  ScrollBarTest.cpp
  StdControlsTest.cpp
  MenuTest.cpp
)
