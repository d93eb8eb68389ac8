axw_add_bench(bench_signaleditors ${CMAKE_CURRENT_SOURCE_DIR}/bench_signaleditors.cpp WIDGETS DEPS hl_widgets)
