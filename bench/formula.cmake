# The evaluator against muparser on the same school formulas.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MUPARSER IMPORTED_TARGET muparser)
if(MUPARSER_FOUND)
  labplayer_bench(formula_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FormulaBench.cpp
    LIBS formula_model PkgConfig::MUPARSER)
else()
  message(STATUS "muparser not found: formula_bench not built")
endif()
