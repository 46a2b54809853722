# The panel server under load: a driver (not run by itself) and the script
# that scripts/bench runs, for 300 learners over 60 s on both storages.
if(LABPLAYER_WITH_QT)
  add_executable(panel_load_driver ${PROJECT_SOURCE_DIR}/panel/tests/PanelLoad.cpp
    ${PROJECT_SOURCE_DIR}/panel/tests/PanelTestKit.cpp)
  target_include_directories(panel_load_driver PRIVATE ${PROJECT_SOURCE_DIR}/panel/tests)
  target_link_libraries(panel_load_driver PRIVATE panel_view)
  target_compile_definitions(panel_load_driver PRIVATE LABPANEL_SERVER="$<TARGET_FILE:labpanel-server>"
                                                       PANEL_TEST_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  add_dependencies(panel_load_driver labpanel-server)
  set_target_properties(panel_load_driver PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-tools)
  set(PANEL_LOAD_DRIVER ${CMAKE_BINARY_DIR}/bench-tools/panel_load_driver)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/PanelLoad.sh ${CMAKE_BINARY_DIR}/bench/panel_load_bench @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
