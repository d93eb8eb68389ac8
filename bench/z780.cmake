axw_add_bench(bench_z780 ${CMAKE_CURRENT_SOURCE_DIR}/bench_z780.cpp DEPS acq_z780)
