list(APPEND UI_TEST_SOURCES ClockTest.cpp TimerTest.cpp ThreadTest.cpp)
