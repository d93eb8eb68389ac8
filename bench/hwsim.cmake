axw_add_bench(bench_hwsim ${CMAKE_CURRENT_SOURCE_DIR}/bench_hwsim.cpp DEPS hwsim)
