#ifndef HLCONFIGPASSTHROUGHMODULE_H
#define HLCONFIGPASSTHROUGHMODULE_H

#include "hl/config/hlconfigmodule.h"

#include <QJsonObject>

// Stands in for a module whose own classes are not built yet: it keeps the stored object of its module name
// as it was read and writes it back unchanged, so saving a script loses nothing. A module that is not stored
// (stored = false) has no stored object and never appears in a document.
class HLConfigPassThroughModule : public HLConfigModuleObject
{
    Q_OBJECT
public:
    HLConfigPassThroughModule(HLConfig *root, const QString &moduleName, bool stored = true);
    ~HLConfigPassThroughModule() override;

    QString moduleName() const override { return m_moduleName; }
    void reset() override;
    HLStoredObject *storedObject() override;

    const QJsonObject &storedJson() const { return m_json; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    QString m_moduleName;
    bool m_stored;
    QJsonObject m_json;
};

#endif // HLCONFIGPASSTHROUGHMODULE_H
