# Tests of the title screen and its dialogs. They drive the forms on Qt's offscreen screen
# with the test driver, start the program through its entry, and read the sample game folder.
target_sources(test_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TitleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NameEntryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrologueTest.cpp
)
target_link_libraries(test_core PRIVATE korvat_app)
add_dependencies(test_core sample_data korvat_help)
