#ifndef HLSEQADCFREQCONFIGOPS_H
#define HLSEQADCFREQCONFIGOPS_H

#include "hl/devui/hldeviceconfigop.h"

namespace Acq {
class DevAdcSeqBaseConfig;
}
class HLSeqAdcFreqConfigCtl;

// An edit of a sequential ADC's frequency settings: exec and undo set the new or the old value on the device's
// Acq::DevAdcSeqBaseConfig and refresh the device configuration; after undo and redo the device's ADC page comes to
// the front with the edited control of its frequency control focused. A device without such an ADC configuration
// fails with Acq::StdErrors::invalidConfigType. Never merges. GUI thread only.
class HLSeqAdcFreqConfigOp : public HLDeviceConfigOpDevspec
{
public:
    explicit HLSeqAdcFreqConfigOp(const HLConfigDevice &device);

protected:
    void execDev(HLConfigDevice *device, AcqError &err) override;
    void undoDev(HLConfigDevice *device, AcqError &err) override;
    void updateWidget(HLDeviceConfigWidget *widget) override;

    // Set the new (apply) or the old (revert) value on the ADC configuration; the caller refreshes the device
    // configuration afterwards.
    virtual void applyToAdc(HLConfigDevice *device, Acq::DevAdcSeqBaseConfig *adc) = 0;
    virtual void revertOnAdc(HLConfigDevice *device, Acq::DevAdcSeqBaseConfig *adc) = 0;
    // Gives the keyboard focus to the control this operation edits, when ctl has it.
    virtual void focusControl(HLSeqAdcFreqConfigCtl *ctl) = 0;

    // The device's sequential ADC configuration, or null.
    static Acq::DevAdcSeqBaseConfig *seqAdcConfig(const HLConfigDevice &device);
};

// The requested ADC frequency, in Hz.
class HLSeqAdcFreqConfigOpSetFreq : public HLSeqAdcFreqConfigOp
{
public:
    HLSeqAdcFreqConfigOpSetFreq(const HLConfigDevice &device, double freq);

    QString description() const override;
    // False when old and new agree to about twelve significant digits.
    bool hasEffect() const override;

    double oldFreq() const { return m_oldFreq; }
    double newFreq() const { return m_newFreq; }

protected:
    void applyToAdc(HLConfigDevice *device, Acq::DevAdcSeqBaseConfig *adc) override;
    void revertOnAdc(HLConfigDevice *device, Acq::DevAdcSeqBaseConfig *adc) override;
    void focusControl(HLSeqAdcFreqConfigCtl *ctl) override;

private:
    double m_oldFreq;
    double m_newFreq;
};

// The requested channel frequency, in Hz (0: none requested).
class HLSeqAdcFreqConfigOpSetChFreq : public HLSeqAdcFreqConfigOp
{
public:
    HLSeqAdcFreqConfigOpSetChFreq(const HLConfigDevice &device, double freq);

    QString description() const override;
    bool hasEffect() const override;

    double oldFreq() const { return m_oldFreq; }
    double newFreq() const { return m_newFreq; }

protected:
    void applyToAdc(HLConfigDevice *device, Acq::DevAdcSeqBaseConfig *adc) override;
    void revertOnAdc(HLConfigDevice *device, Acq::DevAdcSeqBaseConfig *adc) override;
    void focusControl(HLSeqAdcFreqConfigCtl *ctl) override;

private:
    double m_oldFreq;
    double m_newFreq;
};

// Whether the channel frequency is held at the largest the ADC frequency gives.
class HLSeqAdcFreqConfigOpSetEnMaxChFreq : public HLSeqAdcFreqConfigOp
{
public:
    HLSeqAdcFreqConfigOpSetEnMaxChFreq(const HLConfigDevice &device, bool enable);

    QString description() const override;
    bool hasEffect() const override;

protected:
    void applyToAdc(HLConfigDevice *device, Acq::DevAdcSeqBaseConfig *adc) override;
    void revertOnAdc(HLConfigDevice *device, Acq::DevAdcSeqBaseConfig *adc) override;
    void focusControl(HLSeqAdcFreqConfigCtl *ctl) override;

private:
    bool m_oldEnable;
    bool m_newEnable;
};

#endif // HLSEQADCFREQCONFIGOPS_H
