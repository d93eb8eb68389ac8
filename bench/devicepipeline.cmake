find_package(Qt5 5.15 REQUIRED COMPONENTS Test) # the channel graph of tests/common
axw_add_bench(bench_devicepipeline ${CMAKE_CURRENT_SOURCE_DIR}/bench_devicepipeline.cpp DEPS hl_storage hl_exec acq_mbx acq_z780 hwsim Qt5::Test)
