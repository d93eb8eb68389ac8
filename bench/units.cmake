axw_add_bench(bench_units ${CMAKE_CURRENT_SOURCE_DIR}/bench_units.cpp DEPS acq_core)
