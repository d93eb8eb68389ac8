/*
 * Holds the rows and columns of the hardware tare table. setup makes one state object per usable
 * ADC channel and one column per coefficient kind the device reports; the columns read the states,
 * and refresh has the states read the device again. A state's signals come back to the model,
 * which repaints the row and passes on changes of the tare selection.
 */
#include "hl/devui/tare/hldevadchwtarechannelsmodel.h"

#include "acq/core/acqunit.h"
#include "acq/devices/acqdevice.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/widgets/tables/tableparameterbool.h"

#include <QCoreApplication>

#include <cmath>

namespace {

using Param = TableParameter<HLDevAdcHwTareChannelState *>;

class HLDevAdcHwTareChannelsModelParamTareEnabled final : public TableParameterBool<HLDevAdcHwTareChannelState *>
{
    // Puts the column's strings in the model's translation context, as the class itself is local
    // to this file.
    Q_DECLARE_TR_FUNCTIONS(HLDevAdcHwTareChannelsModel)
public:
    QString name() const override { return tr("En"); }
    bool boolValue(HLDevAdcHwTareChannelState *item) const override { return item->isTareEnabled(); }
    bool setBoolValue(HLDevAdcHwTareChannelState *item, bool value) override
    {
        // The state emits its own signals, which repaint the row.
        item->setTareEnabled(value);
        return true;
    }
};

class HLDevAdcHwTareChannelsModelParamChannelName final : public Param
{
    Q_DECLARE_TR_FUNCTIONS(HLDevAdcHwTareChannelsModel)
public:
    QString name() const override { return tr("Channel"); }
    int defaultWidth() const override { return 320; }
    bool isReadOnly(HLDevAdcHwTareChannelState *) const override { return true; }
    bool keepsReadOnlyBackground(HLDevAdcHwTareChannelState *) const override { return true; }
    QVariant value(HLDevAdcHwTareChannelState *item, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return item->channel()->displayFullName();
    }
};

class HLDevAdcHwTareChannelsModelParamTareCoef final : public Param
{
public:
    explicit HLDevAdcHwTareChannelsModelParamTareCoef(const Acq::DevAdcTareCoefType *type)
        : m_type(type)
    {}
    QString name() const override
    {
        // A kind with a unit is headed "name, symbol", one without by its name alone. The
        // two-argument arg() replaces both places in one pass, so a percent sign in the name is
        // not taken for a place marker.
        const QString symbol = m_type->unit().symbol();
        return symbol.isEmpty() ? m_type->displayName() : QStringLiteral("%1, %2").arg(m_type->displayName(), symbol);
    }
    int defaultWidth() const override { return 150; }
    bool isReadOnly(HLDevAdcHwTareChannelState *) const override { return true; }
    bool keepsReadOnlyBackground(HLDevAdcHwTareChannelState *) const override { return true; }
    QVariant value(HLDevAdcHwTareChannelState *item, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        const Acq::DevAdcTareCoef coef = Acq::DevAdcTare::coef(item->coefs(), m_type);
        // A coefficient that is not valid shows as an empty cell rather than as zero.
        if (!coef.valid)
            return QString();
        QLocale locale = QTranslationSwitch::instance()->locale();
        // Without this, 12345 would be shown with a thousands separator in many locales.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        if (m_type->isFractional())
            return locale.toString(coef.value, 'f', 6);
        // Cuts towards zero instead of rounding: 3.9 shows as 3 and -3.9 as -3. Fractional kinds
        // have six decimals, 0.5 giving 0.500000 with the locale's decimal sign.
        return locale.toString(qlonglong(std::trunc(coef.value)));
    }

private:
    const Acq::DevAdcTareCoefType *m_type;
};

} // namespace

// Both pointers are borrowed. The device may be null, which leaves the coefficients empty; the
// channel is dereferenced without a test.
HLDevAdcHwTareChannelState::HLDevAdcHwTareChannelState(Acq::Device *device, HLConfigChannelAdc *channel,
                                                       QObject *parent)
    : QObject(parent)
    , m_device(device)
    , m_channel(channel)
{}

int HLDevAdcHwTareChannelState::chNumber() const
{
    return m_channel->chNumber();
}

