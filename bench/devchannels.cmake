axw_add_bench(bench_devchannels ${CMAKE_CURRENT_SOURCE_DIR}/bench_devchannels.cpp WIDGETS DEPS app hl_devui)
