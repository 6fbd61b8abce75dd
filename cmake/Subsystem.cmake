# One static library for a subsystem's logic (every source below its folder but ui/) and one for its
# windows (ui/). Files are picked up by glob so that adding a unit needs no build edit. EXCLUDE names
# subfolders that build a library of their own (and are left out of the logic library).
function(dravik_subsystem name)
  cmake_parse_arguments(A "" "" "LOGIC_DEPS;UI_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE logic CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER logic EXCLUDE REGEX "/ui/")
  list(FILTER logic EXCLUDE REGEX "/main\\.cpp$")
  foreach(dir ${A_EXCLUDE})
    file(GLOB_RECURSE excluded CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
    if(excluded)
      list(REMOVE_ITEM logic ${excluded})
    endif()
  endforeach()
  set(lib dravik_${name})
  if(logic)
    add_library(${lib} STATIC ${logic})
    target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${lib} PUBLIC ${A_LOGIC_DEPS})
  else()
    add_library(${lib} INTERFACE)
    target_include_directories(${lib} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${lib} INTERFACE ${A_LOGIC_DEPS})
  endif()

  file(GLOB_RECURSE ui CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  if(ui)
    add_library(${lib}_ui STATIC ${ui})
    target_link_libraries(${lib}_ui PUBLIC ${lib} ${A_UI_DEPS} Qt6::Widgets)
  else()
    add_library(${lib}_ui INTERFACE)
    target_link_libraries(${lib}_ui INTERFACE ${lib} ${A_UI_DEPS})
  endif()
endfunction()

# Test binaries of a subsystem: *_test.cpp beside this file (logic, no windows) and ui/*_test.cpp
# (offscreen widgets). Each test case is its own CTest test.
function(dravik_tests name)
  cmake_parse_arguments(A "" "" "LOGIC_DEPS;UI_DEPS" ${ARGN})
  file(GLOB logic CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(logic)
    add_executable(test_${name} ${logic})
    target_link_libraries(test_${name} PRIVATE dravik_testsupport ${A_LOGIC_DEPS})
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  endif()
  file(GLOB ui CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*_test.cpp)
  if(ui)
    add_executable(test_${name}_ui ${ui})
    target_link_libraries(test_${name}_ui PRIVATE dravik_testsupport_ui ${A_UI_DEPS})
    gtest_discover_tests(test_${name}_ui DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  endif()
endfunction()
