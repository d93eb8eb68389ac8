find_package(Qt5 5.15 REQUIRED COMPONENTS Test) # the channel graph of tests/common
axw_add_bench(bench_storagewrite ${CMAKE_CURRENT_SOURCE_DIR}/bench_storagewrite.cpp WIDGETS DEPS app Qt5::Test)
