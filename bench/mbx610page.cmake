axw_add_bench(bench_mbx610page ${CMAKE_CURRENT_SOURCE_DIR}/bench_mbx610page.cpp WIDGETS DEPS app hl_devui)
