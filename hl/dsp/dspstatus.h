#ifndef DSPSTATUS_H
#define DSPSTATUS_H

/* Status codes of the DSP routines: 0 is success. The FFT may also return its kernel's own non-zero status. */
#define DSP_ERR_BAD_ARG (-20002)   /* a required pointer is null, a size, width or step is out of range, or an
                                      object could not be built */
#define DSP_ERR_NOT_FOUND (-20003) /* the peak search found no admissible line */

#endif /* DSPSTATUS_H */
