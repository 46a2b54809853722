# The two-dice lab file.
labplayer_fuzz(Lab22FileFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab22FileFuzz.cpp LIBS games_model)
