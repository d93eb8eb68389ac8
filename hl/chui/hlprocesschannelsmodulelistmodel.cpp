/*
 * Presents a processing module list as a two-column table and turns a name edit into a rename
 * operation. setModuleList connects the model to the list and loads its modules; from then on the
 * list's signals insert and remove rows, and each shown module's text signal repaints its row. An
 * edit does not write to the module here: it goes to the modification tracker.
 */
#include "hl/chui/hlprocesschannelsmodulelistmodel.h"

#include "hl/chui/hlprocchmodulesops.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// "Type": the module kind's display name.
class HLProcessChannelsModuleListModelParamTypeName final : public TableParameter<HLConfigProcChModule *>
{
    // Names the model's own translation context, so the column titles are looked up under the
    // model class and not under this local one.
    Q_DECLARE_TR_FUNCTIONS(HLProcessChannelsModuleListModel)
public:
    QString name() const override { return tr("Type"); }
    int defaultWidth() const override { return 270; }
    bool isReadOnly(HLConfigProcChModule *) const override { return true; }
    QVariant value(HLConfigProcChModule *module, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return module->plugin().displayName();
        return QVariant();
    }
};

// "Custom name": committing an edit renames the module through an operation.
class HLProcessChannelsModuleListModelParamCustomName final : public TableParameter<HLConfigProcChModule *>
{
    Q_DECLARE_TR_FUNCTIONS(HLProcessChannelsModuleListModel)
public:
    QString name() const override { return tr("Custom name"); }
    int defaultWidth() const override { return 175; }
    QVariant value(HLConfigProcChModule *module, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return module->customName();
        return QVariant();
    }
    bool setValue(HLConfigProcChModule *module, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // The cell's edit counts as accepted when the tracker's execute() says so; the name is not
        // set directly, which would leave the change without an operation.
        return HLConfigModificationTracker::instance()->execute(new HLProcChModuleRenameOp(module, value.toString()));
    }
};
} // namespace

HLProcessChannelsModuleListModel::HLProcessChannelsModuleListModel(QObject *parent)
    : TableParamsModel(parent)
{
    addParam(new HLProcessChannelsModuleListModelParamTypeName);
    addParam(new HLProcessChannelsModuleListModelParamCustomName);
}

HLProcessChannelsModuleListModel::~HLProcessChannelsModuleListModel() = default;

void HLProcessChannelsModuleListModel::setModuleList(HLConfigProcChModuleCtl *modules)
{
    // Drops every connection from the old list to this model, the destroyed one included. Without
    // this, deleting the old list later would empty the model while it shows the new one.
    if (m_modules)
        disconnect(m_modules, nullptr, this, nullptr);
    // When the call comes from the destroyed signal, the QPointer is already null, so the
    // disconnect above is skipped for the dying list.
    m_modules = modules;
    if (m_modules) {
        connect(m_modules, &HLConfigProcChModuleCtl::moduleAppend, this,
                &HLProcessChannelsModuleListModel::onModuleAppend);
        connect(m_modules, &HLConfigProcChModuleCtl::moduleRemoved, this,
                &HLProcessChannelsModuleListModel::onModuleRemoved);
        // A list deleted with its configuration takes its modules along without removal signals.
        connect(m_modules, &QObject::destroyed, this, [this] { setModuleList(nullptr); });
    }
    resetItems(m_modules ? m_modules->modules() : QList<HLConfigProcChModule *>());
}

HLConfigProcChModule *HLProcessChannelsModuleListModel::moduleAt(int row) const
{
    // Row -1, the usual value for no selection, gives null, as does a row past the end.
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

int HLProcessChannelsModuleListModel::rowByInstanceRef(const HLObjectInstanceRef &ref) const
{
    // Compares references and not pointers, so a caller needs no live module; the first match
    // wins.
    for (int row = 0; row < items.size(); ++row) {
        if (items.at(row)->instanceRef() == ref)
            return row;
    }
    return -1;
}

void HLProcessChannelsModuleListModel::onModuleAppend(HLConfigProcChModule &module, int pos)
{
    // A module that already has a row is left where it is, so a repeated signal cannot show it
    // twice.
    if (itemRow(&module) >= 0)
        return;
    // Keeps the position within the rows: with 3 rows, 7 becomes 3 (the end) and -1 becomes 0.
    insertItem(std::clamp(pos, 0, int(items.size())), &module);
}

void HLProcessChannelsModuleListModel::onModuleRemoved(HLConfigProcChModule &module)
{
    removeItemAt(itemRow(&module));
}

void HLProcessChannelsModuleListModel::itemAdded(int, HLConfigProcChModule *item)
{
    // The unique connection keeps a module added again from triggering two repaints per change; Qt
    // supports it for member function slots such as this one, not for lambdas.
    connect(item, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
            &HLProcessChannelsModuleListModel::onModuleTextChanged, Qt::UniqueConnection);
}

void HLProcessChannelsModuleListModel::itemRemoved(int, HLConfigProcChModule *item)
{
    disconnect(item, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
               &HLProcessChannelsModuleListModel::onModuleTextChanged);
}

void HLProcessChannelsModuleListModel::onModuleTextChanged()
{
    // sender() is valid only while a signal is being delivered, so this must not be called
    // directly. The row is looked up afresh because inserts and removals shift it.
    const int row = itemRow(qobject_cast<HLConfigProcChModule *>(sender()));
    if (row >= 0)
        rowChanged(row);
}
