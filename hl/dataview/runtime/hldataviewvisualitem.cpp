/*
 * Holds the do-nothing defaults of the item interface and the base logic of the shared time
 * interval. An item overrides just the steps it needs, and the controller can call every step on
 * every item. HLDataviewTimeCtl stores the interval apart from handing it out: the setters only
 * change it, and the elements learn of it in applyInterval.
 */
#include "hl/dataview/runtime/hldataviewvisualitem.h"

HLDataviewVisualItem::~HLDataviewVisualItem() = default;

void HLDataviewVisualItem::init(HLExecScheme *, const QSharedPointer<HLExecSchemeCreateCtx> &, HLDataviewExecUI *) {}
void HLDataviewVisualItem::setSession(const HLExecSessionInfo *) {}
void HLDataviewVisualItem::setTimeResolver(HLTimeResolver *) {}
void HLDataviewVisualItem::uiBuilt() {}
void HLDataviewVisualItem::acqStart(const HLExecSessionInfo *) {}
void HLDataviewVisualItem::acqStop() {}
void HLDataviewVisualItem::refreshTime(HLRelTime) {}
void HLDataviewVisualItem::refreshData() {}
void HLDataviewVisualItem::refreshView() {}
void HLDataviewVisualItem::showSession(const HLExecSessionInfo *, HLRelTime) {}
void HLDataviewVisualItem::storageWriteStarted(HLRelTime) {}
void HLDataviewVisualItem::storageWriteStopped(HLRelTime) {}
void HLDataviewVisualItem::storageWriteRestarted(HLRelTime) {}
void HLDataviewVisualItem::retranslate() {}
void HLDataviewVisualItem::clearSession() {}
void HLDataviewVisualItem::cleanup() {}

HLDataviewTimeCtl *HLDataviewVisualElement::timeCtl()
{
    return nullptr;
}

HLTimeFormatHolder *HLDataviewVisualElement::timeFormatSource()
{
    return nullptr;
}

QList<HLDataviewVisualElement *> HLDataviewVisualElement::childElements() const
{
    return {};
}

HLDataviewTimeElement::~HLDataviewTimeElement() = default;

HLDataviewSizeDepItem::~HLDataviewSizeDepItem() = default;

HLDataviewSharedObject::HLDataviewSharedObject(const HLDataviewSharedObjectRef &ref)
    : m_ref(ref)
{}

HLDataviewSharedObject::~HLDataviewSharedObject() = default;

HLDataviewTimeCtl::HLDataviewTimeCtl() = default;

HLDataviewTimeCtl::~HLDataviewTimeCtl() = default;

void HLDataviewTimeCtl::addElement(HLDataviewTimeElement *element)
{
    // A second entry would make the element receive each interval twice. The pointer is kept as
    // given and the class offers no removal, so the element must stay alive as long as
    // applyInterval may run.
    if (element && !m_elements.contains(element))
        m_elements.append(element);
}

void HLDataviewTimeCtl::setIntervalLength(HLRelTime length)
{
    m_interval.setLength(length);
}

void HLDataviewTimeCtl::setIntervalStart(HLRelTime start)
{
    m_interval.moveStart(start);
}

void HLDataviewTimeCtl::setInterval(HLRelTime start, HLRelTime end, bool apply)
{
    // Both calls are virtual and an override may shift the start while changing the length, so the
    // requested start is set last. For 10 to 15 the length becomes 5, then the interval moves to
    // 10.
    setIntervalLength(end - start);
    setIntervalStart(start);
    if (apply)
        applyInterval();
}

void HLDataviewTimeCtl::applyInterval()
{
    // The copy keeps the loop valid if an element registers another one meanwhile; the newcomer
    // gets its interval at the next call.
    const QList<HLDataviewTimeElement *> elements = m_elements;
    for (HLDataviewTimeElement *element : elements)
        element->setTimeInterval(m_interval);
}
