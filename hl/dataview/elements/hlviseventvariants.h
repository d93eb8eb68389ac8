#ifndef HLVISEVENTVARIANTS_H
#define HLVISEVENTVARIANTS_H

#include "hl/config/values/hlreltimeinterval.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <functional>

class HLConfigEventsSelector;
class HLDataviewExecUI;
class HLDataviewTimeElement;
class HLEventSelector;
class HLExecScheme;
class HLExecSchemeCreateCtx;

// The two event selectors of an element whose text and look each follow their own events (the text label, the
// push button). A selector exists only when its events are listed; it announces its variant (below 0: the default)
// queued, so the slot runs in the GUI thread.
class HLVisEventVariants
{
public:
    // Over the listed events of texts and of looks, children of owner, announcing to its slots.
    template <class Owner>
    void create(Owner *owner, const HLConfigEventsSelector *texts, bool withTexts, void (Owner::*textSlot)(int),
                const HLConfigEventsSelector *looks, bool withLooks, void (Owner::*lookSlot)(int))
    {
        if (withTexts)
            m_text = make(owner, texts, [owner, textSlot](int idx) { (owner->*textSlot)(idx); });
        if (withLooks)
            m_appear = make(owner, looks, [owner, lookSlot](int idx) { (owner->*lookSlot)(idx); });
    }

    HLEventSelector *textSelector() const;
    HLEventSelector *appearSelector() const;
    bool any() const;

    // With a selector the element follows the time control; both selectors take their channels from the scheme.
    void init(HLDataviewTimeElement *element, HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
              HLDataviewExecUI *ui);
    void cleanup();
    void setTimeInterval(const HLRelTimeInterval &interval);

private:
    static HLEventSelector *make(QObject *owner, const HLConfigEventsSelector *config,
                                 const std::function<void(int)> &slot);

    QPointer<HLEventSelector> m_text;
    QPointer<HLEventSelector> m_appear;
};

#endif // HLVISEVENTVARIANTS_H
