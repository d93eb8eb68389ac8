find_package(Qt5 5.15 REQUIRED COMPONENTS Test) # the test kinds of tests/common
axw_add_bench(bench_scriptscale ${CMAKE_CURRENT_SOURCE_DIR}/bench_scriptscale.cpp DEPS app Qt5::Test)
