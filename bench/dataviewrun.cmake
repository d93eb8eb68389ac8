axw_add_bench(bench_dataviewrun ${CMAKE_CURRENT_SOURCE_DIR}/bench_dataviewrun.cpp WIDGETS DEPS app hl_dataview)
