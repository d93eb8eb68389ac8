#ifndef MBXCONFIGADCOP_H
#define MBXCONFIGADCOP_H

#include "acq/core/acqstderrors.h"
#include "acq/devices/acqdeviceconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldeviceconfigop.h"

class QWidget;

// An edit of a crate module's ADC settings made on its ADC page. Never merged: every edit is one history entry.
// After undo and redo the page that answers "adc" comes to the front and focusEditor puts the focus on the edited
// field. GUI thread only.
class MBXConfigAdcOpBase : public HLDeviceConfigOpDevspec
{
public:
    explicit MBXConfigAdcOpBase(const HLConfigDevice &device);

    // Runs the update of the device's whole configuration, so that the values derived from the change follow.
    static void refreshDevConfig(HLConfigDevice *device);

protected:
    void updateWidget(HLDeviceConfigWidget *widget) override;
    // Focuses the field's editor on the ADC page; nothing by default.
    virtual void focusEditor(QWidget *page);
};

// The ADC page edit of a model whose ADC item is Adc: execAdc and undoAdc get the device's item; a device whose
// configuration has no such item fails with Acq::StdErrors::invalidConfigType.
template <class Adc> class MBXConfigAdcOp : public MBXConfigAdcOpBase
{
public:
    using MBXConfigAdcOpBase::MBXConfigAdcOpBase;

    // The device's ADC item of the model, or null.
    static Adc *adcOf(const HLConfigDevice &device)
    {
        const Acq::DeviceConfig *config = device.devConfig().data();
        return config ? qobject_cast<Adc *>(config->adcConfig()) : nullptr;
    }

protected:
    void execDev(HLConfigDevice *device, AcqError &err) override
    {
        if (Adc *adc = adcOf(*device))
            execAdc(device, adc, err);
        else
            err.keepFirst(Acq::StdErrors::invalidConfigType());
    }
    void undoDev(HLConfigDevice *device, AcqError &err) override
    {
        if (Adc *adc = adcOf(*device))
            undoAdc(device, adc, err);
        else
            err.keepFirst(Acq::StdErrors::invalidConfigType());
    }
    virtual void execAdc(HLConfigDevice *device, Adc *adc, AcqError &err) = 0;
    virtual void undoAdc(HLConfigDevice *device, Adc *adc, AcqError &err) = 0;
};

// An edit of one integer field (a mode, a count): the old value is read when the operation is made; equal old and
// new values have no effect. With refreshAll the device's whole configuration is updated after the change and
// after its undo.
template <class Adc> class MBXConfigAdcIntOp : public MBXConfigAdcOp<Adc>
{
public:
    using Getter = int (*)(const Adc &);
    using Setter = void (*)(Adc &, int);

    MBXConfigAdcIntOp(const HLConfigDevice &device, int newValue, Getter get, Setter set, bool refreshAll = false)
        : MBXConfigAdcOp<Adc>(device)
        , m_set(set)
        , m_new(newValue)
        , m_refreshAll(refreshAll)
    {
        const Adc *adc = MBXConfigAdcOp<Adc>::adcOf(device);
        m_old = adc ? get(*adc) : newValue;
    }

    bool hasEffect() const override { return m_old != m_new; }
    int oldValue() const { return m_old; }
    int newValue() const { return m_new; }

protected:
    void execAdc(HLConfigDevice *device, Adc *adc, AcqError &) override { write(device, adc, m_new); }
    void undoAdc(HLConfigDevice *device, Adc *adc, AcqError &) override { write(device, adc, m_old); }

private:
    void write(HLConfigDevice *device, Adc *adc, int value)
    {
        m_set(*adc, value);
        if (m_refreshAll)
            MBXConfigAdcOpBase::refreshDevConfig(device);
    }

    Setter m_set;
    int m_old;
    int m_new;
    bool m_refreshAll;
};

#endif // MBXCONFIGADCOP_H
