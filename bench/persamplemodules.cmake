axw_add_bench(bench_persamplemodules ${CMAKE_CURRENT_SOURCE_DIR}/bench_persamplemodules.cpp DEPS hl_proc)
