#ifndef HLPAGEFINISHTRACKER_H
#define HLPAGEFINISHTRACKER_H

#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfiguratorpagescontrol.h"

#include <functional>

// Brings that page of the open configurator forward and returns it; null while none is open or it has no such page.
inline QWidget *hlShowConfiguratorPage(QWidget *(HLConfiguratorPagesControl::*pageOf)() const)
{
    HLConfiguratorPagesControl *pages = HLConfiguratorPagesControl::instance();
    QWidget *shown = pages ? (pages->*pageOf)() : nullptr;
    if (shown)
        pages->showPage(shown);
    return shown;
}

// After an undo or a redo: brings the configurator's page (pageOf, one of HLConfiguratorPagesControl's) forward and
// calls the edit's focus function, which puts the focus on the edited control of that page. Does nothing while no
// configurator is open or it has no such page. Module is what the page edits, found from the root (fromRoot).
template <class Module, QWidget *(HLConfiguratorPagesControl::*pageOf)() const>
class HLPageFinishTracker final : public HLModificationOpBgFinishTracker
{
public:
    // Called in the GUI thread with the configuration's module (null when it has none) and the page.
    using FocusFunction = std::function<void(Module *module, QWidget *page, HLConfigModificationOp *op,
                                             const HLConfigModificationOpAction &action)>;

    explicit HLPageFinishTracker(FocusFunction focus)
        : m_focus(std::move(focus))
    {}

    HLModificationOpBgFinishTracker *clone() const override { return new HLPageFinishTracker(m_focus); }
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override
    {
        QWidget *shown = showPage();
        if (shown && m_focus)
            m_focus(Module::fromRoot(target), shown, op, action);
    }

    // Brings the page forward; null when there is none.
    static QWidget *showPage() { return hlShowConfiguratorPage(pageOf); }

private:
    FocusFunction m_focus;
};

#endif // HLPAGEFINISHTRACKER_H
