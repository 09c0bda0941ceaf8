# The title screen and its dialogs: the prologue, the version box, the name entry, the load
# dialog, and the object sheet the backdrop takes its colours from.
target_sources(korvat_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Title.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Prologue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NameEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectSheet.cpp
)
