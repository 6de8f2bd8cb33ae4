# One library per source folder: every .cpp in the folder and in its internal/ folder (one level
# of subfolders below that, for a module that groups its internals) is part of it. Other
# subfolders are not: they are libraries of their own.
# Usage: zv_library(zv_engine DEPS Threads::Threads ...)
function(zv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/internal/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/internal/*/*.cpp")
  if(NOT sources)
    # Headers only (or not written yet): still a target others can link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One test executable per test folder: every .cpp in tests/<dir> is part of it.
# Usage: zv_test_folder(platform/engine DEPS zv_engine)
function(zv_test_folder dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe "test_${dir}")
  string(REPLACE "-" "_" exe "${exe}")
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE ZV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ZV_ASSETS_DIR=${CMAKE_SOURCE_DIR}/assets")
endfunction()
