#ifndef HLMODIFICATIONOPOBJECTPROVIDER_H
#define HLMODIFICATIONOPOBJECTPROVIDER_H

#include <QString>

class HLConfig;
class HLModificationOpBgFinishTracker;

// Finds the object an operation edits again in the configuration it runs on, so that the operation keeps no
// pointer that an undo further back in the history may have replaced. Called in the GUI thread.
template <class T> class HLModificationOpObjectProvider
{
public:
    HLModificationOpObjectProvider() = default;
    HLModificationOpObjectProvider(const HLModificationOpObjectProvider &) = default;
    HLModificationOpObjectProvider &operator=(const HLModificationOpObjectProvider &) = default;
    virtual ~HLModificationOpObjectProvider() = default;

    // Names the edited object in operation descriptions and errors.
    virtual QString objectDescription() const = 0;
    // The object inside root, or null when it is no longer there.
    virtual T *findObject(HLConfig *root) const = 0;
    // Attached (as a copy) to every operation built with this provider; none by default.
    virtual const HLModificationOpBgFinishTracker *bgFinishTracker() const { return nullptr; }
    // A new copy; the caller owns it.
    virtual HLModificationOpObjectProvider *clone() const = 0;
};

#endif // HLMODIFICATIONOPOBJECTPROVIDER_H
