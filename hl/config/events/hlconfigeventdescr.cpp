/*
 * Holds an event type and a severity; a new severity is stored before severityChanged goes out, so
 * listeners reading severity() get the new value.
 */
#include "hl/config/events/hlconfigeventdescr.h"

HLConfigEventDescr::HLConfigEventDescr(HLConfig *root, const HLConfigEventType &type, int severity, QObject *parent)
    : QObject(parent)
    , HLConfigRef(root)
    , m_type(&type)
    , m_severity(severity)
{}

HLConfigEventDescr::~HLConfigEventDescr() = default;

void HLConfigEventDescr::setSeverity(int severity)
{
    if (severity == m_severity)
        return;
    m_severity = severity;
    emit severityChanged(severity);
}
