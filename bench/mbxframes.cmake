axw_add_bench(bench_mbxframes ${CMAKE_CURRENT_SOURCE_DIR}/bench_mbxframes.cpp DEPS acq_mbx)
