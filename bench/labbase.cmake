labplayer_bench(labbase_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/LabbaseBench.cpp LIBS labbase_model)
