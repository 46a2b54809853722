# Trials shown per second by the classical probability lab's window on each
# page, with the series timer at 0 ms.
if(LABPLAYER_WITH_QT)
  labplayer_bench(lab01_window_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab01WindowBench.cpp LIBS experiments_view)
  target_compile_definitions(lab01_window_bench PRIVATE LABPLAYER_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
endif()
