labplayer_fuzz(Lab04FileFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab04FileFuzz.cpp LIBS combinatorics_model)
