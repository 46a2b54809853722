# The classical probability lab's readers: lab files, queries and task files.
labplayer_fuzz(Lab01FileFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab01FileFuzz.cpp LIBS experiments_model)
