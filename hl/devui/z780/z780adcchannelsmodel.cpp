/*
 * Adds a hardware averaging count to the ADC channel table and tracks the largest count in use. An
 * edit passes from the column's setValue() through the modification tracker to the row's
 * setAvgCnt(), which writes the configuration and signals. The model answers that signal, and a
 * row being switched on or off, by recomputing the maximum, and tells its listeners only if it
 * differs from the last.
 */
#include "hl/devui/z780/z780adcchannelsmodel.h"

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/delegates/spinboxdelegate.h"

#include <QTableView>

#include <algorithm>

// m_adc is null without a device or when its ADC configuration is of another type; the count then
// reads as 1 and writes are ignored.
Z780AdcChannelUI::Z780AdcChannelUI(HLConfigDevice *device, int index, HLAdcStdSeq32ChannelUI *primary)
    : HLAdcStdSeq32ChannelUI(device, index, primary)
    , m_adc(device ? qobject_cast<Acq::z780AdcConfig *>(device->devConfig()->adcConfig()) : nullptr)
    , m_index(index)
{}

int Z780AdcChannelUI::avgCnt() const
{
    return m_adc ? m_adc->adcChAvg(m_index) : 1;
}

void Z780AdcChannelUI::setAvgCnt(int avg)
{
    // 200 becomes 128 and 0 becomes 1. The int() makes a temporary, because std::min takes
    // references and would otherwise need a definition of the constant before C++17.
    avg = std::max(1, std::min(avg, int(maxAvgCnt)));
    if (!m_adc || avg == avgCnt())
        return;
    m_adc->adcSetChAvg(m_index, avg);
    emit avgCntChanged(avg);
}

QString Z780AdcChannelUI::avgText(int avg)
{
    return avg <= 1 ? tr("Off") : QString::number(avg);
}

QString Z780AdcChannelUI::avgChangeText(const QString &device, const QString &channel, int from, int to)
{
    return tr("Change device '%1' ADC channel '%2' average from %3 to %4")
        .arg(device, channel, avgText(from), avgText(to));
}

// --- column

QString Z780AdcChannelParamAvgCnt::name() const
{
    return QCoreApplication::translate("Z780AdcChannelsModel", "HW Avg");
}

bool Z780AdcChannelParamAvgCnt::isReadOnly(HLDevChannelConfigUI *row) const
{
    return !row->isEditEnabled() || HLDevChannelConfigParam::isReadOnly(row);
}

QAbstractItemDelegate *Z780AdcChannelParamAvgCnt::createDelegate(QObject *parent) const
{
    return new SpinBoxDelegate(parent);
}

QVariant Z780AdcChannelParamAvgCnt::value(HLDevChannelConfigUI *row, int role) const
{
    auto *z780 = qobject_cast<Z780AdcChannelUI *>(row);
    if (!z780)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return Z780AdcChannelUI::avgText(z780->avgCnt());
    case Qt::EditRole:
        return z780->avgCnt();
    case Qt::UserRole + 1:
        return 1;
    case Qt::UserRole + 2:
        return int(Z780AdcChannelUI::maxAvgCnt);
    case Qt::UserRole + 3:
        return 1;
    case Qt::UserRole + 4:
        return Z780AdcChannelUI::avgText(1);
    case Qt::UserRole + 5:
    case Qt::UserRole + 6:
        return QString();
    default:
        return QVariant();
    }
}

bool Z780AdcChannelParamAvgCnt::setValue(HLDevChannelConfigUI *row, const QVariant &val, int role)
{
    auto *z780 = qobject_cast<Z780AdcChannelUI *>(row);
    if (!z780 || role != Qt::EditRole)
        return false;
    // The operation reads the old count when it is built, before anything is written, so its undo
    // text can name both values.
    return HLConfigModificationTracker::instance()->execute(new Z780AdcConfigOpSetChannelAvgCnt(z780, val.toInt()));
}

// --- model

Z780AdcChannelsModel::Z780AdcChannelsModel(QObject *parent)
    : HLAdcStdSeq32ChannelsModel(parent)
    , m_avgColumn(insertParam(new Z780AdcChannelParamAvgCnt))
{}

void Z780AdcChannelsModel::setAdcConfig(HLConfigDevice *device)
{
    // The base class goes first, so that updateMaxAvgNum() below reads the rows of the new device.
    HLAdcStdSeq32ChannelsModel::setAdcConfig(device);
    const auto *config = device ? qobject_cast<const Acq::z780Config *>(device->devConfig().data()) : nullptr;
    // Averaging counts as supported without a device, a Z780 configuration or type information, so
    // the column stays visible then.
    m_avgSupported = config && config->typeInfo() ? config->typeInfo()->adcHwAvgSupport() : true;
    updateMaxAvgNum();
}

HLAdcStdSeq32ChannelUI *Z780AdcChannelsModel::createChannelUI(HLConfigDevice *device, int index,
                                                              HLAdcStdSeq32ChannelUI *primary)
{
    auto *row = new Z780AdcChannelUI(device, index, primary);
    connect(row, &Z780AdcChannelUI::avgCntChanged, this, &Z780AdcChannelsModel::updateMaxAvgNum);
    connect(row, &HLDevChannelConfigUI::enableStateChanged, this, &Z780AdcChannelsModel::updateMaxAvgNum);
    return row;
}

int Z780AdcChannelsModel::computeMaxAvgNum() const
{
    int max = 1;
    if (!m_avgSupported)
        return max;
    for (int i = 0; i < channelUICount(); ++i) {
        auto *row = qobject_cast<Z780AdcChannelUI *>(channelUI(i));
        // Disabled rows do not count: with enabled rows at 4 and 16 and a disabled one at 64, the
        // result is 16.
        if (row && row->isEnabled())
            max = std::max(max, row->avgCnt());
    }
    return max;
}

void Z780AdcChannelsModel::updateMaxAvgNum()
{
    const int max = computeMaxAvgNum();
    if (max == m_maxAvgNum)
        return;
    // Stored before the signals, so that a slot calling maxAvgNum() gets the new value.
    m_maxAvgNum = max;
    emit maxAvgNumChanged(max);
    emit freqParamsChanged();
}

void Z780AdcChannelsModel::updateView(QTableView *view)
{
    if (view)
        view->setColumnHidden(m_avgColumn, !m_avgSupported);
}
