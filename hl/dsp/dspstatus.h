#ifndef DSPSTATUS_H
#define DSPSTATUS_H

/* Status codes of the DSP routines: 0 is success. The FFT may also return its kernel's own non-zero status. */

/* A required pointer is null, a size, width or step is out of range, or an object could not be built. */
#define DSP_ERR_BAD_ARG (-20002)
/* The peak search found no admissible line. */
#define DSP_ERR_NOT_FOUND (-20003)

#endif /* DSPSTATUS_H */
