axw_add_bench(bench_dsp ${CMAKE_CURRENT_SOURCE_DIR}/bench_dsp.cpp DEPS hl_dsp ${FFTW3_LIBRARY})
