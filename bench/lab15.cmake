# Trials per second of the Bertrand paradox lab, per chord method, and beside
# them the same experiment vectorised with numpy (lab15_numpy runs the
# benchmark itself and prints the ratios).
labplayer_bench(lab15_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab15Bench.cpp LIBS experiments_model)
target_compile_definitions(lab15_bench PRIVATE LABPLAYER_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/lab15_numpy.py ${CMAKE_BINARY_DIR}/bench/lab15_numpy COPYONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
