# labplayer_add_tests(NAME [PREFIX prefix] [MODEL_LIBS lib...] [VIEW_LIBS lib...]
#                     [DEFINITIONS def...] [EXCLUDE regex...])
#
# The unit and widget tests of one folder, called from its tests/ folder:
#   NAME_tests         every *Test.cpp that is not a *WidgetTest.cpp, linked
#                      with NAME_model (model tests link no Qt); when the
#                      folder has no model target they count as widget tests.
#   NAME_widget_tests  every *WidgetTest.cpp, linked with NAME_view, the
#                      widget test main, labbase_no_labs (a test that
#                      defines RegisterLabsForTests itself keeps its own)
#                      and Qt Test.
# Files matching an EXCLUDE regex are left out. Every test is compiled with
# LABPLAYER_SAMPLES_DIR, the samples folder, and LABPLAYER_TEST_BUILD_DIR,
# its own build folder, where it keeps the files it writes (TestFolder.h),
# and sees the shared helpers of labbase/tests. PREFIX goes in
# front of the CTest names.
function(labplayer_add_tests name)
  cmake_parse_arguments(T "" "PREFIX" "MODEL_LIBS;VIEW_LIBS;DEFINITIONS;EXCLUDE" ${ARGN})
  set(definitions
    LABPLAYER_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples"
    LABPLAYER_TEST_BUILD_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    ${T_DEFINITIONS})
  set(discover_options)
  if(T_PREFIX)
    set(discover_options TEST_PREFIX "${T_PREFIX}")
  endif()

  file(GLOB all_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  foreach(pattern IN LISTS T_EXCLUDE)
    list(FILTER all_tests EXCLUDE REGEX "${pattern}")
  endforeach()
  set(model_tests ${all_tests})
  list(FILTER model_tests EXCLUDE REGEX "WidgetTest\\.cpp$")
  set(widget_tests ${all_tests})
  list(FILTER widget_tests INCLUDE REGEX "WidgetTest\\.cpp$")
  if(NOT TARGET ${name}_model)
    set(widget_tests ${all_tests})
    set(model_tests)
  endif()

  if(model_tests)
    add_executable(${name}_tests ${model_tests})
    target_link_libraries(${name}_tests PRIVATE ${name}_model ${T_MODEL_LIBS} GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE ${definitions})
    target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/labbase/tests)
    labplayer_modules_beside(${name}_tests)
    gtest_discover_tests(${name}_tests ${discover_options})
  endif()

  if(LABPLAYER_WITH_QT AND widget_tests)
    add_executable(${name}_widget_tests ${widget_tests})
    target_link_libraries(${name}_widget_tests PRIVATE ${name}_view ${T_VIEW_LIBS} labbase_widget_test_main
                                                       labbase_no_labs Qt6::Test)
    target_compile_definitions(${name}_widget_tests PRIVATE ${definitions})
    target_include_directories(${name}_widget_tests PRIVATE ${PROJECT_SOURCE_DIR}/labbase/tests)
    labplayer_modules_beside(${name}_widget_tests)
    gtest_discover_tests(${name}_widget_tests ${discover_options})
  endif()
endfunction()
