labplayer_fuzz(GeoDrawingFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/GeoDrawingFuzz.cpp LIBS geometry_model)
