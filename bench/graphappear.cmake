axw_add_bench(bench_graphappear ${CMAKE_CURRENT_SOURCE_DIR}/bench_graphappear.cpp WIDGETS DEPS app hl_dataview)
