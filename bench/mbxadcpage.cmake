axw_add_bench(bench_mbxadcpage ${CMAKE_CURRENT_SOURCE_DIR}/bench_mbxadcpage.cpp WIDGETS DEPS app hl_devui)
