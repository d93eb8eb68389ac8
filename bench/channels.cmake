axw_add_bench(bench_channels ${CMAKE_CURRENT_SOURCE_DIR}/bench_channels.cpp DEPS app hl_config)
