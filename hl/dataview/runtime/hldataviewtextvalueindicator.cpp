/*
 * Shows channel values as formatted text in a read-only line edit whose look can be switched.
 * makeVariant pairs a style sheet with a value format, and apply makes one such pair current.
 * Values come from the data provider through the proxy to updateValue, which formats them with
 * whatever pair is current at that moment.
 */
#include "hl/dataview/runtime/hldataviewtextvalueindicator.h"

#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/exec/views/hldatadisplayformat.h"
#include "hl/exec/views/hlexecmode.h"

HLDataviewTextValueIndicator::HLDataviewTextValueIndicator(QWidget *parent)
    : QLineEdit(parent)
    , m_proxy(new HLRefreshedIntervalTimeValueIndicatorProxy(HLMapIndex(), this, this))
{
    setReadOnly(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumWidth(55);
}

HLDataviewTextValueIndicator::~HLDataviewTextValueIndicator() = default;

std::unique_ptr<HLDataviewTextAppearVariant> HLDataviewTextValueIndicator::makeVariant(
    const HLConfigTextValueIndicatorAppear &appear, const HLConfigChannel *channel)
{
    auto variant = std::make_unique<HLDataviewTextAppearVariant>();
    variant->styleSheet = appear.styleSheet();
    if (channel && appear.valueDisplayFormat())
        variant->format = HLDataDisplayFormat::create(*appear.valueDisplayFormat(), *channel);
    return variant;
}

void HLDataviewTextValueIndicator::addAppearVariant(const HLConfigTextValueIndicatorAppear &appear,
                                                    const HLConfigChannel *channel)
{
    // m_current points at the variant objects, not at the vector's slots, so growth of the vector
    // leaves it valid.
    m_variants.push_back(makeVariant(appear, channel));
}

void HLDataviewTextValueIndicator::setDefaultAppear(const HLExecMode &mode, const HLConfigTimeOptionalLen &refresh,
                                                    const HLConfigTextValueIndicatorAppear &appear,
                                                    HLTimeValueIndicatorsDataProvider *provider,
                                                    const HLConfigChannel *channel)
{
    m_default = makeVariant(appear, channel);
    // Must follow the assignment at once: m_current may still point to the former default look,
    // which the assignment has just deleted.
    apply(m_default.get());
    if (!channel)
        return;
    if (provider)
        provider->addIndicator(channel, m_proxy, HLMapIndex());
    if (mode.isAcquisition() && refresh.isEnabled())
        m_proxy->setRefreshInterval(refresh.timeLen());
}

void HLDataviewTextValueIndicator::selectAppearVariant(int idx)
{
    // Before setDefaultAppear the default is null: apply then clears the style, and updateValue
    // shows nothing until a look is chosen.
    if (idx < 0)
        apply(m_default.get());
    else if (size_t(idx) < m_variants.size())
        apply(m_variants[size_t(idx)].get());
}

void HLDataviewTextValueIndicator::apply(const HLDataviewTextAppearVariant *variant)
{
    m_current = variant;
    setStyleSheet(variant ? variant->styleSheet : QString());
}

void HLDataviewTextValueIndicator::restartRefresh()
{
    m_proxy->resetUpdateTime();
}

void HLDataviewTextValueIndicator::updateValue(const HLMapIndex &, const HLTimeValue &value)
{
    // A look made without a channel or display format has no format, so the text stays as it was.
    if (m_current && m_current->format)
        setText(m_current->format->text(value.value));
}

void HLDataviewTextValueIndicator::clearValue(const HLMapIndex &)
{
    clear();
}
