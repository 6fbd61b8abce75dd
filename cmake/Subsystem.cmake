# One static library for a subsystem's logic (every source below its folder but ui/ and http/) and one for its
# windows (ui/). Files are picked up by glob so that adding a unit needs no build edit. Code that must speak
# HTTP (the draw update) goes in an http/ subfolder: its own library dravik_<name>_http, the only logic beside
# the console that links QtNetwork; the windows link it.
function(dravik_subsystem name)
  cmake_parse_arguments(A "" "" "LOGIC_DEPS;UI_DEPS" ${ARGN})
  file(GLOB_RECURSE logic CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER logic EXCLUDE REGEX "/ui/")
  list(FILTER logic EXCLUDE REGEX "/http/")
  list(FILTER logic EXCLUDE REGEX "/main\\.cpp$")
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

  file(GLOB_RECURSE http CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/http/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/http/*.h)
  if(http)
    add_library(${lib}_http STATIC ${http})
    target_link_libraries(${lib}_http PUBLIC ${lib} Qt6::Network)
  else()
    add_library(${lib}_http INTERFACE)
    target_link_libraries(${lib}_http INTERFACE ${lib})
  endif()

  file(GLOB_RECURSE ui CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  if(ui)
    add_library(${lib}_ui STATIC ${ui})
    target_link_libraries(${lib}_ui PUBLIC ${lib} ${lib}_http ${A_UI_DEPS} Qt6::Widgets)
  else()
    add_library(${lib}_ui INTERFACE)
    target_link_libraries(${lib}_ui INTERFACE ${lib} ${lib}_http ${A_UI_DEPS})
  endif()
endfunction()

# The logic libraries link QtCore (QtGui where they paint) and never the widgets; only the console and the
# http/ libraries link the network. Checked when the build is configured, over the link lists of our own
# targets, so that a new dependency that breaks the rule fails at once.
function(_dravik_links_of target out)
  set(seen ${ARGN})
  set(found "")
  get_target_property(type ${target} TYPE)
  set(props INTERFACE_LINK_LIBRARIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND props LINK_LIBRARIES)
  endif()
  foreach(prop ${props})
    get_target_property(links ${target} ${prop})
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link IN_LIST seen OR link IN_LIST found)
        continue()
      endif()
      list(APPEND found ${link})
      if(link MATCHES "^dravik_" AND TARGET ${link})
        _dravik_links_of(${link} deeper ${seen} ${found})
        list(APPEND found ${deeper})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(dravik_check_logic_links)
  foreach(target ${ARGN})
    _dravik_links_of(${target} links ${target})
    set(forbidden Qt6::Widgets Qt6::PrintSupport Qt6::Charts)
    if(NOT target STREQUAL "dravik_console" AND NOT target MATCHES "_http$")
      list(APPEND forbidden Qt6::Network)
    endif()
    foreach(bad ${forbidden})
      if(bad IN_LIST links)
        message(FATAL_ERROR "The logic library ${target} links ${bad}: logic links QtCore only (see docs/ARCHITECTURE.md)")
      endif()
    endforeach()
  endforeach()
endfunction()

# Test binaries of a subsystem: *_test.cpp beside this file (logic, no windows) and ui/*_test.cpp
# (offscreen widgets). Each test case is its own CTest test. The window tests also note every dialog they check
# as the program opens it; DialogCoverage then finds the dialog classes none checked (tests/CMakeLists.txt).
# ON_X: the window tests whose names match (a GoogleTest filter) also run on a real X server, at 1024 x 768 and
# at 800 x 600 (tests/support/run-on-x.sh), as "x11-<size>:<test>".
function(dravik_tests name)
  cmake_parse_arguments(A "" "ON_X" "LOGIC_DEPS;UI_DEPS" ${ARGN})
  file(GLOB logic CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(logic)
    add_executable(test_${name} ${logic})
    target_link_libraries(test_${name} PRIVATE dravik_testsupport ${A_LOGIC_DEPS})
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  endif()
  file(GLOB ui CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*_test.cpp)
  if(ui)
    set(target test_${name}_ui)
    add_executable(${target} ${ui})
    target_link_libraries(${target} PRIVATE dravik_testsupport_ui ${A_UI_DEPS})
    set(windows FIXTURES_SETUP dravik_dialog_checks FIXTURES_REQUIRED dravik_dialog_notes)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600 ${windows})
    if(A_ON_X)
      # The runner is taken when the tests are listed; the target keeps none.
      foreach(size 1024x768 800x600)
        set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
                     bash ${PROJECT_SOURCE_DIR}/tests/support/run-on-x.sh ${size})
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "x11-${size}:"
                             TEST_FILTER "${A_ON_X}" PROPERTIES TIMEOUT 600 ${windows})
      endforeach()
      set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR "")
    endif()
  endif()
endfunction()
