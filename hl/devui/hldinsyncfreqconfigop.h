#ifndef HLDINSYNCFREQCONFIGOP_H
#define HLDINSYNCFREQCONFIGOP_H

#include "hl/devui/hldeviceconfigop.h"

namespace Acq {
class DevInDigSyncBaseConfig;
}

// An edit of the requested frequency of a device's synchronous digital inputs, in Hz, made by the device pages:
// exec and undo set the new or the old value on the device's Acq::DevInDigSyncBaseConfig and refresh the device
// configuration; after undo and redo the digital-input page comes to the front with its frequency editor focused.
// A device without such a configuration fails with Acq::StdErrors::invalidConfigType. Never merges. GUI thread only.
class HLDinSyncFreqConfigOpSetFreq : public HLDeviceConfigOpDevspec
{
public:
    HLDinSyncFreqConfigOpSetFreq(const HLConfigDevice &device, double freq);

    // Whole numbers in the locale of the chosen language.
    QString description() const override;
    // False when old and new agree to about twelve significant digits.
    bool hasEffect() const override;

    double oldFreq() const { return m_oldFreq; }
    double newFreq() const { return m_newFreq; }

protected:
    void execDev(HLConfigDevice *device, AcqError &err) override;
    void undoDev(HLConfigDevice *device, AcqError &err) override;
    void updateWidget(HLDeviceConfigWidget *widget) override;

    // Set the new (apply) or the old (revert) value on the digital-input configuration; the caller refreshes the
    // device configuration afterwards.
    virtual void applyToDin(HLConfigDevice *device, Acq::DevInDigSyncBaseConfig *din);
    virtual void revertOnDin(HLConfigDevice *device, Acq::DevInDigSyncBaseConfig *din);

private:
    static Acq::DevInDigSyncBaseConfig *dinConfig(const HLConfigDevice &device);
    void run(HLConfigDevice *device, bool apply, AcqError &err);

    double m_oldFreq;
    double m_newFreq;
};

#endif // HLDINSYNCFREQCONFIGOP_H
