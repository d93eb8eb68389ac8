axw_add_bench(bench_experimentrun ${CMAKE_CURRENT_SOURCE_DIR}/bench_experimentrun.cpp WIDGETS DEPS app)
