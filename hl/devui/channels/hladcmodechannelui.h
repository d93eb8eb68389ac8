#ifndef HLADCMODECHANNELUI_H
#define HLADCMODECHANNELUI_H

#include "hl/devui/channels/hladcchannelconfigui.h"
#include "hl/devui/channels/hladcchannelsconfigmodel.h"
#include "hl/devui/channels/hldevchannelparamchoice.h"

#include <QList>
#include <QPointer>

// An ADC row with a range list that writes through the device's ADC item of class Adc (adcSetChEnabled,
// adcSetChRangeNum), taken when the row is made (a device keeps its items); without one the row changes nothing.
template <class Adc> class HLAdcItemChannelUI : public HLAdcChannelConfigRangeUI
{
protected:
    HLAdcItemChannelUI(HLConfigDevice *device, int index)
        : HLAdcChannelConfigRangeUI(device, index, false)
        , m_adc(qobject_cast<Adc *>(adcConfig()))
    {}

    Adc *itemAdc() const { return m_adc; }

    void adcSetChEnabled(bool en) override
    {
        if (Adc *adc = itemAdc())
            adc->adcSetChEnabled(channelNum(), en);
    }
    void writeRange(int id) override
    {
        Adc *adc = itemAdc();
        if (!adc)
            return;
        const QPointer<QObject> self(this);
        adc->adcSetChRangeNum(channelNum(), id);
        if (self)
            updateDevConfig();
    }

private:
    Adc *m_adc;
};

// The row of an ADC channel with an input mode (Mode: an Acq::EnumNamedValue of Adc::AdcChMode) and, in the
// second part of the table, a primary row: the channel that takes this one's input while it is enabled in a mode
// for which takesInput holds. The row then cannot be enabled, and an enabled row is disabled. Adc also has
// adcChMode and adcSetChMode.
template <class Adc, class Mode> class HLAdcModeChannelUI : public HLAdcItemChannelUI<Adc>
{
public:
    using ModeId = typename Adc::AdcChMode;
    using TakesInput = bool (*)(ModeId primaryMode);

    bool canEnable() const override { return m_available; }
    // The current mode read again (the first offered when the configured one is not), the ranges, and the
    // availability.
    void update() override
    {
        readMode();
        this->HLAdcChannelConfigRangeUI::update();
        // A page refreshing on the primary's change may come first: the row follows here as it would there.
        const bool available = computeAvailable();
        if (available == m_available)
            return;
        m_available = available;
        if (!available)
            this->disableUnavailable();
    }

    // Sets the channel's mode: true when it has it already; false, nothing changed, for a mode the row does not
    // offer; else writes it, emits configChanged and calls modeSet.
    bool setMode(int id)
    {
        if (m_mode && int(m_mode->id()) == id)
            return true;
        const Mode *found = nullptr;
        for (const Mode *mode : qAsConst(m_modes)) {
            if (int(mode->id()) == id)
                found = mode;
        }
        Adc *adc = this->itemAdc();
        if (!found || !adc)
            return false;
        const Mode *from = m_mode;
        m_mode = found;
        const QPointer<QObject> self(this);
        adc->adcSetChMode(this->channelNum(), found->id());
        if (self)
            this->updateDevConfig();
        if (self)
            emit this->configChanged();
        if (self)
            modeSet(from);
        return true;
    }
    const Mode *currentMode() const { return m_mode; }
    const QList<const Mode *> &modes() const { return m_modes; }

    // Follows the primary row: availability, and disabling when it became unavailable. Connected to the primary's
    // configChanged; each row kind declares it a slot of its own, calling this one.
    virtual void onPrimaryChModified()
    {
        const bool available = computeAvailable();
        if (available == m_available)
            return;
        m_available = available;
        const QPointer<QObject> self(this);
        emit this->availabilityChanged();
        if (self && !available)
            this->disableUnavailable();
    }

protected:
    // primary: a row of the same model, or null; modes: those the row offers, the first the default.
    HLAdcModeChannelUI(HLConfigDevice *device, int index, HLAdcModeChannelUI *primary, QList<const Mode *> modes,
                       TakesInput takesInput)
        : HLAdcItemChannelUI<Adc>(device, index)
        , m_primary(primary)
        , m_takesInput(takesInput)
        , m_modes(std::move(modes))
    {
        if (m_primary)
            QObject::connect(m_primary, &HLDevChannelConfigUI::configChanged, this,
                             &HLAdcModeChannelUI::onPrimaryChModified);
        m_available = computeAvailable();
        readMode();
    }

    // Called by setMode after a change, with the mode before it; nothing by default.
    virtual void modeSet(const Mode * /*from*/) {}

private:
    bool computeAvailable() const
    {
        const Adc *adc = m_primary ? this->itemAdc() : nullptr;
        return !adc || !m_primary->isEnabled() || !m_takesInput(adc->adcChMode(m_primary->channelNum()));
    }
    void readMode()
    {
        m_mode = m_modes.isEmpty() ? nullptr : m_modes.first();
        const Adc *adc = this->itemAdc();
        if (!adc)
            return;
        const ModeId id = adc->adcChMode(this->channelNum());
        for (const Mode *mode : qAsConst(m_modes)) {
            if (mode->id() == id)
                m_mode = mode;
        }
    }

    HLAdcModeChannelUI *m_primary;
    TakesInput m_takesInput;
    bool m_available = true;
    const Mode *m_mode = nullptr;
    QList<const Mode *> m_modes;
};

// The mode column of a table of Row (an HLAdcModeChannelUI); a choice makes an Op(row, mode id).
template <class Row, class Mode, class Op>
using HLAdcChannelParamModeOf = HLDevChannelParamChoice<Row, Mode, Op, &Row::modes, &Row::currentMode>;

#endif // HLADCMODECHANNELUI_H
