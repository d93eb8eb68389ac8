#ifndef HLFRAMESELECTOROP_H
#define HLFRAMESELECTOROP_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlsnapshotop.h"

#include <QJsonObject>
#include <QString>

class HLConfigFrameSelector;
class HLConfigFrameSelectorsCtl;

// The operation chain of the frame selectors. An operation never holds a pointer into the configuration: it
// records the selector's instance reference and name, and every run looks the selector up again, so an operation
// keeps working after its selector was removed and restored with the same id. After an undo or a redo the
// configurator's frame selectors page comes to the front (nothing without a configurator). GUI thread only.

// Base of the operations on the selector list (add, remove). Never merges; its own exec and undo do nothing.
class HLFrameSelectorOp : public HLConfigModificationOp
{
public:
    HLFrameSelectorOp();
    ~HLFrameSelectorOp() override;

    // After an undo or a redo: brings the frame selectors page to the front.
    void notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err) override;

    // The frame selector list of the configuration; null with "Specified object not found in configuration:
    // <name>" kept in err when it has none.
    static HLConfigFrameSelectorsCtl *selectorList(HLConfig *target, const QString &name, AcqError &err);
};

// The address of one selector: its instance reference and display name when the address was made.
class HLFrameSelectorAddress
{
public:
    explicit HLFrameSelectorAddress(const HLConfigFrameSelector *selector);

    // The selector with the reference; null with "Specified object not found in configuration: <name>" kept in err
    // when there is none.
    HLConfigFrameSelector *find(HLConfig *target, AcqError &err) const;
    // Brings the frame selectors page to the front with the selector selected.
    void show() const;

    const HLObjectInstanceRef &ref() const { return m_ref; }
    const QString &name() const { return m_name; }

private:
    HLObjectInstanceRef m_ref;
    QString m_name;
};

// Base of the operations on one selector: each run finds the selector by the instance reference recorded at
// construction and runs the level's own pair on it; a selector that is gone fails with "Specified object not
// found in configuration" and its name. After an undo or a redo the selector is selected on the page as well.
class HLFrameSelectorSpecOp : public HLFrameSelectorOp
{
public:
    explicit HLFrameSelectorSpecOp(const HLConfigFrameSelector *selector);
    ~HLFrameSelectorSpecOp() override;

    void exec(HLConfig *target, AcqError &err) override;
    void undo(HLConfig *target, AcqError &err) override;
    void notifyFinishTrackers(HLConfig *target, const HLConfigModificationOpAction &action, AcqError &err) override;

    const HLObjectInstanceRef &selectorRef() const { return m_address.ref(); }
    // The selector's display name when the operation was made.
    const QString &selectorName() const { return m_address.name(); }

    HLConfigFrameSelector *findSelector(HLConfig *target, AcqError &err) const { return m_address.find(target, err); }

protected:
    // Run by the modification tracker in the GUI thread with the selector found and no error pending; a failure
    // goes into err and must leave the configuration as it was.
    virtual void execSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) = 0;
    virtual void undoSelector(HLConfig *target, HLConfigFrameSelector *selector, AcqError &err) = 0;

private:
    HLFrameSelectorAddress m_address;
};

// A snapshot edit of a part of one selector (its name, a length): the selector found again by its address, the
// part's stored form saveState and loadState read and write; the first run loads the form the subclass sets
// (setTarget). After undo and redo the page shows the selector selected. Never merges.
class HLFrameSelectorSnapshotOp : public HLSnapshotOp
{
public:
    explicit HLFrameSelectorSnapshotOp(const HLConfigFrameSelector *selector);

    const HLObjectInstanceRef &selectorRef() const { return m_address.ref(); }
    const QString &selectorName() const { return m_address.name(); }

protected:
    // The selector, or null with its error in err.
    HLConfigFrameSelector *findSelector(HLConfig *target, AcqError &err) const;
    void setTarget(QJsonObject state) { m_target = std::move(state); }
    bool sameObject(const HLSnapshotOp &previous) const override;
    // Loads the target form.
    void apply(HLConfig *target, AcqError &err) override;
    void showEdited(HLConfig *target) override;

private:
    HLFrameSelectorAddress m_address;
    QJsonObject m_target;
};

#endif // HLFRAMESELECTOROP_H
