#ifndef HLDATAEXPORTSTOREDDATA_H
#define HLDATAEXPORTSTOREDDATA_H

#include "hl/core/hlreltime.h"

class HLBgTaskLauncher;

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
};

#endif // HLDATAEXPORTSTOREDDATA_H
