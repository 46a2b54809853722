# Trials per second of the classical probability lab's model and the outcome
# build of its largest capped lists.
labplayer_bench(lab01_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Lab01Bench.cpp LIBS experiments_model)
target_compile_definitions(lab01_bench PRIVATE LABPLAYER_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
# numpy's vectorised form of the same experiments, run by lab01_bench.
target_compile_definitions(lab01_bench PRIVATE LAB01_NUMPY_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/lab01_numpy.py")
