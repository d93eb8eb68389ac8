axw_add_bench(bench_channelsmodel ${CMAKE_CURRENT_SOURCE_DIR}/bench_channelsmodel.cpp DEPS hl_widgets)
