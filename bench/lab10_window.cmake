# What the text lab's window does on its own thread while a 3 MB text is
# edited: a keystroke, taking the memo's text for the worker, showing a count.
if(LABPLAYER_WITH_QT)
  labplayer_bench(lab10_window_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab10WindowBench.cpp LIBS statistics_view)
endif()
