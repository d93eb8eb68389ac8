axw_add_bench(bench_events ${CMAKE_CURRENT_SOURCE_DIR}/bench_events.cpp DEPS hl_exec)
