#ifndef DSPSIMD_H
#define DSPSIMD_H

// Marks a hot loop of the DSP routines to be built for the wider vector units too; the best one the processor
// has is chosen when the program loads.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define DSP_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define DSP_VECTOR_CLONES
#endif

#endif // DSPSIMD_H
