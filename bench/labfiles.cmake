# Loading a lab file with a megabyte line, per lab reader.
labplayer_bench(labfile_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/LabFileBench.cpp
                LIBS experiments_model sets_model combinatorics_model)
