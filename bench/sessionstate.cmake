axw_add_bench(bench_sessionstate ${CMAKE_CURRENT_SOURCE_DIR}/bench_sessionstate.cpp DEPS app)
