/*
 * Edits the reference of a table cell's input through a clone and a dialog. createDialog() stores
 * the clone in m_copy, and applyDialog() takes it from there and submits it as one edit, so the
 * two calls must belong to the same dialog.
 */
#include "hl/widgets/channels/hlinputsinglechrefconfigdelegate.h"

#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/widgets/channels/hlchannelsrefconfigdialog.h"

#include <QAbstractItemModel>

namespace {
// The cell's parameters, or none when the edit value holds none.
bool cellParams(const QModelIndex &index, HLInputSingleChRefConfigDelegate::Params &params)
{
    const QVariant value = index.data(Qt::EditRole);
    if (!value.isValid() || value.userType() != qMetaTypeId<HLInputSingleChRefConfigDelegate::Params>())
        return false;
    params = value.value<HLInputSingleChRefConfigDelegate::Params>();
    // Parameters without an input count as none, so callers may use params.input once this returns
    // true.
    return params.input != nullptr;
}
} // namespace

HLInputSingleChRefConfigDelegate::HLInputSingleChRefConfigDelegate(QObject *parent)
    : DialogDelegate(parent)
{
    qRegisterMetaType<Params>("HLInputSingleChRefConfigDelegate::Params");
}

HLInputSingleChRefConfigDelegate::~HLInputSingleChRefConfigDelegate() = default;

QDialog *HLInputSingleChRefConfigDelegate::createDialog(QWidget *dialogParent, QAbstractItemModel *,
                                                        const QModelIndex &index)
{
    Params params;
    // An input that is not connected has no reference to clone, so no dialog is created for it.
    if (!cellParams(index, params) || !params.input->channelsRef())
        return nullptr;
    m_copy = params.input->channelsRef()->clone();
    if (!m_copy)
        return nullptr;
    auto *dialog = new HLChannelsRefConfigDialog(dialogParent, m_copy, true);
    // The copy lives as long as the dialog that edits it: the dialog goes first, its copy right after.
    connect(dialog, &QObject::destroyed, m_copy.data(), &QObject::deleteLater);
    return dialog;
}

void HLInputSingleChRefConfigDelegate::applyDialog(QDialog *dialog, QAbstractItemModel *, const QModelIndex &index)
{
    auto *refDialog = qobject_cast<HLChannelsRefConfigDialog *>(dialog);
    HLConfigChannelsRef *copy = m_copy;
    // Only the pointer is cleared, so that no early return leaves it set; the object itself lives
    // until its dialog is destroyed.
    m_copy.clear();
    Params params;
    // The cell is read again, since its parameters may have changed while the dialog was open.
    if (!copy || !refDialog || refDialog->ref() != copy || !cellParams(index, params))
        return;
    hlInputSingleChSubmit(params.executor, *params.input, HLInputSingleChRefConfigSubOpSetRef(params.input, copy));
}
