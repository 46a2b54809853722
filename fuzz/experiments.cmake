# The classical probability lab's readers: lab files, queries and task files.
labplayer_fuzz(Lab01FileFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab01FileFuzz.cpp LIBS experiments_model)
labplayer_fuzz(Lab01TaskFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab01TaskFuzz.cpp LIBS experiments_model)
# The geometric probability lab's lab files.
labplayer_fuzz(Lab02FileFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab02FileFuzz.cpp LIBS experiments_model)
