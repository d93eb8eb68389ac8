#ifndef HLSTORAGECONFIGOP_H
#define HLSTORAGECONFIGOP_H

#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/widgets/edits/hltextchangeinfo.h"

#include <utility>

class HLStorageConfigPanel;

// Brings the edited control of the Storage page back into view after an undo or a redo; called in the GUI thread
// once the configurator shows the Storage page (panel, never null). One plain function per kind of edit.
using HLStorageOpWgtUpdater = void (*)(HLConfig *target, HLStorageConfigPanel *panel, HLConfigModificationOp *op,
                                       const HLConfigModificationOpAction &action);

// After an undo or a redo: shows the configurator's Storage page and runs the edit's updater on it. Does nothing
// while no configurator is open or it has no Storage page.
class HLStorageOpBgFinishTracker : public HLModificationOpBgFinishTracker
{
public:
    explicit HLStorageOpBgFinishTracker(HLStorageOpWgtUpdater updater)
        : m_updater(updater)
    {}

    HLModificationOpBgFinishTracker *clone() const override { return new HLStorageOpBgFinishTracker(m_updater); }
    void opFinished(HLConfig *target, HLConfigModificationOp *op, const HLConfigModificationOpAction &action) override;
    // Shows the configurator's Storage page; null when there is none.
    static HLStorageConfigPanel *showPanel();

private:
    HLStorageOpWgtUpdater m_updater;
};

// Base of the typed (list) operations of the Storage page: carries the finish tracker with the kind's updater.
class HLStorageConfigOp : public HLConfigModificationOp
{
public:
    explicit HLStorageConfigOp(HLStorageOpWgtUpdater updater) { addFinishTracker(HLStorageOpBgFinishTracker(updater)); }

    // The storage module of target; null with -16 recorded in err (first error wins) when it has none.
    static HLConfigStorage *storageOf(HLConfig *target, AcqError &err);
};

// The snapshot edit of one declared property of a part of the storage settings (find), shown after undo and redo
// by updater. Never merged unless a subclass says so.
template <class Object, class T> class HLStoragePropertyOp : public HLPropertySnapshotOp<Object, T>
{
public:
    using Base = HLPropertySnapshotOp<Object, T>;
    using Property = HLEditProperty<Object, T>;

    HLStoragePropertyOp(typename Base::Find find, const Object *current, const Property &property, const T &value,
                        HLStorageOpWgtUpdater updater, const QString &object = QString(),
                        const QString &name = QString())
        : Base(std::move(find), current, property, value, QString(), object, name)
    {
        this->addFinishTracker(HLStorageOpBgFinishTracker(updater));
    }
};

// A typed text of one declared property: its description follows the text change (shownBefore, what the editor
// showed before the first key, to the last text), so quick typing merges into one step from the first old text and
// cursor to the last new ones. The property's text is asked with the name, the shown text before and the new one.
template <class Object> class HLStorageTextPropertyOp : public HLStoragePropertyOp<Object, QString>
{
public:
    using Base = HLStoragePropertyOp<Object, QString>;

    HLStorageTextPropertyOp(typename Base::Base::Find find, const Object *current,
                            const typename Base::Property &property, const QString &shownBefore,
                            const HLTextChangeInfo &change, HLStorageOpWgtUpdater updater,
                            const QString &object = QString(), const QString &name = QString())
        : Base(std::move(find), current, property, change.text, updater, object, name)
        , m_change(shownBefore, change)
    {
        this->setMergeable(true);
        this->setDescribe([this, &property, name] { return property.text(name, m_change.prevText, m_change.text); });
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
    // The cursor position the edit's action leaves.
    int cursor(const HLConfigModificationOpAction &action) const
    {
        return action.isUndo() ? m_change.posBefore : m_change.posAfter;
    }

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
