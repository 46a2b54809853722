labplayer_fuzz(CheckerJudgeFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CheckerJudgeFuzz.cpp LIBS checker_model)
