# The binary streams and the undefined-value tests that the surveying
# libraries share: compiled into each library that uses them (their symbols
# stay hidden in it), never linked from qvr3dtlc.
#
#   tarvelina_use_fieldbook_streams(<target>)
#     compiles ofpstream/ifpstream into <target> and gives it (publicly) the
#     include folder of <fpstream/FpStream.h> and <fpstream/Quota.h>.
#
# Included by fieldbook/CMakeLists.txt and by the outside stand-ins that need
# the streams before the fieldbook folder is read.
include_guard(GLOBAL)

set(TARVELINA_FPSTREAM_DIR ${CMAKE_CURRENT_LIST_DIR}/../streams)
cmake_path(NORMAL_PATH TARVELINA_FPSTREAM_DIR)

add_library(tarvelina_fpstream OBJECT ${TARVELINA_FPSTREAM_DIR}/src/FpStream.cpp)
target_include_directories(tarvelina_fpstream PUBLIC
  $<BUILD_INTERFACE:${TARVELINA_FPSTREAM_DIR}/include>)
target_link_libraries(tarvelina_fpstream PRIVATE platform)
install(DIRECTORY ${TARVELINA_FPSTREAM_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

function(tarvelina_use_fieldbook_streams target)
  if(NOT TARGET ${target})
    return()
  endif()
  set(TARVELINA_FPSTREAM_DIR ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../streams)
  cmake_path(NORMAL_PATH TARVELINA_FPSTREAM_DIR)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:tarvelina_fpstream>)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${TARVELINA_FPSTREAM_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${target} PRIVATE platform)
endfunction()
