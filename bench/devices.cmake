axw_add_bench(bench_devices ${CMAKE_CURRENT_SOURCE_DIR}/bench_devices.cpp DEPS app hl_config)
