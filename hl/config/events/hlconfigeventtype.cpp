/*
 * Builds the event kinds as function-local static objects and gathers them into one list that can
 * be searched by id. An accessor creates its object on the first call and returns the same
 * reference from then on, so a type can be told by its address as well as by its id. The
 * session-run kind is defined with the execution module and joins the list through
 * evtTypeRunning(). fromId() turns a stored id back into its singleton by walking all().
 */
#include "hl/config/events/hlconfigeventtype.h"

#include "hl/config/exec/hlconfigexecctl.h"

#include <QCoreApplication>

namespace {
// One event type: its id, its display name in its own translation context, and whether it is stateless.
class EventType final : public HLConfigEventType
{
public:
    // Keeps the three pointers without copying the text, so the arguments must outlive the object;
    // string literals do.
    EventType(const char *id, const char *context, const char *name, bool stateless)
        : m_id(id)
        , m_context(context)
        , m_name(name)
        , m_stateless(stateless)
    {}
    QString id() const override { return QLatin1String(m_id); }
    // Translated on each call, so a language change shows without rebuilding the singleton.
    QString displayName() const override { return QCoreApplication::translate(m_context, m_name); }
    bool isStateless() const override { return m_stateless; }

private:
    const char *m_id;
    const char *m_context;
    const char *m_name;
    bool m_stateless;
};
} // namespace

const HLConfigEventType &HLConfigSetpointEventTypes::alarm()
{
    // QT_TRANSLATE_NOOP only marks the text for extraction and yields the literal unchanged. Its
    // context must equal the second argument, or displayName() looks in the wrong context and
    // returns the English text.
    static const EventType t("evttype_setpoint_alarm", "HLConfigSetpointEventTypes",
                             QT_TRANSLATE_NOOP("HLConfigSetpointEventTypes", "Setpoint alarm"), false);
    return t;
}

const HLConfigEventType &HLVisSwitchConfigEventTypes::activated()
{
    static const EventType t("evttype_vis_sw_activated", "HLVisSwitchConfigEventTypes",
                             QT_TRANSLATE_NOOP("HLVisSwitchConfigEventTypes", "Switch activation"), false);
    return t;
}

const HLConfigEventType &HLVisPushButtonConfigEventTypes::clicked()
{
    static const EventType t("evttype_vis_btn_click", "HLVisPushButtonConfigEventTypes",
                             QT_TRANSLATE_NOOP("HLVisPushButtonConfigEventTypes", "Push button click event"), true);
    return t;
}

const HLConfigEventType &HLProcChModuleFSMConfigEventTypes::state()
{
    static const EventType t("evttype_fsm_state", "HLProcChModuleFSMConfigEventTypes",
                             QT_TRANSLATE_NOOP("HLProcChModuleFSMConfigEventTypes", "FSM state event"), false);
    return t;
}

const HLConfigEventType &HLProcChModuleDiscreteEventConfigEventTypes::discreteEdge()
{
    static const EventType t("evttype_discr_edge", "HLProcChModuleDiscreteEventConfigEventTypes",
                             QT_TRANSLATE_NOOP("HLProcChModuleDiscreteEventConfigEventTypes", "Discrete signal edge"),
                             true);
    return t;
}

const HLConfigEventType &HLProcChModuleDiscreteEventConfigEventTypes::discreteLevel()
{
    // Differs from the edge type in its stateless flag: a level lasts, while an edge is over at
    // once.
    static const EventType t("evttype_discr_lvl", "HLProcChModuleDiscreteEventConfigEventTypes",
                             QT_TRANSLATE_NOOP("HLProcChModuleDiscreteEventConfigEventTypes", "Discrete signal level"),
                             false);
    return t;
}

QList<const HLConfigEventType *> HLConfigEventTypes::all()
{
    // A new type must be added here, or fromId() cannot find it.
    return {&HLConfigSetpointEventTypes::alarm(),
            &HLVisSwitchConfigEventTypes::activated(),
            &HLVisPushButtonConfigEventTypes::clicked(),
            &HLProcChModuleFSMConfigEventTypes::state(),
            &HLProcChModuleDiscreteEventConfigEventTypes::discreteEdge(),
            &HLProcChModuleDiscreteEventConfigEventTypes::discreteLevel(),
            &HLConfigSysEvents::evtTypeRunning()};
}

const HLConfigEventType *HLConfigEventTypes::fromId(const QString &id)
{
    for (const HLConfigEventType *t : all()) {
        // The comparison is exact and case-sensitive: "evttype_fsm_state" gives the FSM type,
        // "EVTTYPE_FSM_STATE" gives null.
        if (t->id() == id)
            return t;
    }
    return nullptr;
}
