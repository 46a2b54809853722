# Computer games per second of the three-door game, per strategy.
labplayer_bench(lab21_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab21Bench.cpp LIBS games_model)
