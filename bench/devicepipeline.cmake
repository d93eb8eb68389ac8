axw_add_bench(bench_devicepipeline ${CMAKE_CURRENT_SOURCE_DIR}/bench_devicepipeline.cpp DEPS hl_exec acq_mbx acq_z780 hwsim)