void HLDevAdcHwTareChannelState::setTareEnabled(bool en)
{
    // Setting the same value again emits nothing.
    if (en == m_enabled)
        return;
    // Stored before the signals, so that a slot computing the mask already sees the new value.
    m_enabled = en;
    emit stateChanged();
    emit enableStateChanged(en);
}

// Without a device or its tare interface the old coefficients are dropped, so no stale values stay
// on screen. stateChanged is emitted in either case, even if the values are the same as before.
void HLDevAdcHwTareChannelState::update()
{
    Acq::DevAdcTare *tare = m_device ? m_device->devAdcTare() : nullptr;
    if (tare)
        tare->adcTareChCoefs(chNumber(), m_coefs);
    else
        m_coefs.clear();
    emit stateChanged();
}

HLDevAdcHwTareChannelsModel::HLDevAdcHwTareChannelsModel(QObject *parent)
    : TableParamsModel<HLDevAdcHwTareChannelState>(parent)
{}

HLDevAdcHwTareChannelsModel::~HLDevAdcHwTareChannelsModel()
{
    // The items point to objects owned by m_states, which is destroyed before the base class; they
    // are taken out first so that the base never holds dangling pointers.
    clearItems();
}

// Rebuilds columns and rows within one model reset. Only the bare device pointer goes into the
// states, so the model does not keep the device alive: it must outlive the rows or be replaced by
// another setup.
void HLDevAdcHwTareChannelsModel::setup(HLConfigDevice *deviceConfig, const QSharedPointer<Acq::Device> &device)
{
    beginResetModel();
    // The items go before the states they point to are deleted.
    clearItems();
    m_states.clear();
    // The columns depend on the device's coefficient kinds, so the old ones are deleted and the
    // set is built anew.
    qDeleteAll(params);
    params.clear();
    addParam(new HLDevAdcHwTareChannelsModelParamTareEnabled);
    addParam(new HLDevAdcHwTareChannelsModelParamChannelName);
    Acq::DevAdcTare *tare = device ? device->devAdcTare() : nullptr;
    if (tare)
        for (const Acq::DevAdcTareCoefType *type : tare->adcTareCoefTypes())
            addParam(new HLDevAdcHwTareChannelsModelParamTareCoef(type));
    if (deviceConfig) {
        for (HLConfigChannelAdc *ch : deviceConfig->channelsOf<HLConfigChannelAdc>()) {
            if (!ch->isUsable())
                continue;
            m_states.emplace_back(new HLDevAdcHwTareChannelState(device.data(), ch));
            HLDevAdcHwTareChannelState *state = m_states.back().get();
            // Read before the connections are made, so this first stateChanged does not reach the
            // model in the middle of its reset.
            state->update();
            items.append(state);
            connect(state, &HLDevAdcHwTareChannelState::stateChanged, this,
                    &HLDevAdcHwTareChannelsModel::onChStateChanged);
            // The signal's bool is dropped; listeners get the whole selection from enabledChMask.
            // New states start enabled without a signal, so setup does not emit
            // enabledChannelsChanged.
            connect(state, &HLDevAdcHwTareChannelState::enableStateChanged, this,
                    &HLDevAdcHwTareChannelsModel::enabledChannelsChanged);
        }
    }
    endResetModel();
}

quint32 HLDevAdcHwTareChannelsModel::enabledChMask() const
{
    quint32 mask = 0;
    for (const HLDevAdcHwTareChannelState *state : items)
        if (state->isTareEnabled())
            mask |= 1u << (unsigned(state->chNumber()) % 32u);
    return mask;
}

void HLDevAdcHwTareChannelsModel::refresh()
{
    // Each update emits stateChanged, so the rows repaint one by one and the selection stays as it
    // is.
    for (HLDevAdcHwTareChannelState *state : qAsConst(items))
        state->update();
}

void HLDevAdcHwTareChannelsModel::onChStateChanged()
{
    // sender() names the state only when a signal invoked this slot; a direct call has no row to
    // find.
    const int row = itemRow(qobject_cast<HLDevAdcHwTareChannelState *>(sender()));
    if (row >= 0)
        rowChanged(row);
}
