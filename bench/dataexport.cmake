find_package(Qt5 5.15 REQUIRED COMPONENTS Test) # the channel graph of tests/common
axw_add_bench(bench_dataexport ${CMAKE_CURRENT_SOURCE_DIR}/bench_dataexport.cpp WIDGETS DEPS app Qt5::Test ${XLSXWRITER_LIBRARY})
target_include_directories(bench_dataexport PRIVATE ${XLSXWRITER_INCLUDE_DIR})
