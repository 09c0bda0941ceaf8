# The screen, forms, the control base, the application, and panels, labels and buttons.
target_sources(korvat_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cursors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
)

# The program's resources (cursors, pictures, the help file), compiled into the layer.
qt_add_resources(KORVAT_RESOURCE_SOURCES ${CMAKE_SOURCE_DIR}/resources/korvat.qrc)
target_sources(korvat_ui PRIVATE ${KORVAT_RESOURCE_SOURCES})
