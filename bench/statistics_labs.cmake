# Labs 08 and 09 from values already read (the characteristics, the value
# and interval tables; the correlation and the least-squares line), and
# beside them numpy on the same data: statistics_labs_numpy runs both
# benchmarks itself and prints the ratios.
labplayer_bench(lab08_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab08Bench.cpp LIBS statistics_model)
labplayer_bench(lab09_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab09Bench.cpp LIBS statistics_model)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/statistics_labs_numpy.py ${CMAKE_BINARY_DIR}/bench/statistics_labs_numpy
  COPYONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
