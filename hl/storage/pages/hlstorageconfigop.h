#ifndef HLSTORAGECONFIGOP_H
#define HLSTORAGECONFIGOP_H

#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/widgets/edits/hltextchangeinfo.h"

#include <utility>

class HLStorageConfigPanel;

// Brings the edited control of the Storage page back into view after an undo or a redo. One stateless singleton
// per operation kind.
class HLStorageOpWgtUpdater
{
public:
    virtual ~HLStorageOpWgtUpdater();
    // Called in the GUI thread once the configurator shows the Storage page (panel, never null).
    virtual void update(HLConfig *target, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                        const HLConfigModificationOpAction &action) const = 0;
};

// After an undo or a redo: shows the configurator's Storage page and runs the operation's updater on it. Does
// nothing while no configurator is open or it has no Storage page.
class HLStorageOpBgFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    explicit HLStorageOpBgFinishTracker(const HLStorageOpWgtUpdater *updater);

    HLModificationOpBgFinishTracker *clone() const override;
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;

private:
    const HLStorageOpWgtUpdater *m_updater;
};

// Base of every operation of the Storage page: carries the finish tracker with the kind's updater.
class HLStorageConfigOp : public HLConfigModificationOp
{
public:
    explicit HLStorageConfigOp(const HLStorageOpWgtUpdater &updater);

    // The storage module of target; null with -16 recorded in err (first error wins) when it has none.
    static HLConfigStorage *storageOf(HLConfig *target, AcqError &err);
};

// A typed text of one declared property: a snapshot edit of the stored text whose description follows the text
// change (shownBefore, what the editor showed before the first key, to the last text), so quick typing merges into
// one step from the first old text and cursor to the last new ones. The property's text is asked with the name,
// the shown text before and the new one.
template <class Object> class HLStorageTextPropertyOp : public HLPropertySnapshotOp<Object, QString>
{
public:
    using Base = HLPropertySnapshotOp<Object, QString>;
    using Property = HLEditProperty<Object, QString>;

    HLStorageTextPropertyOp(typename Base::Find find, const Object *current, const Property &property,
                            const QString &shownBefore, const HLTextChangeInfo &change,
                            const HLStorageOpWgtUpdater &updater, const QString &object = QString(),
                            const QString &name = QString())
        : Base(std::move(find), current, property, change.text, QString(), object, name)
        , m_change(shownBefore, change)
    {
        this->setMergeable(true);
        this->setDescribe([this, &property, name] { return property.text(name, m_change.prevText, m_change.text); });
        this->addFinishTracker(HLStorageOpBgFinishTracker(&updater));
    }

    bool mergeWith(HLConfigModificationOp *previous) override
    {
        auto *earlier = dynamic_cast<HLStorageTextPropertyOp *>(previous);
        if (!earlier || !Base::mergeWith(previous))
            return false;
        m_change.mergeEarlier(earlier->m_change);
        return true;
    }

    const HLTextChangeInfo &change() const { return m_change; }

private:
    HLTextChangeInfo m_change;
};

// A change of the store directory. The text before is the storage's effective directory (the default location
// when none is set); undo puts back the stored value itself, so an unset directory stays unset.
class HLStorageConfigOpSetDir : public HLStorageTextPropertyOp<HLConfigStorage>
{
public:
    HLStorageConfigOpSetDir(const HLConfigStorage *storage, const HLTextChangeInfo &change);

    static const Property &storeDir();
};

#endif // HLSTORAGECONFIGOP_H
