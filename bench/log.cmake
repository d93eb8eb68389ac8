axw_add_bench(bench_log ${CMAKE_CURRENT_SOURCE_DIR}/bench_log.cpp DEPS acq_core)
