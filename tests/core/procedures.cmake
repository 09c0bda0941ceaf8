# Tests of the shared procedures and the random generator.
list(APPEND CORE_TEST_SOURCES ProceduresTest.cpp RandomTest.cpp FormProceduresTest.cpp)
