axw_add_bench(bench_devsync ${CMAKE_CURRENT_SOURCE_DIR}/bench_devsync.cpp WIDGETS DEPS app hl_devui)
