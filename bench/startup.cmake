# Whole-process start-up of a batch query against a bare Qt widget program,
# alternated in one run.
if(LABPLAYER_WITH_QT)
  add_executable(bare_widget ${CMAKE_CURRENT_SOURCE_DIR}/BareWidget.cpp)
  target_link_libraries(bare_widget PRIVATE Qt6::Widgets)
  # Beside the benchmarks, not among them: scripts/bench runs every program of bench/.
  set_target_properties(bare_widget PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-peers)
  add_executable(startup_bench ${CMAKE_CURRENT_SOURCE_DIR}/StartupBench.cpp)
  add_dependencies(startup_bench bare_widget labplayer)
  target_compile_definitions(startup_bench PRIVATE LABPLAYER_BARE_WIDGET="$<TARGET_FILE:bare_widget>"
    LABPLAYER_PROGRAM="$<TARGET_FILE:labplayer>" LABPLAYER_SAMPLES="${PROJECT_SOURCE_DIR}/samples")
  set_target_properties(startup_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
