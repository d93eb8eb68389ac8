/*
 * Carries out undoable edits of the storage's write control and puts the focus on the matching
 * editor. The write-on-start switch is a snapshot edit of one declared property, while the three
 * lengths wrap a sub-operation that does the actual change. A length edit goes from the target
 * config to its storage, on to the write control, and then to the length picked by the operation's
 * Length value. The widget updaters hold no state and read what they need from the operation they
 * are handed, so one static instance can serve many operations.
 */
#include "hl/storage/pages/hlstoragewritectrlconfigop.h"

#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storage/pages/hlstorageconfigpanel.h"
#include "hl/storage/pages/hlstoragewritectrlconfigpage.h"

#include <QCheckBox>

namespace {
// Shows the "Write control" tab, then the kind's own step on it.
class HLStorageOpWriteCtrlWgtUpdater : public HLStorageOpWgtUpdater
{
public:
    void update(HLConfig *target, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                const HLConfigModificationOpAction &action) const override
    {
        // The tab is switched before updatePage runs, so the kind's own step works on the page
        // that is already current.
        panel->setCurrentPage(panel->writeCtrlPage());
        updatePage(target, panel->writeCtrlPage(), op, action);
    }
    virtual void updatePage(HLConfig *target, HLStorageWriteCtrlConfigPage *page, HLConfigModificationOp *op,
                            const HLConfigModificationOpAction &action) const = 0;
};

class HLStorageIpWriteCtrlWgtUpdaterEnableOnStart final : public HLStorageOpWriteCtrlWgtUpdater
{
public:
    void updatePage(HLConfig *, HLStorageWriteCtrlConfigPage *page, HLConfigModificationOp *,
                    const HLConfigModificationOpAction &) const override
    {
        page->writeOnStartEnabledBox()->setFocus(Qt::OtherFocusReason);
    }
};

// The length editor of the operation gets the focus, then its sub-operation's updater runs on it.
class HLStorageWriteCtrlLenWgtUpdater final : public HLStorageOpWriteCtrlWgtUpdater
{
public:
    void updatePage(HLConfig *, HLStorageWriteCtrlConfigPage *page, HLConfigModificationOp *op,
                    const HLConfigModificationOpAction &action) const override
    {
        // The updater gets the general operation type, so the length has to be recovered by a
        // cast; an operation of another kind leaves the page as it is.
        auto *lenOp = dynamic_cast<HLStorageWriteCtrlLenConfigOp *>(op);
        if (!lenOp)
            return;
        HLTimeOptionalLenConfigWidget *editor = nullptr;
        // The three cases cover the whole enum, which is why editor is set when it is dereferenced
        // below. A new Length needs its own case here, and also in mergeKey(), description() and
        // lengthOf(), where an unlisted value would be treated as the start delay.
        switch (lenOp->length()) {
        case HLStorageWriteCtrlLenConfigOp::Length::Block:
            editor = page->maxBlockLenEditor();
            break;
        case HLStorageWriteCtrlLenConfigOp::Length::Session:
            editor = page->maxSessionLenEditor();
            break;
        case HLStorageWriteCtrlLenConfigOp::Length::StartDelay:
            editor = page->startDelayEditor();
            break;
        }
        editor->setFocus(Qt::OtherFocusReason);
        lenOp->subOp()->wgtUpdater().update(*editor, *lenOp->subOp(), action);
    }

    // Built on first use and kept until the program ends, so the reference passed to the base
    // class constructor stays valid for operations of any lifetime.
    static const HLStorageWriteCtrlLenWgtUpdater &instance()
    {
        static const HLStorageWriteCtrlLenWgtUpdater updater;
        return updater;
    }
};
} // namespace

void HLStorageConfigWriteCtrlOp::exec(HLConfig *target, AcqError &err)
{
    // A null storage skips the edit, leaving err as the only way for the caller to learn about it.
    if (HLConfigStorage *storage = storageOf(target, err))
        execWriteCtrl(target, storage->writeCtrl(), err);
}

void HLStorageConfigWriteCtrlOp::undo(HLConfig *target, AcqError &err)
{
    if (HLConfigStorage *storage = storageOf(target, err))
        undoWriteCtrl(target, storage->writeCtrl(), err);
}

// ---- write on start

HLStorageConfigOpWriteEnableOnStart::HLStorageConfigOpWriteEnableOnStart(const HLConfigStorageWriteCtrl *writeCtrl,
                                                                         bool enable)
    : HLPropertySnapshotOp(&writeCtrlOf, writeCtrl, writeOnStart(), enable)
{
    // The tracker is given the address of the updater, which must therefore outlive the operation;
    // wgtUpdater() ensures that with a function-local static.
    addFinishTracker(HLStorageOpBgFinishTracker(&wgtUpdater()));
}

// Serves as the operation's lookup function, leading from a config root to the object to edit. A
// null root or a root without storage gives null.
HLConfigStorageWriteCtrl *HLStorageConfigOpWriteEnableOnStart::writeCtrlOf(HLConfig *root)
{
    HLConfigStorage *storage = root ? HLConfigStorage::fromRoot(root) : nullptr;
    return storage ? storage->writeCtrl() : nullptr;
}

