# Shared build rules of every library of the project.

add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)

if(TARVELINA_SANITIZE)
  set(TARVELINA_SANITIZER_FLAGS
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${TARVELINA_SANITIZER_FLAGS})
  add_link_options(${TARVELINA_SANITIZER_FLAGS})
endif()

# ThreadSanitizer builds only the tests named in TARVELINA_TSAN_TESTS (the
# programs whose code runs threads of its own).
if(TARVELINA_TSAN)
  set(TARVELINA_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${TARVELINA_SANITIZER_FLAGS})
  add_link_options(${TARVELINA_SANITIZER_FLAGS})
endif()
set(TARVELINA_TSAN_TESTS platform_test digit_test CACHE STRING "Tests built under ThreadSanitizer")

set(TARVELINA_GENERATED_INCLUDE ${PROJECT_BINARY_DIR}/generated/include)
set_property(GLOBAL PROPERTY TARVELINA_LIBRARIES "")

# tarvelina_library(<name>): a shared library of the project whose public
# headers live in <current folder>/include/<name>/ and whose export macro
# <NAME>_EXPORT comes from <name>/<name>_export.h.
function(tarvelina_library name)
  add_library(${name} SHARED)
  add_library(Tarvelina::${name} ALIAS ${name})
  generate_export_header(${name}
    EXPORT_FILE_NAME ${TARVELINA_GENERATED_INCLUDE}/${name}/${name}_export.h)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${TARVELINA_GENERATED_INCLUDE}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  # Installed side by side, the libraries find one another through their
  # own folder, wherever the prefix is.
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${name} EXPORT TarvelinaTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${TARVELINA_GENERATED_INCLUDE}/${name} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  endif()
endfunction()

# tarvelina_library_part(<name>): adds the current folder's public headers to a
# library started in another folder (vlaxcore spans foundation, drawing, dxf).
function(tarvelina_library_part name)
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  endif()
endfunction()

# tarvelina_use_number(<target>): compiles the locale-free number module into
# a library (it is not exported; each library keeps its own copy).
function(tarvelina_use_number target)
  if(NOT TARGET ${target})
    return()
  endif()
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:tarvelina_number>)
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:tarvelina_number,INTERFACE_INCLUDE_DIRECTORIES>)
endfunction()

# tarvelina_use_streams(<target>): compiles the binary streams into <target>
# (their symbols stay hidden in it) and gives it, publicly, their headers.
function(tarvelina_use_streams target)
  if(NOT TARGET ${target})
    return()
  endif()
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:tarvelina_fpstream>)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:$<TARGET_PROPERTY:tarvelina_fpstream,INTERFACE_INCLUDE_DIRECTORIES>>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${target} PRIVATE platform)
endfunction()

# tarvelina_test(<name> SOURCES ... LIBS ...): a GoogleTest program run by CTest.
# Tests find their fixtures through the TEST_DATA_DIR macro.
function(tarvelina_test name)
  if(NOT TARVELINA_TESTS)
    return()
  endif()
  if(TARVELINA_TSAN AND NOT name IN_LIST TARVELINA_TSAN_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

function(tarvelina_install_package)
  install(EXPORT TarvelinaTargets NAMESPACE Tarvelina:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tarvelina)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TarvelinaConfig.cmake.in
    ${PROJECT_BINARY_DIR}/TarvelinaConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tarvelina)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/TarvelinaConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/TarvelinaConfig.cmake ${PROJECT_BINARY_DIR}/TarvelinaConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tarvelina)
endfunction()
