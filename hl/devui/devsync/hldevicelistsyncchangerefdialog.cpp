/*
 * Shows the detected devices in a tree and lets the user pick the one a configured device is to
 * refer to. The constructor fills the model, attaches the tree to it and preselects the present
 * reference; after that each selection change decides whether Ok is enabled. Nothing in the
 * configuration changes here: the caller runs the dialog and, once it was accepted, reads
 * selectedStateRef() while the dialog still exists.
 */
#include "hl/devui/devsync/hldevicelistsyncchangerefdialog.h"

#include "hl/devui/devsync/hldeviceconbasemodel.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const QString &uiStateGroup()
{
    // The constructor restores from this group what the destructor saved there, so both have to go
    // through this function.
    static const QString group = QStringLiteral("HLDeviceListSyncChangeRefDialog");
    return group;
}
} // namespace

HLDeviceListSyncChangeRefDialog::HLDeviceListSyncChangeRefDialog(QWidget *parent, HLConfigDevicesCtl *devices,
                                                                 const HLConfigDeviceStateRefList &states,
                                                                 HLConfigDevice *device)
    : QDialog(parent)
    , m_model(new HLDeviceConChangeRefModel(devices, device, this))
{
    setObjectName(QStringLiteral("HLDeviceListSyncChangeRefDialog"));
    resize(316, 339);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_devTree = new QTreeView(this);
    m_devTree->setObjectName(QStringLiteral("devTree"));
    m_devTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_devTree->setAlternatingRowColors(true);
    layout->addWidget(m_devTree);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The model is filled and attached before expandAll(), which can only open rows that the tree
    // already has. The selection model used further down also depends on the attached model.
    m_model->setDevStateList(states);
    m_model->attachView(m_devTree);
    m_devTree->expandAll();
    {
        const HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(500, 400));
    }
    setWindowTitle(QStringLiteral("%1. %2").arg(tr("Device reference change"), device ? device->defaultName() : QString()));

    // Without a device, or when its present reference has no row in the list, the index stays
    // invalid and nothing is preselected.
    const QModelIndex current = device ? m_model->indexOfRef(device->ref(), 0) : QModelIndex();
    if (current.isValid())
        m_devTree->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    connect(m_devTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLDeviceListSyncChangeRefDialog::selectionChanged);
    // The preselection above was made before the signal was connected, so the state of Ok is
    // worked out once by hand.
    selectionChanged();
    connect(m_devTree, &QAbstractItemView::doubleClicked, this, &HLDeviceListSyncChangeRefDialog::onDoubleClick);
}

HLDeviceListSyncChangeRefDialog::~HLDeviceListSyncChangeRefDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

QSharedPointer<HLConfigDeviceStateRef> HLDeviceListSyncChangeRefDialog::selectedStateRef() const
{
    const QModelIndexList selected = m_devTree->selectionModel()->selectedRows(0);
    HLDeviceConModelItem *item = selected.isEmpty() ? nullptr : m_model->itemAt(selected.first());
    return item ? item->entry() : QSharedPointer<HLConfigDeviceStateRef>();
}

void HLDeviceListSyncChangeRefDialog::selectionChanged()
{
    const QSharedPointer<HLConfigDeviceStateRef> entry = selectedStateRef();
    // Rows of another type can be selected too, such as a parent shown for the structure of the
    // tree; Ok stays disabled for them and for an empty selection.
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(entry && m_model->isSameType(entry));
}

void HLDeviceListSyncChangeRefDialog::onDoubleClick()
{
    // The button is brought up to date first and then serves as the one test, so a double click
    // accepts exactly what Ok would accept.
    selectionChanged();
    if (m_buttonBox->button(QDialogButtonBox::Ok)->isEnabled())
        accept();
}
