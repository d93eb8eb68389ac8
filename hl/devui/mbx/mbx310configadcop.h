#ifndef MBX310CONFIGADCOP_H
#define MBX310CONFIGADCOP_H

#include "acq/mbx/mbx310/acqmbx310config.h"
#include "hl/devui/mbx/mbxconfigadcop.h"

// An edit made on the MBX310's ADC page; descriptions are translated in the context "MBX310ConfigAdcPage".
using MBX310ConfigAdcOp = MBXConfigAdcOp<Acq::MBX310AdcConfig>;

// The acquisition start mode (Acq::MBX310AdcConfig::SyncMode values); undo restores only that field.
class MBX310ConfigOpSetStartMode : public MBXConfigAdcIntOp<Acq::MBX310AdcConfig>
{
public:
    MBX310ConfigOpSetStartMode(const HLConfigDevice &device, int mode);

    QString description() const override;

protected:
    void focusEditor(QWidget *page) override;
};

// The conversion start mode.
class MBX310ConfigOpSetConvMode : public MBXConfigAdcIntOp<Acq::MBX310AdcConfig>
{
public:
    MBX310ConfigOpSetConvMode(const HLConfigDevice &device, int mode);

    QString description() const override;

protected:
    void focusEditor(QWidget *page) override;
};

#endif // MBX310CONFIGADCOP_H
