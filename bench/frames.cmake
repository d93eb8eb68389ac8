axw_add_bench(bench_frames ${CMAKE_CURRENT_SOURCE_DIR}/bench_frames.cpp DEPS hl_proc)
