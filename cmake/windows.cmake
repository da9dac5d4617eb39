# Windows build (MinGW-w64, posix threads): the program, the stand-in tools and the tests under wine.
enable_language(RC)
# ctest runs the Windows tests under wine (the caller sets WINEPREFIX and DISPLAY).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)

set(WIN_LIBS comctl32 user32 gdi32 kernel32 ole32 uuid)
set(STATIC_LINK -static -static-libgcc -static-libstdc++)

add_library(quelmar_win STATIC ${WIN_SOURCES})
target_link_libraries(quelmar_win PUBLIC quelmar_pure ${WIN_LIBS})

add_executable(IDE_QUELMAR WIN32 src/app/main.cpp resources/app.rc)
target_link_libraries(IDE_QUELMAR PRIVATE quelmar_win)
target_link_options(IDE_QUELMAR PRIVATE ${STATIC_LINK} -municode)
set_target_properties(IDE_QUELMAR PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Stand-in assembler and editor: test and demo helpers, never shipped as the real programs.
file(GLOB TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
foreach(src ${TOOL_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE quelmar_pure kernel32 user32)
  target_link_options(${name} PRIVATE ${STATIC_LINK} -municode)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endforeach()

# GoogleTest built with this compiler.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest is not code page 932 text (libstdc++'s <chrono> has a micro sign it cannot encode).
target_compile_options(gtest PRIVATE -fexec-charset=UTF-8)

file(GLOB GUI_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/gui/*.cpp)
if(GUI_TESTS)
  add_executable(gui_tests ${GUI_TESTS})
  target_link_libraries(gui_tests PRIVATE quelmar_win gtest)
  target_include_directories(gui_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/gui ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_options(gui_tests PRIVATE ${STATIC_LINK})
  set_target_properties(gui_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  add_dependencies(gui_tests IDE_QUELMAR)
  foreach(src ${TOOL_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_dependencies(gui_tests ${name})
  endforeach()
  # One process per test suite (fixture): a crash loses only the results of its own suite,
  # while wine starts once per suite, not once per test. The suites are read from the sources
  # (gtest_discover_tests would have to run the Windows program while building); a change to
  # a test file configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GUI_TESTS})
  set(GUI_SUITE_FILTERS "")
  foreach(src ${GUI_TESTS})
    file(STRINGS ${src} declarations REGEX "^[ \t]*TEST(_F|_P)?[ \t]*\\(")
    foreach(declaration ${declarations})
      string(REGEX MATCH "TEST(_F|_P)?[ \t]*\\([ \t]*([A-Za-z0-9_]+)" found "${declaration}")
      set(suite ${CMAKE_MATCH_2})
      # A parameterised suite's tests are named <instantiation>/<suite>.<test>/<parameter>.
      if(CMAKE_MATCH_1 STREQUAL "_P")
        set(filter "*/${suite}.*")
      else()
        set(filter "${suite}.*")
      endif()
      if(NOT TEST gui.${suite})
        add_test(NAME gui.${suite} COMMAND gui_tests --gtest_color=no --gtest_filter=${filter})
        list(APPEND GUI_SUITE_FILTERS ${filter})
      endif()
    endforeach()
  endforeach()
  # Anything the reading above missed still runs, here.
  list(JOIN GUI_SUITE_FILTERS ":" covered)
  add_test(NAME gui.unlisted COMMAND gui_tests --gtest_color=no --gtest_filter=-${covered})
  # The real gpasm for the one window test that builds with it: beside the source tree when
  # the machine has it; the test skips, saying so, when it is not there.
  set(QUELMAR_GPASM "" CACHE FILEPATH "The real gpasm.exe a window test builds with (empty: ../shared/gpasm)")
  set(gpasm_for_tests ${QUELMAR_GPASM})
  if(NOT gpasm_for_tests AND EXISTS ${CMAKE_SOURCE_DIR}/../shared/gpasm/gpasm.exe)
    get_filename_component(gpasm_for_tests ${CMAKE_SOURCE_DIR}/../shared/gpasm/gpasm.exe ABSOLUTE)
  endif()
  get_property(gui_suites DIRECTORY PROPERTY TESTS)
  list(FILTER gui_suites INCLUDE REGEX "^gui\\.")
  # One at a time: they share the display, the clipboard, the focus and (the display-scale
  # suite) wine's registry.
  set_tests_properties(${gui_suites} PROPERTIES
    ENVIRONMENT "QUELMAR_TOOLS=${CMAKE_BINARY_DIR}/tools;QUELMAR_BIN=${CMAKE_BINARY_DIR}/bin;QUELMAR_GPASM=${gpasm_for_tests}"
    TIMEOUT 300
    RESOURCE_LOCK quelmar_wine_desktop)
endif()

# End to end: the real program driven from outside its process, with the stand-in tools.
file(GLOB E2E_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
if(E2E_TESTS)
  # Loaded into the program under test to read its menu: wine answers menu queries only
  # inside the process that owns the menu.
  add_library(e2e_menu_probe SHARED ${CMAKE_SOURCE_DIR}/tests/e2e/menu_probe/menu_probe.cpp)
  target_include_directories(e2e_menu_probe PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e)
  target_link_libraries(e2e_menu_probe PRIVATE user32 kernel32)
  # Undecorated export names, so that the 32-bit build finds the hook by name as well.
  target_link_options(e2e_menu_probe PRIVATE ${STATIC_LINK} -Wl,--kill-at)
  set_target_properties(e2e_menu_probe PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

  add_executable(e2e_tests ${E2E_TESTS})
  target_include_directories(e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e)
  target_link_libraries(e2e_tests PRIVATE gtest_main gtest comctl32 user32 gdi32 kernel32)
  target_link_options(e2e_tests PRIVATE ${STATIC_LINK})
  set_target_properties(e2e_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  add_dependencies(e2e_tests IDE_QUELMAR fake_quelmar fake_editor e2e_menu_probe)
  add_test(NAME e2e_tests COMMAND e2e_tests --gtest_color=no)
  # Alone: it starts the real program, whose single-instance guard is shared by the prefix.
  set_tests_properties(e2e_tests PROPERTIES
    ENVIRONMENT "QUELMAR_TOOLS=${CMAKE_BINARY_DIR}/tools"
    TIMEOUT 300
    RUN_SERIAL TRUE)
endif()

# Timing of the make command against the stand-in assembler (not a test; scripts/bench runs it).
add_executable(make_bench bench/make_bench.cpp)
target_link_libraries(make_bench PRIVATE quelmar_win)
target_include_directories(make_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
target_link_options(make_bench PRIVATE ${STATIC_LINK})
set_target_properties(make_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(make_bench fake_quelmar)

# What any front end pays for the same cases, and a start-up reference: a minimal front end of
# its own, so nothing of the program's library (scripts/bench runs it beside make_bench).
add_executable(floor_bench bench/floor_bench.cpp bench/floor_startup.cpp bench/floor_clear.cpp)
target_link_libraries(floor_bench PRIVATE comctl32 user32 gdi32 kernel32)
target_link_options(floor_bench PRIVATE ${STATIC_LINK})
set_target_properties(floor_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(floor_bench fake_quelmar IDE_QUELMAR)
# The same with the program's manifest, for a start-up reference that sets up what the
# program's start sets up (QUELMAR_BENCH_REFERENCE=manifest scripts/bench).
add_executable(floor_bench_manifest bench/floor_bench.cpp bench/floor_startup.cpp bench/floor_clear.cpp
               bench/floor_manifest.rc)
target_include_directories(floor_bench_manifest PRIVATE ${CMAKE_SOURCE_DIR}/resources)
target_link_libraries(floor_bench_manifest PRIVATE comctl32 user32 gdi32 kernel32)
target_link_options(floor_bench_manifest PRIVATE ${STATIC_LINK})
set_target_properties(floor_bench_manifest PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(floor_bench_manifest fake_quelmar IDE_QUELMAR)

# The make command and the start-up timed from another process, as a user sees them; any
# IDE_QUELMAR.exe can be measured (scripts/bench runs it).
add_executable(outside_bench bench/outside_bench.cpp tests/e2e/driver.cpp)
target_include_directories(outside_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e)
target_link_libraries(outside_bench PRIVATE comctl32 user32 gdi32 kernel32)
target_link_options(outside_bench PRIVATE ${STATIC_LINK})
set_target_properties(outside_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(outside_bench fake_quelmar IDE_QUELMAR floor_bench)

# Case (h): a full PIC18 .hex read, checked, summed up and its configuration read (scripts/bench runs it).
add_executable(firmware_bench bench/firmware_bench.cpp)
target_link_libraries(firmware_bench PRIVATE quelmar_pure kernel32)
target_include_directories(firmware_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_SOURCE_DIR}/bench)
target_link_options(firmware_bench PRIVATE ${STATIC_LINK})
set_target_properties(firmware_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
