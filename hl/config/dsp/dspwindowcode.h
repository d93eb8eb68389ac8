#ifndef DSPWINDOWCODE_H
#define DSPWINDOWCODE_H

/* Codes of the window table of the DSP routines (hl/dsp), as the window settings name them. The table has
 * DSP_WINDOW_TABLE_SIZE slots; slots 3, 6, 9 and 10 hold no window. Plain C: the DSP routines' header uses it. */
enum DspWindowCode {
    DSP_WINDOW_RECTANGLE = 0,
    DSP_WINDOW_HANN = 1,
    DSP_WINDOW_HAMMING = 2,
    DSP_WINDOW_EXACT_BLACKMAN = 4,
    DSP_WINDOW_BLACKMAN = 5,
    DSP_WINDOW_BLACKMAN_HARRIS_4 = 7,
    DSP_WINDOW_BLACKMAN_HARRIS_7 = 8,
    DSP_WINDOW_BLACKMAN_NUTTALL = 11,
    DSP_WINDOW_TABLE_SIZE = 12
};

#endif /* DSPWINDOWCODE_H */
