labplayer_fuzz(SetFormulaFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SetFormulaFuzz.cpp LIBS sets_model)
labplayer_fuzz(Lab03FileFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab03FileFuzz.cpp LIBS sets_model)
