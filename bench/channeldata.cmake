axw_add_bench(bench_channeldata ${CMAKE_CURRENT_SOURCE_DIR}/bench_channeldata.cpp DEPS hl_exec)
