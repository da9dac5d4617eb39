# Native build: the portable logic and its unit tests.
find_package(GTest REQUIRED)

if(QUELMAR_SANITIZE)
  set(SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(quelmar_pure PUBLIC ${SAN_FLAGS})
  target_link_options(quelmar_pure PUBLIC ${SAN_FLAGS})
endif()

add_library(quelmar_posix STATIC ${POSIX_SOURCES})
target_link_libraries(quelmar_posix PUBLIC quelmar_pure)

file(GLOB UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(unit_tests ${UNIT_TESTS})
target_link_libraries(unit_tests PRIVATE quelmar_posix GTest::gtest GTest::gtest_main)
target_include_directories(unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/unit ${CMAKE_SOURCE_DIR}/tests/support)
include(GoogleTest)
gtest_discover_tests(unit_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)

if(QUELMAR_FUZZ)
  include(${CMAKE_SOURCE_DIR}/cmake/fuzz.cmake OPTIONAL)
endif()
