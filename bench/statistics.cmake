# RecomputeStatistics of the sample pattern, and beside it numpy's mean and
# variance on the same values (statistics_numpy runs the benchmark itself
# and prints the ratios).
labplayer_bench(statistics_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/StatisticsBench.cpp LIBS statistics_model)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/statistics_numpy.py ${CMAKE_BINARY_DIR}/bench/statistics_numpy COPYONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
