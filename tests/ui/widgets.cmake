# Forms, controls, the screen and the application.
list(APPEND UI_TEST_SOURCES FormTest.cpp ControlTest.cpp ApplicationTest.cpp)
