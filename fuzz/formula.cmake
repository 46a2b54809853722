labplayer_fuzz(FormulaParserFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FormulaParserFuzz.cpp LIBS formula_model)
labplayer_fuzz(FormulaCodeFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FormulaCodeFuzz.cpp LIBS formula_model)
