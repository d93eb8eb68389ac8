#ifndef HLCONFIGDICTIONARIESCTL_H
#define HLCONFIGDICTIONARIESCTL_H

#include "hl/config/hlconfigmodule.h"

class HLConfigTransducers;
class HLConfigTransducerTypes;

// The dictionaries module ("ConfigDictsCtl"): transducer types, then transducers, stored as
// "TransducerTypes" and "Transducers". Types load first, so a transducer finds its type while it loads.
class HLConfigDictionariesCtl : public HLConfigModuleObject
{
    Q_OBJECT
public:
    explicit HLConfigDictionariesCtl(HLConfig *root);
    ~HLConfigDictionariesCtl() override;

    // The module of a configuration, or null.
    static HLConfigDictionariesCtl *fromRoot(HLConfig *root);

    QString moduleName() const override;
    void reset() override;

    HLConfigTransducerTypes *transducerTypes() const { return m_types; }
    HLConfigTransducers *transducers() const { return m_transducers; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigTransducerTypes *m_types;
    HLConfigTransducers *m_transducers;
};

#endif // HLCONFIGDICTIONARIESCTL_H
