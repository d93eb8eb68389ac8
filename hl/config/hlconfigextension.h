#ifndef HLCONFIGEXTENSION_H
#define HLCONFIGEXTENSION_H

#include "hl/config/hlconfigobject.h"

// An optional addition the application hangs onto a configuration (HLConfig::addExtension).
class HLConfigExtension : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigExtension(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigExtension() override;

    // Member name inside "Extensions" and key of the root's register.
    virtual QString key() const = 0;
    virtual void reset() = 0;
};

#endif // HLCONFIGEXTENSION_H
