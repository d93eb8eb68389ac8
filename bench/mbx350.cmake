axw_add_bench(bench_mbx350 ${CMAKE_CURRENT_SOURCE_DIR}/bench_mbx350.cpp DEPS acq_sp40 acq_mbx)
