# The combinatorics lab's listings of up to 3001 rows, each against 0.3 ms.
labplayer_bench(lab04_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab04Bench.cpp LIBS combinatorics_model)
