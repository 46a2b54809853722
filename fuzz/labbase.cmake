labplayer_fuzz(text_helpers_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TextHelpersFuzz.cpp LIBS labbase_model)
# The series target typed by the learner in the run and game toolbars.
labplayer_fuzz(SeriesTargetFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SeriesTargetFuzz.cpp LIBS labbase_model)
labplayer_fuzz(lab_file_reader_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/LabFileReaderFuzz.cpp LIBS labbase_model)
