# Trials per second of the notebook-sheet lab (Buffon's needle), and beside
# them the same experiment vectorised with numpy (lab12_numpy runs the
# benchmark itself and prints the ratios).
labplayer_bench(lab12_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab12Bench.cpp LIBS experiments_model)
target_compile_definitions(lab12_bench PRIVATE LABPLAYER_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/lab12_numpy.py ${CMAKE_BINARY_DIR}/bench/lab12_numpy COPYONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
