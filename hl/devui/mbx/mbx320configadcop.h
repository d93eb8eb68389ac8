#ifndef MBX320CONFIGADCOP_H
#define MBX320CONFIGADCOP_H

#include "acq/mbx/mbx320/acqmbx320config.h"
#include "hl/devui/mbx/mbxconfigadcop.h"

// An edit made on the MBX320's ADC page; descriptions are translated in the context "MBX320ConfigAdcPage".
using MBX320ConfigAdcOp = MBXConfigAdcOp<Acq::MBX320AdcConfig>;

// The acquisition start mode; undo restores only that field.
class MBX320ConfigOpSetStartMode : public MBXConfigAdcIntOp<Acq::MBX320AdcConfig>
{
public:
    MBX320ConfigOpSetStartMode(const HLConfigDevice &device, int mode);

    QString description() const override;

protected:
    void focusEditor(QWidget *page) override;
};

// The conversion start mode.
class MBX320ConfigOpSetConvMode : public MBXConfigAdcIntOp<Acq::MBX320AdcConfig>
{
public:
    MBX320ConfigOpSetConvMode(const HLConfigDevice &device, int mode);

    QString description() const override;

protected:
    void focusEditor(QWidget *page) override;
};

// The number of background channels; the device's configuration is updated after the change and its undo.
class MBX320ConfigOpSetBgChCnt : public MBXConfigAdcIntOp<Acq::MBX320AdcConfig>
{
public:
    MBX320ConfigOpSetBgChCnt(const HLConfigDevice &device, int count);

    QString description() const override;

protected:
    void focusEditor(QWidget *page) override;
};

// The zero measurement mode, with the background count it needs: switched to continual measurement without a
// "Zero" channel the count becomes at least 1; leaving continual measurement with a count of 1 clears it. Undo
// restores the mode and the count the operation found, in one step.
class MBX320ConfigOpSetZeroMeasMode : public MBX320ConfigAdcOp
{
public:
    MBX320ConfigOpSetZeroMeasMode(const HLConfigDevice &device, Acq::MBX320AdcConfig::ZeroMeasMode mode);

    QString description() const override;
    bool hasEffect() const override { return m_old != m_new; }

protected:
    void execAdc(HLConfigDevice *device, Acq::MBX320AdcConfig *adc, AcqError &err) override;
    void undoAdc(HLConfigDevice *device, Acq::MBX320AdcConfig *adc, AcqError &err) override;
    void focusEditor(QWidget *page) override;

private:
    Acq::MBX320AdcConfig::ZeroMeasMode m_old;
    Acq::MBX320AdcConfig::ZeroMeasMode m_new;
    int m_oldBgChCnt;
};

#endif // MBX320CONFIGADCOP_H
