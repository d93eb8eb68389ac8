axw_add_bench(bench_dataview ${CMAKE_CURRENT_SOURCE_DIR}/bench_dataview.cpp DEPS app hl_dataview)
