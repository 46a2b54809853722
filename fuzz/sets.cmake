labplayer_fuzz(SetFormulaFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SetFormulaFuzz.cpp LIBS sets_model)
