/*
 * Turns a list of frame selectors into table rows and keeps them in step with the list's signals.
 * Two column objects read the cell values from the selector; a committed name goes out as an
 * operation instead of being written here. The name on screen then changes through the selector's
 * displayTextChanged signal, which refreshes its row. Rows are connected to that signal as they
 * are added and disconnected as they are removed.
 */
#include "hl/chui/framesel/hlframeselectorslistmodel.h"

#include "hl/chui/framesel/hlframeselectorops.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// "Type": the selector kind's display name.
class HLFrameSelectorsModelParamTypeName final : public TableParameter<HLConfigFrameSelector *>
{
    Q_DECLARE_TR_FUNCTIONS(HLFrameSelectorsListModel)
public:
    QString name() const override { return tr("Type"); }
    int defaultWidth() const override { return 270; }
    bool isReadOnly(HLConfigFrameSelector *) const override { return true; }
    QVariant value(HLConfigFrameSelector *selector, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return selector->plugin().displayName();
        return QVariant();
    }
};

// "Custom name": committing an edit renames the selector through an operation.
class HLFrameSelectorsModelParamCustomName final : public TableParameter<HLConfigFrameSelector *>
{
    Q_DECLARE_TR_FUNCTIONS(HLFrameSelectorsListModel)
public:
    QString name() const override { return tr("Custom name"); }
    int defaultWidth() const override { return 175; }
    QVariant value(HLConfigFrameSelector *selector, int role) const override
    {
        // The edit role returns the same text as the display role, so an editor opens with the
        // current name.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return selector->customName();
        return QVariant();
    }
    bool setValue(HLConfigFrameSelector *selector, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // The selector is not touched directly: the tracker runs the rename, and its result tells
        // the view whether the edit was taken.
        return HLConfigModificationTracker::instance()->execute(
            new HLFrameSelectorRenameOp(selector, value.toString()));
    }
};
} // namespace

HLFrameSelectorsListModel::HLFrameSelectorsListModel(QObject *parent)
    : TableParamsModel(parent)
{
    addParam(new HLFrameSelectorsModelParamTypeName);
    addParam(new HLFrameSelectorsModelParamCustomName);
}

HLFrameSelectorsListModel::~HLFrameSelectorsListModel() = default;

void HLFrameSelectorsListModel::setSelectorList(HLConfigFrameSelectorsCtl *selectors)
{
    // Drops the connections from the old list, the destroyed handler included; otherwise deleting
    // that list later would empty the model while it shows another. When the call comes from
    // destroyed, the QPointer is already null and this step is skipped.
    if (m_selectors)
        disconnect(m_selectors, nullptr, this, nullptr);
    m_selectors = selectors;
    if (m_selectors) {
        connect(m_selectors, &HLConfigFrameSelectorsCtl::append, this, &HLFrameSelectorsListModel::onAppend);
        connect(m_selectors, &HLConfigFrameSelectorsCtl::removed, this, &HLFrameSelectorsListModel::onRemoved);
        // A list deleted with its configuration takes its selectors along without removal signals.
        connect(m_selectors, &QObject::destroyed, this, [this] { setSelectorList(nullptr); });
    }
    resetItems(m_selectors ? m_selectors->selectors() : QList<HLConfigFrameSelector *>());
}

HLConfigFrameSelector *HLFrameSelectorsListModel::selectorAt(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

int HLFrameSelectorsListModel::rowByInstanceRef(const HLObjectInstanceRef &ref) const
{
    // Compares references, not pointers, and the first match wins.
    for (int row = 0; row < items.size(); ++row) {
        if (items.at(row)->instanceRef() == ref)
            return row;
    }
    return -1;
}

void HLFrameSelectorsListModel::onAppend(HLConfigFrameSelector &fs, int pos)
{
    // A selector that already has a row is ignored, so a repeated signal cannot list it twice.
    if (itemRow(&fs) >= 0)
        return;
    // The position is forced into the valid range: with 3 rows, 7 becomes 3 (the end) and -1
    // becomes 0.
    insertItem(std::clamp(pos, 0, int(items.size())), &fs);
}

void HLFrameSelectorsListModel::onRemoved(HLConfigFrameSelector &fs)
{
    removeItemAt(itemRow(&fs));
}

void HLFrameSelectorsListModel::itemAdded(int, HLConfigFrameSelector *item)
{
    // UniqueConnection keeps one refresh per change; it works because the slot is a member
    // function, which Qt can compare, unlike a lambda.
    connect(item, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
            &HLFrameSelectorsListModel::onSelectorTextChanged, Qt::UniqueConnection);
}

void HLFrameSelectorsListModel::itemRemoved(int, HLConfigFrameSelector *item)
{
    disconnect(item, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
               &HLFrameSelectorsListModel::onSelectorTextChanged);
}

void HLFrameSelectorsListModel::onSelectorTextChanged()
{
    // The slot has no argument, so the row is found from the sender; this must run as a slot of a
    // selector's signal.
    const int row = itemRow(qobject_cast<HLConfigFrameSelector *>(sender()));
    if (row >= 0)
        rowChanged(row);
}
