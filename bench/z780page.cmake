axw_add_bench(bench_z780page ${CMAKE_CURRENT_SOURCE_DIR}/bench_z780page.cpp WIDGETS DEPS app hl_devui)
