/*
 * Holds the time that a format's editor shows and refreshes the controls when it changes. New
 * times and modes go through uiUpdate, which runs the subclass's updateUi under m_updating, so a
 * refresh asked for during a refresh is dropped. A new resolver comes in through
 * onFormatTimeResolverChange, which moves the interval connection to it before the subclass is
 * told.
 */
#include "hl/dataview/timeformats/hltimeformatspeceditwidget.h"

#include "hl/edit/hlbaseconfigwidget.h"

HLTimeFormatSpecEditWidget::HLTimeFormatSpecEditWidget(QWidget *parent, const HLTimeFormat *format)
    : HLBaseWidget(parent)
    , m_format(format)
{
    if (format) {
        m_resolver = format->timeResolver();
        m_formatConnection = connect(format, &HLTimeFormat::timeResolverUpdated, this,
                                     &HLTimeFormatSpecEditWidget::onFormatTimeResolverChange);
    }
    connectResolver();
}

HLTimeFormatSpecEditWidget::~HLTimeFormatSpecEditWidget()
{
    disconnect(m_formatConnection);
    disconnect(m_resolverConnection);
}

void HLTimeFormatSpecEditWidget::connectResolver()
{
    // The old link goes first, or a replaced resolver that still lives would keep refreshing the
    // editor.
    disconnect(m_resolverConnection);
    if (m_resolver)
        m_resolverConnection =
            connect(m_resolver, &HLTimeResolver::startNewInterval, this, &HLTimeFormatSpecEditWidget::uiUpdate);
}

void HLTimeFormatSpecEditWidget::setResolveAfterMode(bool en)
{
    if (en == m_resolveAfter)
        return;
    m_resolveAfter = en;
    uiUpdate();
}

void HLTimeFormatSpecEditWidget::setRelTime(HLRelTime time)
{
    if (time == m_time)
        return;
    // Stored before the refresh and the signal, so that updateUi and the listeners read the new
    // time.
    m_time = time;
    uiUpdate();
    emit relTimeChanged(time);
}

void HLTimeFormatSpecEditWidget::uiUpdate()
{
    if (m_updating)
        return;
    HLConfigWidgetUpdateGuard guard(m_updating);
    updateUi();
}

void HLTimeFormatSpecEditWidget::onFormatTimeResolverChange()
{
    HLTimeResolver *resolver = m_format ? m_format->timeResolver() : nullptr;
    if (resolver == m_resolver)
        return;
    m_resolver = resolver;
    connectResolver();
    onTimeResolverChanged(resolver);
}

void HLTimeFormatSpecEditWidget::onTimeResolverChanged(HLTimeResolver *) {}
