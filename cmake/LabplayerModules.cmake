# The shared modules loaded on first use (labbase/Modules.h) are built in
# modules/ into the build folder, beside the program. An executable outside
# that folder (a test, a benchmark, a developer's program) that may load one
# gets a copy beside it: a module is only ever looked for in the folder of
# the running executable.
set(LABPLAYER_MODULES labplayer_files)
if(LABPLAYER_WITH_QT)
  list(APPEND LABPLAYER_MODULES labplayer_sound labplayer_net)
endif()

# labplayer_module(TARGET FILE_NAME SOURCES...): a module built as FILE_NAME.so
# beside the program, exporting only what it marks visible.
function(labplayer_module target file_name)
  add_library(${target} MODULE ${ARGN})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${file_name} SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/labbase)
endfunction()

# labplayer_modules_beside(TARGET): builds the modules with TARGET and, when
# TARGET's executable is not in the build folder, copies them beside it.
function(labplayer_modules_beside target)
  foreach(module IN LISTS LABPLAYER_MODULES)
    add_dependencies(${target} ${module})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${module}> $<TARGET_FILE_DIR:${target}>
      VERBATIM)
  endforeach()
endfunction()
