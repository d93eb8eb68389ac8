axw_add_bench(bench_graphplot ${CMAKE_CURRENT_SOURCE_DIR}/bench_graphplot.cpp WIDGETS DEPS app hl_dataview)
