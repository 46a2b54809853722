# The shared modules loaded on first use (labbase/Modules.h) are built in
# modules/ into the build folder, beside the program. An executable outside
# that folder (a test, a benchmark, a developer's program) that may load one
# gets a copy beside it: a module is only ever looked for in the folder of
# the running executable. The fuzz targets read no archive and load none.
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
# TARGET's executable is not in the build folder, keeps copies of them beside
# it, copied again whenever a module is rebuilt (one set per folder).
function(labplayer_modules_beside target)
  if(NOT LABPLAYER_MODULES)
    return()
  endif()
  get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT folder)
    set(folder ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(folder STREQUAL CMAKE_BINARY_DIR)
    add_dependencies(${target} ${LABPLAYER_MODULES})
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${folder}" id)
  string(MD5 id "${id}")
  set(copier labplayer_modules_${id})
  if(NOT TARGET ${copier})
    set(copies)
    foreach(module IN LISTS LABPLAYER_MODULES)
      string(REPLACE "_" "-" file ${module})
      add_custom_command(OUTPUT ${folder}/${file}.so
        COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:${module}> -DDESTINATION=${folder}
                -P ${PROJECT_SOURCE_DIR}/cmake/CopyModule.cmake
        DEPENDS ${module} $<TARGET_FILE:${module}>
        VERBATIM)
      list(APPEND copies ${folder}/${file}.so)
    endforeach()
    add_custom_target(${copier} DEPENDS ${copies})
  endif()
  add_dependencies(${target} ${copier})
endfunction()
