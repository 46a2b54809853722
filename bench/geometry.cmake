# The drawing board: a full redraw of 1 000 objects against a plain QPainter
# loop, dragging a point that 200 objects depend on, an unchanged board
# re-shown from its frame.
labplayer_bench(geometry_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/GeometryBench.cpp LIBS geometry_view)
