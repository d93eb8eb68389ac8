#ifndef MBXDINFREQEDIT_H
#define MBXDINFREQEDIT_H

#include "hl/widgets/values/hlfreqconfigwidget.h"

class HLConfigDevice;

// The editor of the frequency a crate module reads its digital inputs at: 0.01 Hz up to 1500000 Hz until bound, then
// up to the module's largest frequency; it always ends showing the frequency the module will use. Its object name
// is the frequency's key, so the frequency operation focuses it after undo and redo. GUI thread only.
class MBXDinFreqEdit : public HLFreqConfigWidget
{
    Q_OBJECT
public:
    explicit MBXDinFreqEdit(QWidget *parent = nullptr);

    // Once, by the page: the module's maximum, read-only without editEnabled.
    void setDevice(HLConfigDevice *device, bool editEnabled);
    // Updates the device's configuration and shows the configured frequency.
    void updateFreq();
    // The typed frequency as one HLDinSyncFreqConfigOpSetFreq, then updateFreq.
    void submit();

private:
    HLConfigDevice *m_device = nullptr;
};

#endif // MBXDINFREQEDIT_H
