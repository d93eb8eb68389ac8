find_package(Qt5 5.15 REQUIRED COMPONENTS Test) # the channel graph of tests/common
axw_add_bench(bench_spectrumgraph ${CMAKE_CURRENT_SOURCE_DIR}/bench_spectrumgraph.cpp WIDGETS DEPS app hl_dataview Qt5::Test)
