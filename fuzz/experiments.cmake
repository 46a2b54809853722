# The classical probability lab's readers: lab files, queries and task files.
labplayer_fuzz(Lab01FileFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab01FileFuzz.cpp LIBS experiments_model)
labplayer_fuzz(Lab01TaskFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab01TaskFuzz.cpp LIBS experiments_model)
