axw_add_bench(bench_devicesmonitor ${CMAKE_CURRENT_SOURCE_DIR}/bench_devicesmonitor.cpp DEPS app hl_exec)
