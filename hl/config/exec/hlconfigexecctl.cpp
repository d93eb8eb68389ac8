/*
 * Implements the execution module and the system events object it owns. The module's children are
 * made in init(), so reset, load and save check each pointer first. A change in either child
 * travels up through modified to the module's setObjectModified. Whether the session-run event is
 * enabled is not kept as a flag but read from the event pointer, which load, save and reset all go
 * through.
 */
#include "hl/config/exec/hlconfigexecctl.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {
const QString &keySessionRunEn()
{
    static const QString key = QStringLiteral("SessionRunEn");
    return key;
}

const QString &keyStop()
{
    static const QString key = QStringLiteral("Stop");
    return key;
}

const QString &keyRequest()
{
    static const QString key = QStringLiteral("Request");
    return key;
}

class SessionRunEventType final : public HLConfigEventType
{
public:
    QString id() const override { return QStringLiteral("evttype_session_run"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLConfigSysEvents", "Experiment session is running");
    }
    bool isStateless() const override { return false; }
};
} // namespace

HLConfigSysEvents::HLConfigSysEvents(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_sessionRun(new HLConfigEventPtr(this, evtTypeRunning(), false, false))
{
    // No autoremove: these events live as long as the configuration, whose modules may go in any order.
}

HLConfigSysEvents::~HLConfigSysEvents() = default;

const HLConfigEventType &HLConfigSysEvents::evtTypeRunning()
{
    static const SessionRunEventType t;
    return t;
}

QString HLConfigSysEvents::objectTitle() const
{
    return tr("System Events");
}

bool HLConfigSysEvents::sessionRunEventEnabled() const
{
    // The saved value therefore follows what the pointer holds, not what was last asked for.
    return m_sessionRun->event() != nullptr;
}

void HLConfigSysEvents::setSessionRunEnabled(bool en)
{
    // Asking for the present state does nothing, so it neither loads the reference again nor marks
    // the object modified.
    if (en == sessionRunEventEnabled())
        return;
    if (en) {
        // The event may be in the events module already (loaded there before this module): the pointer's
        // load takes that one, or makes it with the fixed id. An error there is dropped.
        QJsonObject ref;
        // The reference of type, scope and fixed id is written to JSON so that the event is bound
        // through the same load path as a stored reference.
        HLObjectInstanceRef(HLConfigEvent::objectTypeFor(evtTypeRunning()), HLConfig::idScope(), true,
                            HLObjectInstanceId::fixedId())
            .save(ref);
        AcqError err;
        m_sessionRun->load(ref, err);
    } else {
        m_sessionRun->removeEvent();
    }
    setModified();
}

void HLConfigSysEvents::loadConfig(const QJsonObject &json, AcqError &)
{
    // A missing or non-boolean member reads as false, so loading such a document turns an enabled
    // event off.
    setSessionRunEnabled(json.value(keySessionRunEn()).toBool(false));
}

void HLConfigSysEvents::saveConfig(QJsonObject &json)
{
    json.insert(keySessionRunEn(), sessionRunEventEnabled());
}

HLConfigExecCtl::HLConfigExecCtl(HLConfig *root)
    : HLConfigModuleObject(root)
{}

HLConfigExecCtl::~HLConfigExecCtl() = default;

HLConfigExecCtl *HLConfigExecCtl::fromRoot(HLConfig *root)
{
    // The cast gives null when the slot holds a module of another class, such as the pass-through
    // module.
    return root ? dynamic_cast<HLConfigExecCtl *>(root->module(HLConfig::moduleExecCtl())) : nullptr;
}

QString HLConfigExecCtl::moduleName() const
{
    return HLConfig::moduleExecCtl();
}

void HLConfigExecCtl::init()
{
    // Done here and not in the constructor because modules cannot look each other up until all of
    // them are created. Without a channels module m_stopInput stays null, and "Stop" is neither
    // read nor written.
    if (HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(root())) {
        m_stopInput = new HLConfigInputSingleChannel(channels->eventChannelsRef(), this);
        connect(m_stopInput, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    }
    m_sysEvents = new HLConfigSysEvents(root(), this);
    connect(m_sysEvents, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

void HLConfigExecCtl::reset()
{
    if (m_stopInput)
        m_stopInput->clearSelection();
    // Has the same effect as setSessionRunEnabled(false); when the event is already off, nothing
    // is marked modified.
    if (m_sysEvents && m_sysEvents->sessionRunEventEnabled()) {
        m_sysEvents->sessionRunEvent()->removeEvent();
        m_sysEvents->setModified();
    }
}

void HLConfigExecCtl::loadConfig(const QJsonObject &json, AcqError &err)
{
    if (m_stopInput) {
        // toObject() gives an empty object for a missing level, so a document without "Stop" still
        // reaches loadChild, with an empty request.
        const QJsonObject request = json.value(keyStop()).toObject().value(keyRequest()).toObject();
        HLStoredItem::loadChild(request, *m_stopInput, HLConfigKeys::input(), err);
    }
    if (m_sysEvents)
        HLStoredItem::loadChild(json, *m_sysEvents, HLConfigKeys::events(), err);
}

void HLConfigExecCtl::saveConfig(QJsonObject &json)
{
    if (m_stopInput) {
        QJsonObject input;
        m_stopInput->save(input);
        // The nesting must match the path that loadConfig walks, or the input is not found again.
        json.insert(keyStop(), QJsonObject{{keyRequest(), QJsonObject{{HLConfigKeys::input(), input}}}});
    }
    if (m_sysEvents) {
        QJsonObject events;
        m_sysEvents->save(events);
        json.insert(HLConfigKeys::events(), events);
    }
}
