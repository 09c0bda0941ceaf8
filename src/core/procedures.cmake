# The shared procedures and the random generator.
target_sources(korvat_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Procedures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormProcedures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Random.cpp
)
