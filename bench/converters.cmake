axw_add_bench(bench_converters ${CMAKE_CURRENT_SOURCE_DIR}/bench_converters.cpp DEPS app hl_exec)
