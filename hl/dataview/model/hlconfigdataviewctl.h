#ifndef HLCONFIGDATAVIEWCTL_H
#define HLCONFIGDATAVIEWCTL_H

#include "hl/config/hlconfigmodule.h"
#include "hl/core/hlobjectinstanceref.h"

#include <QList>

class HLConfigDataview;

// The module "ConfigDataviewCtl": the script's data views. After a load the first data view is both the default
// and the execution view; a module left without data views gets the default one.
class HLConfigDataviewCtl : public HLConfigModuleObject
{
    Q_OBJECT
public:
    explicit HLConfigDataviewCtl(HLConfig *root);
    ~HLConfigDataviewCtl() override;

    static QString staticModuleName();
    QString moduleName() const override;
    void init() override;
    void reset() override;

    const QList<HLConfigDataview *> &dataviews() const { return m_dataviews; }
    HLConfigDataview *defaultDataview() const { return m_default; }
    HLConfigDataview *execDataview() const { return m_exec; }
    HLConfigDataview *dataviewById(HLObjectInstanceId id) const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    void removeAll();
    // Registers and appends dv; deletes it when it cannot be registered.
    bool append(HLConfigDataview *dv, AcqError &err);
    void addDefault();

    HLConfigDataview *m_default = nullptr;
    HLConfigDataview *m_exec = nullptr;
    QList<HLConfigDataview *> m_dataviews;
};

#endif // HLCONFIGDATAVIEWCTL_H
