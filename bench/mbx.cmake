axw_add_bench(bench_mbx ${CMAKE_CURRENT_SOURCE_DIR}/bench_mbx.cpp DEPS acq_mbx)
