/*
 * Shows one channel's value as text whose look can follow events. The constructor gives the field
 * its default look and one variant per configured event look; if there are variants, an event
 * selector tells the field by signal which one to use. The value provider and the selector are two
 * separate consumers of the scheme, so init, setTimeInterval and disconnect have to deal with
 * both.
 */
#include "hl/dataview/elements/hlvisnumindicator.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/dataview/elements/hlvisnumindicatorconfig.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/runtime/hldataviewtextvalueindicator.h"
#include "hl/exec/engine/hleventindicator.h"
#include "hl/exec/views/hltimedataprovider.h"

HLVisNumIndicator::HLVisNumIndicator(const HLVisNumIndicatorConfig &config, const HLExecMode &mode)
    : m_field(new HLDataviewTextValueIndicator())
    , m_provider(
          std::make_unique<HLTimeValueIndicatorsDataProvider>(config.dataDisplay()->pointView()->providerConfig()))
{
    const QList<HLConfigChannel *> channels = config.input()->channels();
    // With no input channel this stays null and is passed on as such; the field is still built
    // with its default look.
    const HLConfigChannel *shown = channels.isEmpty() ? nullptr : channels.first();
    const HLConfigTimeDataPointView *view = config.dataDisplay()->pointView();
    m_field->setDefaultAppear(mode, *view->rtRefreshInterval(), *config.appearance()->defaultAppear(), m_provider.get(),
                              shown);

    // Variant i is the look of the selector's i-th event.
    HLVisNumIndicatorEventsAppearConfigSelector *events = config.appearance()->events();
    for (HLConfigChannel *event : events->selectorInput()->channels()) {
        // The cast gives null when the event has no entry of this class, and no variant is added
        // for it.
        auto *look = qobject_cast<HLVisNumIndicatorEventAppearConfig *>(events->findByChannel(event));
        if (look)
            m_field->addAppearVariant(*look->appearance(), shown);
    }
    // The selector is made only when there is a variant to select, so later uses of m_selector
    // check for null.
    if (m_field->variantCount() > 0) {
        m_selector = new HLEventSelector(events, m_field);
        QObject::connect(m_selector, &HLEventSelector::eventSelectionChanged, m_field,
                         &HLDataviewTextValueIndicator::selectAppearVariant);
    }
}

HLVisNumIndicator::~HLVisNumIndicator()
{
    // Runs first, while the field and its child selector can still exist, so both consumers leave
    // the scheme before anything is deleted.
    disconnect();
    // A field never placed in a grid has no owner but this element.
    if (m_field && !m_field->parent())
        delete m_field.data();
}

HLDataviewTextValueIndicator *HLVisNumIndicator::field() const
{
    return m_field;
}

HLEventSelector *HLVisNumIndicator::selector() const
{
    return m_selector;
}

void HLVisNumIndicator::disconnect()
{
    // The selector has its own provider, which clearing the value provider below does not touch.
    if (m_selector)
        m_selector->provider()->disconnectFromScheme();
    m_provider->clearIndicators();
}

void HLVisNumIndicator::init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                             HLDataviewExecUI *ui)
{
    // Registers this element as a time element, for setTimeInterval; without a UI the caller has
    // to supply the interval.
    if (ui)
        ui->timeCtl(this);
    m_provider->connectToScheme(scheme, ctx);
    if (m_selector)
        m_selector->connectToScheme(scheme, ctx);
}

void HLVisNumIndicator::setSession(const HLExecSessionInfo *session)
{
    // The providers only read the session.
    m_provider->reset(const_cast<HLExecSessionInfo *>(session));
    if (m_field)
        m_field->restartRefresh();
}

void HLVisNumIndicator::cleanup()
{
    // The field stays alive, so its grid can keep it until the widgets go; the destructor
    // disconnects again.
    disconnect();
}

QWidget *HLVisNumIndicator::widget()
{
    return m_field;
}

void HLVisNumIndicator::setTimeInterval(const HLRelTimeInterval &interval)
{
    // Value and event look get the same interval, so the look matches the moment of the value
    // shown.
    m_provider->provider()->setTimeInterval(interval);
    if (m_selector)
        m_selector->updateTime(interval);
}
