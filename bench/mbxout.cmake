axw_add_bench(bench_mbxout ${CMAKE_CURRENT_SOURCE_DIR}/bench_mbxout.cpp DEPS acq_mbx)
