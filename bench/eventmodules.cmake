axw_add_bench(bench_eventmodules ${CMAKE_CURRENT_SOURCE_DIR}/bench_eventmodules.cpp DEPS axw_benchallocs hl_proc Qt5::Test)
