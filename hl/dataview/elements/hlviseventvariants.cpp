/*
 * Runs up to two event selectors for one element: each is made as a child of the owner, connected
 * to the scheme in init, handed the time intervals and disconnected in cleanup. The pointers are
 * weak, so a selector that is null or already deleted is passed over.
 */
#include "hl/dataview/elements/hlviseventvariants.h"

#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/exec/engine/hleventindicator.h"

HLEventSelector *HLVisEventVariants::textSelector() const
{
    return m_text;
}

HLEventSelector *HLVisEventVariants::appearSelector() const
{
    return m_appear;
}

bool HLVisEventVariants::any() const
{
    return m_text || m_appear;
}

void HLVisEventVariants::init(HLDataviewTimeElement *element, HLExecScheme *scheme,
                              const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui)
{
    // Without a ui only the time control is left out; the selectors still connect.
    if (ui && any())
        ui->timeCtl(element);
    for (HLEventSelector *selector : {m_text.data(), m_appear.data()}) {
        if (selector)
            selector->connectToScheme(scheme, ctx);
    }
}

void HLVisEventVariants::cleanup()
{
    for (HLEventSelector *selector : {m_text.data(), m_appear.data()}) {
        if (selector)
            selector->provider()->disconnectFromScheme();
    }
}

void HLVisEventVariants::setTimeInterval(const HLRelTimeInterval &interval)
{
    for (HLEventSelector *selector : {m_text.data(), m_appear.data()}) {
        if (selector)
            selector->updateTime(interval);
    }
}

HLEventSelector *HLVisEventVariants::make(QObject *owner, const HLConfigEventsSelector *config,
                                          const std::function<void(int)> &slot)
{
    auto *selector = new HLEventSelector(config, owner);
    // Queued even within one thread: the slot runs from the event loop after the emitter has
    // returned, and not at all once the owner is deleted.
    QObject::connect(selector, &HLEventSelector::eventSelectionChanged, owner, slot, Qt::QueuedConnection);
    return selector;
}
