#ifndef HLCONFIGSTORAGEWRITECTRL_H
#define HLCONFIGSTORAGEWRITECTRL_H

#include "hl/config/hlconfigobject.h"

class HLConfigTimeOptionalLen;

// When storage writing starts and how long blocks and sessions may grow:
// {"WriteOnStart": {"Enabled", "Delay"}, "MaxBlockLen", "MaxSessionLen"}.
class HLConfigStorageWriteCtrl : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigStorageWriteCtrl(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigStorageWriteCtrl() override;

    bool writeOnStart() const { return m_writeOnStart; }
    void setWriteOnStart(bool en);
    HLConfigTimeOptionalLen *startDelay() const { return m_delay; }
    HLConfigTimeOptionalLen *maxBlockLen() const { return m_maxBlockLen; }
    HLConfigTimeOptionalLen *maxSessionLen() const { return m_maxSessionLen; }
    // Write on start with no delay (or a delay that is not positive).
    bool startsImmediately() const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_writeOnStart = true;
    HLConfigTimeOptionalLen *m_delay;
    HLConfigTimeOptionalLen *m_maxBlockLen;
    HLConfigTimeOptionalLen *m_maxSessionLen;
};

#endif // HLCONFIGSTORAGEWRITECTRL_H
