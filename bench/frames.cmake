axw_add_bench(bench_frames ${CMAKE_CURRENT_SOURCE_DIR}/bench_frames.cpp DEPS axw_benchallocs hl_proc)
