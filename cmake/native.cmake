# Native host build: the portable code with its unit tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, benchmarks and tools.
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_library(GIF_LIBRARY gif REQUIRED)
find_path(GIF_INCLUDE_DIR gif_lib.h REQUIRED)

set(KINTAVO_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

kintavo_portable_library(kintavo_portable_san)
target_compile_options(kintavo_portable_san PUBLIC ${KINTAVO_SANITIZE})
# The code under test at -O1, the sanitizers' own recommendation; line tables
# suffice for their reports and build in a fraction of the time of full
# debug information, which keeps the test command short on a small machine.
target_compile_options(kintavo_portable_san PRIVATE -O1 -g1)
target_link_options(kintavo_portable_san PUBLIC ${KINTAVO_SANITIZE})
kintavo_app_library(kintavo_app_san kintavo_portable_san)
target_compile_options(kintavo_app_san PRIVATE -O1 -g1)

# Test support: the seam driven by tests (settable tick, failing heap, ...).
file(GLOB KINTAVO_TEST_SUPPORT CONFIGURE_DEPENDS tests/support/*.cpp)
set(KINTAVO_BENCH_SUPPORT ${KINTAVO_TEST_SUPPORT})
list(FILTER KINTAVO_BENCH_SUPPORT EXCLUDE REGEX "_listener\\.cpp$")
file(GLOB KINTAVO_NATIVE_TESTS CONFIGURE_DEPENDS
  tests/core/*.cpp tests/gif/*.cpp tests/capture/*.cpp tests/views/*.cpp tests/app/*.cpp tests/tools/*.cpp)
# kintavo-encode's files but its entry, for the tests of tests/tools.
file(GLOB KINTAVO_ENCODE_SOURCES CONFIGURE_DEPENDS tools/kintavo-encode/*.cpp)
list(FILTER KINTAVO_ENCODE_SOURCES EXCLUDE REGEX "/main\\.cpp$")

add_executable(kintavo_tests ${KINTAVO_NATIVE_TESTS} ${KINTAVO_TEST_SUPPORT} ${KINTAVO_ENCODE_SOURCES})
target_include_directories(kintavo_tests PRIVATE ${GIF_INCLUDE_DIR})
# The recorder's portable logic whole: every file of app/ is linked and reached.
target_link_libraries(kintavo_tests PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,kintavo_app_san>" kintavo_portable_san
  GTest::gtest GTest::gtest_main ${GIF_LIBRARY})
# The tests themselves need no optimisation: unoptimised, GoogleTest's
# templates compile about four times faster.
target_compile_options(kintavo_tests PRIVATE -O0 -g1)
target_compile_definitions(kintavo_tests PRIVATE KINTAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  KINTAVO_BINARY_DIR="${PROJECT_BINARY_DIR}")
include(GoogleTest)
gtest_discover_tests(kintavo_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)


# Script tests (Python with Pillow, shell) that drive native tools.
file(GLOB KINTAVO_NATIVE_SCRIPT_TESTS CONFIGURE_DEPENDS tests/tools/test_*.py)
foreach(script ${KINTAVO_NATIVE_SCRIPT_TESTS})
  get_filename_component(test_name ${script} NAME_WE)
  add_test(NAME tools.${test_name} COMMAND /usr/bin/python3 ${script})
  set_tests_properties(tools.${test_name} PROPERTIES ENVIRONMENT "KINTAVO_BINARY_DIR=${PROJECT_BINARY_DIR}")
endforeach()

file(GLOB KINTAVO_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
if(KINTAVO_BENCH_SOURCES)
  add_executable(kintavo_bench ${KINTAVO_BENCH_SOURCES} ${KINTAVO_BENCH_SUPPORT})
  target_include_directories(kintavo_bench PRIVATE ${GIF_INCLUDE_DIR})
  target_link_libraries(kintavo_bench PRIVATE kintavo_app benchmark::benchmark ${GIF_LIBRARY})
  target_compile_options(kintavo_bench PRIVATE -O2)
endif()
