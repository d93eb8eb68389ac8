#ifndef HLOBJECTINSTANCE_H
#define HLOBJECTINSTANCE_H

#include "hl/core/hlobjectinstanceref.h"

class HLObjectInstanceIDTracker;

// The id holder of one object: its reference and whether its id is registered in a tracker.
class HLObjectInstance : public HLStoredItem
{
public:
    HLObjectInstance(HLObjectInstanceIDTracker *tracker, const HLObjectInstanceRef &ref);
    ~HLObjectInstance() override;

    // Without an id the tracker gives the next one of the type; either way the id is registered. The instance
    // counts as registered only when that succeeded, so a rejected instance never unregisters another
    // object's id.
    void registerInstance(AcqError &err);
    void unregisterInstance();

    bool isRegistered() const { return m_registered; }
    const HLObjectInstanceRef &ref() const { return m_ref; }
    HLObjectInstanceRef &ref() { return m_ref; }
    HLObjectInstanceIDTracker *tracker() const { return m_tracker; }

    // Loads a reference from obj["InstanceRef"] (an empty object when missing).
    static void loadInstanceRef(const QJsonObject &obj, HLObjectInstanceRef &ref, AcqError &err);

    static QString keyInstanceRef();
    static QString keyInstanceNameKey();

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    HLObjectInstanceIDTracker *m_tracker;
    HLObjectInstanceRef m_ref;
    bool m_registered = false;
};

#endif // HLOBJECTINSTANCE_H
