/*
 * Presents a module's calculated parameters as table rows, with an "En" check box column and a
 * read-only description column. setModuleConfig fills the rows from the module and subscribes to
 * its append and remove signals; after that, the list changes row by row. Each listed parameter is
 * also watched for changes of its own, from itemAdded until itemRemoved, and a change repaints its
 * row. Ticking "En" creates an operation instead of setting the flag directly.
 */
#include "hl/chui/calcparams/hlprocchmodulecalcparamsmodel.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamops.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlpropertycolumn.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// "Description": the parameter's display text, the kind's description as tool tip.
class HLProcChModuleCalcParamsModelParamDisplayText final : public TableParameter<HLConfigProcChModuleCalcParam *>
{
    // Gives this class, which is no QObject, a tr() in the model's translation context.
    Q_DECLARE_TR_FUNCTIONS(HLProcChModuleCalcParamsModel)
public:
    QString name() const override { return tr("Description"); }
    int defaultWidth() const override { return 270; }
    bool isReadOnly(HLConfigProcChModuleCalcParam *) const override { return true; }
    bool keepsReadOnlyBackground(HLConfigProcChModuleCalcParam *) const override { return true; }
    QString toolTip(HLConfigProcChModuleCalcParam *param) const override { return param->plugin()->description(); }
    QVariant value(HLConfigProcChModuleCalcParam *param, int role) const override
    {
        // Other roles get an invalid QVariant, which leaves them to the defaults.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return param->displayText();
        return QVariant();
    }
};
} // namespace

HLProcChModuleCalcParamsModel::HLProcChModuleCalcParamsModel(QObject *parent, bool withColumns)
    : TableParamsModel(parent)
{
    // Without columns the model still keeps its list of parameters in step with the module.
    if (!withColumns)
        return;
    // "En": fixed for a kind that is not optional.
    addParam(new HLPropertyColumn<HLConfigProcChModuleCalcParam, bool>(
        HLProcChModuleCalcParamEnOp::enabledProperty(),
        [](HLConfigProcChModuleCalcParam *param, bool en) { return new HLProcChModuleCalcParamEnOp(param, en); }, 40,
        [](const HLConfigProcChModuleCalcParam *param) { return !param->plugin()->isOptional(); }));
    addParam(new HLProcChModuleCalcParamsModelParamDisplayText);
}

HLProcChModuleCalcParamsModel::~HLProcChModuleCalcParamsModel() = default;

void HLProcChModuleCalcParamsModel::setModuleConfig(HLConfigProcChModule *module)
{
    // Signals of the module bound before must not change the list of the new one.
    if (m_module)
        disconnect(m_module, nullptr, this, nullptr);
    m_module = module;
    if (m_module) {
        connect(m_module, &HLConfigProcChModule::calcParameterAppend, this, &HLProcChModuleCalcParamsModel::onAppend);
        connect(m_module, &HLConfigProcChModule::calcParameterRemoved, this, &HLProcChModuleCalcParamsModel::onRemoved);
        // A module deleted with its parameters sends no removals.
        connect(m_module, &QObject::destroyed, this, [this] { setModuleConfig(nullptr); });
    }
    // Runs for a null module too and empties the table then.
    resetItems(m_module ? m_module->calcParams() : QList<HLConfigProcChModuleCalcParam *>());
}

HLConfigProcChModuleCalcParam *HLProcChModuleCalcParamsModel::paramAt(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

void HLProcChModuleCalcParamsModel::setReadOnly(bool on)
{
    if (Helper::readOnly == on)
        return;
    Helper::readOnly = on;
    // An empty list has no last row: size() - 1 would be -1.
    if (!items.isEmpty())
        rowsChanged(0, items.size() - 1);
}

Qt::ItemFlags HLProcChModuleCalcParamsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = TableParamsModel::flags(index);
    // Without this flag a view does not let the user toggle a check box, whatever the column
    // itself allows.
    if (Helper::readOnly)
        f &= ~Qt::ItemIsUserCheckable;
    return f;
}

void HLProcChModuleCalcParamsModel::onAppend(HLConfigProcChModuleCalcParam *param)
{
    // A parameter that already has a row is skipped, so a second announcement cannot list it
    // twice.
    if (!param || itemRow(param) >= 0 || !m_module)
        return;
    const int index = m_module->calcParams().indexOf(param);
    // With three rows, a parameter at place 1 in the module goes to row 1. One the module does not
    // list (-1) goes to the end, row 3, and a place past the end, such as 5, is clamped to 3.
    insertItem(std::clamp(index < 0 ? int(items.size()) : index, 0, int(items.size())), param);
}

void HLProcChModuleCalcParamsModel::onRemoved(HLConfigProcChModuleCalcParam *param)
{
    removeItemAt(itemRow(param));
}

void HLProcChModuleCalcParamsModel::onConfigChanged()
{
    // One slot serves all parameters: sender() tells which of them emitted the signal, so this
    // works as a connected slot and not as a plain call.
    const int row = itemRow(qobject_cast<HLConfigProcChModuleCalcParam *>(sender()));
    if (row >= 0)
        rowChanged(row);
}

void HLProcChModuleCalcParamsModel::itemAdded(int, HLConfigProcChModuleCalcParam *item)
{
    // A unique connection prevents double updates if the same parameter is added again. Qt
    // supports this for member function slots, not for lambdas.
    connect(item, &HLStoredObject::modified, this, &HLProcChModuleCalcParamsModel::onConfigChanged,
            Qt::UniqueConnection);
    connect(item, &HLConfigProcChModuleCalcParam::displayTextChanged, this,
            &HLProcChModuleCalcParamsModel::onConfigChanged, Qt::UniqueConnection);
}

void HLProcChModuleCalcParamsModel::itemRemoved(int, HLConfigProcChModuleCalcParam *item)
{
    // Drops both connections made in itemAdded at once, so a parameter that has left the list no
    // longer triggers row updates.
    disconnect(item, nullptr, this, nullptr);
}
