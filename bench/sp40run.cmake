axw_add_bench(bench_sp40run ${CMAKE_CURRENT_SOURCE_DIR}/bench_sp40run.cpp DEPS hl_exec hl_config acq_sp40 acq_mbx hwsim)
