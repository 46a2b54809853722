# The text statistics lab's readers: document XML, plain text, counting.
labplayer_fuzz(Lab10DocumentFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab10DocumentFuzz.cpp LIBS statistics_model)
