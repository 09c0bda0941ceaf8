# Time: the tick count, Sleep, the scheduler with its real and virtual clock, timers and the
# paced threads; and where uncaught exceptions go.
target_sources(korvat_ui PRIVATE Clock.cpp Timer.cpp Thread.cpp Errors.cpp)
