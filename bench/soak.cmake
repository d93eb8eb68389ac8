axw_add_bench(bench_soak ${CMAKE_CURRENT_SOURCE_DIR}/bench_soak.cpp WIDGETS DEPS app)
