# AnalyzeText of the text statistics lab on a generated 50 MB Cyrillic text,
# against Python's collections.Counter (bench/lab10_counter.py) in the same run.
labplayer_bench(lab10_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab10Bench.cpp LIBS statistics_model)
target_compile_definitions(lab10_bench PRIVATE LAB10_PEER_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/lab10_counter.py")
