# The control kinds beyond panels, labels and buttons, and the menus.
target_sources(korvat_ui PRIVATE
  ControlsShared.cpp
  Strings.cpp
  StdControls.cpp
  Edit.cpp
  ListBox.cpp
  ComboBox.cpp
  ListView.cpp
  StringGrid.cpp
  Image.cpp
  Splitter.cpp
  Menus.cpp
  ScrollBar.cpp
  Tabs.cpp
)