const HLEditProperty<HLConfigStorageWriteCtrl, bool> &HLStorageConfigOpWriteEnableOnStart::writeOnStart()
{
    using Ctrl = HLConfigStorageWriteCtrl;
    // QT_TRANSLATE_NOOP only marks the text for extraction and leaves it untranslated here. The
    // context name passed to withSwitchText has to equal the one in the macro, or the later lookup
    // finds no translation.
    static const HLEditProperty<Ctrl, bool> p =
        HLEditProperty<Ctrl, bool>(QStringLiteral("writeOnStartEn"), &Ctrl::writeOnStart, &Ctrl::setWriteOnStart)
            .withSwitchText("HLStorageWriteCtrlConfigPage",
                            QT_TRANSLATE_NOOP("HLStorageWriteCtrlConfigPage", "%1 storage write on experiment start"));
    return p;
}

const HLStorageOpWgtUpdater &HLStorageConfigOpWriteEnableOnStart::wgtUpdater()
{
    static const HLStorageIpWriteCtrlWgtUpdaterEnableOnStart updater;
    return updater;
}

// ---- lengths

HLStorageWriteCtrlLenConfigOp::HLStorageWriteCtrlLenConfigOp(Length length, HLTimeOptionalLenConfigSubOp *subOp)
    : HLStorageConfigWriteCtrlOp(HLStorageWriteCtrlLenWgtUpdater::instance())
    , m_length(length)
    , m_subOp(subOp)
{}

HLStorageWriteCtrlLenConfigOp::~HLStorageWriteCtrlLenConfigOp() = default;

QString HLStorageWriteCtrlLenConfigOp::mergeKey() const
{
    // The prefix keeps edits of different lengths apart even when their sub-operations have equal
    // keys: a sub-key "x" becomes "storage_wrctl_blocklen_x" for the block and
    // "storage_wrctl_sessionlen_x" for the session.
    switch (m_length) {
    case Length::Block:
        return QStringLiteral("storage_wrctl_blocklen_") + m_subOp->mergeKey();
    case Length::Session:
        return QStringLiteral("storage_wrctl_sessionlen_") + m_subOp->mergeKey();
    case Length::StartDelay:
        break;
    }
    return QStringLiteral("storage_wrctl_startdelay_") + m_subOp->mergeKey();
}

QString HLStorageWriteCtrlLenConfigOp::description() const
{
    switch (m_length) {
    case Length::Block:
        return m_subOp->description(HLStorageWriteCtrlConfigPage::tr("maximum storage block interval"));
    case Length::Session:
        return m_subOp->description(HLStorageWriteCtrlConfigPage::tr("maximum total session storage interval"));
    case Length::StartDelay:
        break;
    }
    return m_subOp->description(HLStorageWriteCtrlConfigPage::tr("storage write on experiment start delay"));
}

bool HLStorageWriteCtrlLenConfigOp::hasEffect() const
{
    return m_subOp->hasEffect();
}

bool HLStorageWriteCtrlLenConfigOp::isMergeable() const
{
    return m_subOp->isMergeable();
}

bool HLStorageWriteCtrlLenConfigOp::canMergeWith(const HLConfigModificationOp *previous) const
{
    // The cast gives null for a null or foreign operation, and the short-circuit then keeps the
    // sub-operation from being dereferenced. The base class check and the sub-operation must both
    // agree.
    auto *earlier = dynamic_cast<const HLStorageWriteCtrlLenConfigOp *>(previous);
    return earlier && HLConfigModificationOp::canMergeWith(previous) && m_subOp->canMergeWith(*earlier->m_subOp);
}

bool HLStorageWriteCtrlLenConfigOp::mergeWith(HLConfigModificationOp *previous)
{
    // Only the sub-operations are combined, since the wrapper's other field, the length, stays as
    // it is. The lengths are not compared here, so canMergeWith() has to be asked first.
    auto *earlier = dynamic_cast<HLStorageWriteCtrlLenConfigOp *>(previous);
    return earlier && m_subOp->mergeWith(*earlier->m_subOp);
}

// Both execution and undo find their length through this one mapping, so an undo reaches the same
// length that the execution changed.
HLConfigTimeOptionalLen *HLStorageWriteCtrlLenConfigOp::lengthOf(HLConfigStorageWriteCtrl *writeCtrl) const
{
    switch (m_length) {
    case Length::Block:
        return writeCtrl->maxBlockLen();
    case Length::Session:
        return writeCtrl->maxSessionLen();
    case Length::StartDelay:
        break;
    }
    return writeCtrl->startDelay();
}

void HLStorageWriteCtrlLenConfigOp::execWriteCtrl(HLConfig *, HLConfigStorageWriteCtrl *writeCtrl, AcqError &err)
{
    m_subOp->exec(*lengthOf(writeCtrl), err);
}

void HLStorageWriteCtrlLenConfigOp::undoWriteCtrl(HLConfig *, HLConfigStorageWriteCtrl *writeCtrl, AcqError &err)
{
    m_subOp->undo(*lengthOf(writeCtrl), err);
}
