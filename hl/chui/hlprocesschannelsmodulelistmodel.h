#ifndef HLPROCESSCHANNELSMODULELISTMODEL_H
#define HLPROCESSCHANNELSMODULELISTMODEL_H

#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/edit/tableparamsmodel.h"

#include <QPointer>

// One row per processing module, in the module list's order, following its signals: the module kind ("Type") and
// the custom name ("Custom name"; committing an edit submits HLProcChModuleRenameOp). A read-only model takes no
// edit and builds no operation. GUI thread only.
class HLProcessChannelsModuleListModel : public TableParamsModel<HLConfigProcChModule>
{
    Q_OBJECT
public:
    explicit HLProcessChannelsModuleListModel(QObject *parent = nullptr);
    ~HLProcessChannelsModuleListModel() override;

    // Not owned; null empties the model.
    void setModuleList(HLConfigProcChModuleCtl *modules);
    HLConfigProcChModuleCtl *moduleList() const { return m_modules; }
    // Null outside the rows.
    HLConfigProcChModule *moduleAt(int row) const;
    // -1 when no row shows a module with that reference.
    int rowByInstanceRef(const HLObjectInstanceRef &ref) const;
    void setReadOnly(bool on) { Helper::readOnly = on; }
    bool isReadOnly() const { return Helper::readOnly; }

public slots:
    void onModuleAppend(HLConfigProcChModule &module, int pos);
    void onModuleRemoved(HLConfigProcChModule &module);

protected:
    void itemAdded(int row, HLConfigProcChModule *item) override;
    void itemRemoved(int row, HLConfigProcChModule *item) override;

private:
    void onModuleTextChanged();

    QPointer<HLConfigProcChModuleCtl> m_modules;
};

#endif // HLPROCESSCHANNELSMODULELISTMODEL_H
