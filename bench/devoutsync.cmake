axw_add_bench(bench_devoutsync ${CMAKE_CURRENT_SOURCE_DIR}/bench_devoutsync.cpp DEPS acq_devices)
