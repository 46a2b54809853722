# The games' reader of outside text: the series target typed by the learner.
labplayer_fuzz(GameTargetFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/GameTargetFuzz.cpp LIBS games_model)
# The two-dice lab file.
labplayer_fuzz(Lab22FileFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab22FileFuzz.cpp LIBS games_model)
