axw_add_bench(bench_dataviewops ${CMAKE_CURRENT_SOURCE_DIR}/bench_dataviewops.cpp WIDGETS DEPS app hl_dataview)
