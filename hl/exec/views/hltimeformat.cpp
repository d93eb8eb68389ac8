/*
 * Turns channel values into time text and keeps display elements on the format that matches the
 * current configuration. The holder builds a format through the hook registered for the configured
 * kind, and each element then works with that format directly. Elements learn of a new format
 * through setTimeFormat, while a resolver change inside the same format is announced by
 * timeResolverUpdated.
 */
#include "hl/exec/views/hltimeformat.h"

#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/config/timeformats/hltimeformatplugin.h"
#include "hl/exec/blocks/hlchanneldata.h"

HLTimeFormat::HLTimeFormat(QObject *parent)
    : QObject(parent)
{}

HLTimeFormat::~HLTimeFormat() = default;

QString HLTimeFormat::typeId() const
{
    return QString();
}

void HLTimeFormat::resetTimeResolver()
{
    // Emits even when the resolver is already null, unlike setTimeResolver, which stays silent
    // without a change.
    m_resolver = nullptr;
    emit timeResolverUpdated();
}

QString HLTimeFormat::text(const HLChannelDataValue &value) const
{
    switch (value.kind()) {
    case HLChannelDataValue::Time:
        return timeText(value.toTime());
    case HLChannelDataValue::None:
        return timeText(HLRelTime::invalid());
    default:
        return timeText(HLRelTime::fromSecs(value.toDouble()));
    }
}

void HLTimeFormat::setTimeResolver(HLTimeResolver *resolver)
{
    if (resolver == m_resolver)
        return;
    m_resolver = resolver;
    emit timeResolverUpdated();
}

HLTimeFormatDepElement::~HLTimeFormatDepElement() = default;

HLTimeFormatHolder::HLTimeFormatHolder() = default;

HLTimeFormatHolder::~HLTimeFormatHolder() = default;

void HLTimeFormatHolder::addElement(HLTimeFormatDepElement *element)
{
    if (!element)
        return;
    if (!m_elements.contains(element))
        m_elements.append(element);
    if (m_format)
        element->setTimeFormat(m_format.get());
}

void HLTimeFormatHolder::setConfig(const HLConfigTimeFormat &config)
{
    const auto make =
        HLPluginFamily<HLTimeFormatPlugin>::instance().hook<HLTimeFormatRunTimeHook>(config.currentType());
    std::unique_ptr<HLTimeFormat> format(make ? make(config.params()) : nullptr);
    // Done before the elements see the format, so their setTimeFormat already finds the resolver
    // in place.
    if (format && m_format)
        format->setTimeResolver(m_format->timeResolver());
    std::unique_ptr<HLTimeFormat> previous = std::move(m_format);
    m_format = std::move(format);
    for (HLTimeFormatDepElement *element : qAsConst(m_elements))
        element->setTimeFormat(m_format.get());
}

void HLTimeFormatHolder::setTimeResolver(HLTimeResolver *resolver)
{
    // The holder keeps no resolver itself: one passed while there is no format is dropped and has
    // to be set again later.
    if (m_format)
        m_format->setTimeResolver(resolver);
}

void HLTimeFormatHolder::resetTimeResolver()
{
    if (m_format)
        m_format->resetTimeResolver();
}
