axw_add_bench(bench_procmodules ${CMAKE_CURRENT_SOURCE_DIR}/bench_procmodules.cpp DEPS hl_config)
