axw_add_bench(bench_fsmpairs ${CMAKE_CURRENT_SOURCE_DIR}/bench_fsmpairs.cpp DEPS hl_proc Qt5::Test)
