# Tests of the shared procedures and the random generator.
list(APPEND CORE_TEST_SOURCES ProceduresTest.cpp RandomTest.cpp)

# The form and control procedures need the platform layer's screen: a program of their own.
korvat_test(test_form_procedures SOURCES FormProceduresTest.cpp LIBS korvat_core)
