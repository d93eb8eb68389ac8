axw_add_bench(bench_elementeditors ${CMAKE_CURRENT_SOURCE_DIR}/bench_elementeditors.cpp WIDGETS DEPS app hl_dataview)
