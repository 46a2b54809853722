# Trials per second of the geometric probability lab's model; lab02_numpy
# runs the benchmark and sets both cases beside numpy's vectorised ones.
labplayer_bench(lab02_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab02Bench.cpp LIBS experiments_model)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/lab02_numpy.py ${CMAKE_BINARY_DIR}/bench/lab02_numpy COPYONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
