# Computer games per second of the three-door game, per strategy.
labplayer_bench(lab21_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab21Bench.cpp LIBS games_model)
# The same for the two-dice and the three-card games.
labplayer_bench(lab22_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab22Bench.cpp LIBS games_model)
labplayer_bench(lab23_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab23Bench.cpp LIBS games_model)
