#ifndef HLDATAEXPORTSTOREDDATA_H
#define HLDATAEXPORTSTOREDDATA_H

#include "hl/core/hlreltime.h"

class HLBgTaskLauncher;
class HLTimeResolver;

// What the export needs of the viewed recording: its total recorded time and the launcher its tasks run on.
// The data viewer's execution scheme answers it; tests give a plain one.
class HLDataExportStoredData
{
public:
    virtual ~HLDataExportStoredData();
    // The session's total recorded time; 0 is the start of the recording. Main thread and export thread.
    virtual HLRelTime totalTime() const = 0;
    // The launcher the export task starts on; not owned. Main thread.
    virtual HLBgTaskLauncher *taskLauncher() const = 0;
    // The session's time resolver, giving the wall-clock time of a session time; null when the recording has
    // none (the export then writes no start date and time). Main thread.
    virtual const HLTimeResolver *timeResolver() const;
};

#endif // HLDATAEXPORTSTOREDDATA_H
