# The layer chain (cmake/KestrumLagen.cmake): the layers each layer builds on directly.
function(kestrum_laag name)
  set_property(GLOBAL PROPERTY KESTRUM_LAAG_${name} ${ARGN})
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/KestrumLagen.cmake)

# The libraries of the layers the layer builds on, as far as they exist.
function(kestrum_onderlagen name out)
  get_property(_onder GLOBAL PROPERTY KESTRUM_LAAG_${name})
  set(_libs)
  foreach(_laag IN LISTS _onder)
    if(TARGET kestrum_${_laag})
      list(APPEND _libs kestrum_${_laag})
    endif()
  endforeach()
  set(${out} ${_libs} PARENT_SCOPE)
endfunction()

# One static library per layer folder; sources are picked up from the folder so that
# adding a unit needs no edit here.
# RECURSE takes the sources of subfolders too (ui has a subfolder per area).
# The layers below come from the layer chain; DEPENDS are the other libraries the layer's
# headers need (Qt, ...); PRIVATE the ones only its sources use. The program's own code builds with warnings as errors.
function(kestrum_layer name)
  cmake_parse_arguments(L "RECURSE" "" "DEPENDS;PRIVATE" ${ARGN})
  kestrum_onderlagen(${name} _lagen)
  list(APPEND L_DEPENDS ${_lagen})
  set(_glob GLOB)
  if(L_RECURSE)
    set(_glob GLOB_RECURSE)
  endif()
  file(${_glob} _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER _src INCLUDE REGEX "\\.cpp$")
  if(NOT _src)
    # A layer without units yet still gives its include path and dependencies.
    add_library(kestrum_${name} INTERFACE)
    target_include_directories(kestrum_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(kestrum_${name} INTERFACE ${L_DEPENDS} ${L_PRIVATE})
    return()
  endif()
  file(${_glob} _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(kestrum_${name} STATIC ${_src} ${_hdr})
  target_include_directories(kestrum_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kestrum_${name} PUBLIC ${L_DEPENDS} PRIVATE ${L_PRIVATE})
  target_compile_options(kestrum_${name} PRIVATE -Werror)
  set_target_properties(kestrum_${name} PROPERTIES AUTOMOC ON)
endfunction()

# One test program per layer folder, every *.cpp in it; tests are registered with CTest.
function(kestrum_tests name)
  cmake_parse_arguments(T "RECURSE" "" "DEPENDS" ${ARGN})
  set(_glob GLOB)
  if(T_RECURSE)
    set(_glob GLOB_RECURSE)
  endif()
  file(${_glob} _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_link_libraries(test_${name} PRIVATE ${T_DEPENDS} GTest::gtest GTest::gmock Qt6::Network)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Tests build with warnings as errors like the program: the test build is the one CI runs.
  target_compile_options(test_${name} PRIVATE -Werror)
  # Window tests save their screenshots here, under the build folder (tests/Schermafdruk.h).
  target_compile_definitions(test_${name} PRIVATE KESTRUM_SCHERMAFDRUKKEN="${CMAKE_BINARY_DIR}/screenshots")
  set_target_properties(test_${name} PROPERTIES AUTOMOC ON)
  # The fault-injection tests fail every step of a save in turn: on a busy machine with the
  # sanitizers they take minutes, not seconds.
  gtest_discover_tests(test_${name}
    # One variable per property: a list in a property's value is split by the discovery.
    PROPERTIES ENVIRONMENT "KESTRUM_TESTDATA=${PROJECT_SOURCE_DIR}/tests/testdata"
               ENVIRONMENT_MODIFICATION "TMPDIR=set:${KESTRUM_TESTTMP}/systeem"
               FIXTURES_REQUIRED Testtijdelijkemappen TIMEOUT 900
    DISCOVERY_TIMEOUT 60)
endfunction()
