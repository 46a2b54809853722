# The notebook-sheet lab's reader of lab files.
labplayer_fuzz(Lab12FileFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab12FileFuzz.cpp LIBS experiments_model)
