# libFuzzer targets, one per fuzz/*_fuzz.cpp, with AddressSanitizer and
# UndefinedBehaviorSanitizer. Configure a tree of its own with clang:
#   cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DQUELMAR_FUZZ=ON
# (scripts/fuzz does this). The binaries land in build/fuzz/fuzz/.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QUELMAR_FUZZ needs clang for libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

# clang accepts only UTF-8 as the execution character set and refuses -fexec-charset=CP932,
# so this tree compiles the sources without it: their Japanese literals are UTF-8 bytes here.
# The fuzz properties never look at those literals. The targets that compare code page 932
# bytes (the unit tests) are left out of this tree's default build.
get_directory_property(QUELMAR_DIR_OPTIONS COMPILE_OPTIONS)
list(REMOVE_ITEM QUELMAR_DIR_OPTIONS -fexec-charset=CP932)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${QUELMAR_DIR_OPTIONS}")
set_target_properties(quelmar_pure quelmar_posix unit_tests PROPERTIES EXCLUDE_FROM_ALL ON)

set(FUZZ_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

# The portable logic under test (every portable source), instrumented for coverage.
# file_io_posix.cpp only satisfies the profile file class; no target touches the disk.
# cp932_converter_posix.cpp stands in for the system's code page 932 conversion.
add_library(quelmar_fuzz_logic STATIC ${PURE_SOURCES} ${CMAKE_SOURCE_DIR}/src/platform/file_io_posix.cpp
            ${CMAKE_SOURCE_DIR}/src/platform/cp932_converter_posix.cpp)
target_include_directories(quelmar_fuzz_logic PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(quelmar_fuzz_logic PUBLIC -g -O1 ${FUZZ_SANITIZE} PRIVATE -fsanitize=fuzzer-no-link)
target_link_options(quelmar_fuzz_logic PUBLIC ${FUZZ_SANITIZE})

file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(source ${FUZZ_TARGET_SOURCES})
  get_filename_component(target ${source} NAME_WE)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE quelmar_fuzz_logic)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endforeach()
