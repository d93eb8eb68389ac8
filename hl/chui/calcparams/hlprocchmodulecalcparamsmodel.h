#ifndef HLPROCCHMODULECALCPARAMSMODEL_H
#define HLPROCCHMODULECALCPARAMSMODEL_H

#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/tableparamsmodel.h"

#include <QPointer>

// One row per calculated parameter of a module, in the module's order, following its additions, removals and the
// parameters' changes. Its own columns: "En" (the enabled flag; ticking it submits HLProcChModuleCalcParamEnOp,
// fixed for kinds that are not optional) and "Description" (the display text, the kind's description as tool
// tip). A read-only model takes no tick and builds no operation. GUI thread only.
class HLProcChModuleCalcParamsModel : public TableParamsModel<HLConfigProcChModuleCalcParam>
{
    Q_OBJECT
public:
    // Without columns a module editor adds its own (addParam).
    explicit HLProcChModuleCalcParamsModel(QObject *parent = nullptr, bool withColumns = true);
    ~HLProcChModuleCalcParamsModel() override;

    // A column of a module editor's own (owned from here on), for a model built without columns; added before the
    // model is shown.
    void addColumn(TableParameter<HLConfigProcChModuleCalcParam *> *column) { addParam(column); }
    // Not owned; null empties the model.
    void setModuleConfig(HLConfigProcChModule *module);
    HLConfigProcChModule *module() const { return m_module; }
    // Null outside the rows.
    HLConfigProcChModuleCalcParam *paramAt(int row) const;
    void setReadOnly(bool on);
    bool isReadOnly() const { return Helper::readOnly; }

    Qt::ItemFlags flags(const QModelIndex &index) const override;

public slots:
    void onAppend(HLConfigProcChModuleCalcParam *param);
    void onRemoved(HLConfigProcChModuleCalcParam *param);
    void onConfigChanged();

protected:
    void itemAdded(int row, HLConfigProcChModuleCalcParam *item) override;
    void itemRemoved(int row, HLConfigProcChModuleCalcParam *item) override;

private:
    QPointer<HLConfigProcChModule> m_module;
};

#endif // HLPROCCHMODULECALCPARAMSMODEL_H
