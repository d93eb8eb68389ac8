axw_add_bench(bench_spectral ${CMAKE_CURRENT_SOURCE_DIR}/bench_spectral.cpp DEPS axw_benchallocs hl_proc)
