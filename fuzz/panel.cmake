# The panel server's reading of client lines, and the client's readers of
# the server's replies.
labplayer_fuzz(PanelRequestFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PanelRequestFuzz.cpp LIBS panel_model)
labplayer_fuzz(PanelReplyFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PanelReplyFuzz.cpp LIBS panel_model)
