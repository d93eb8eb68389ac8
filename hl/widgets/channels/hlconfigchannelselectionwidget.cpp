/*
 * Shows the channels of a reference in a table and tracks the chosen one in m_current.
 * setChannelsRef fills the model and preselects a row; after that the selection and double-click
 * handlers update m_current and announce it. As a QPointer, m_current turns null when its channel
 * is deleted.
 */
#include "hl/widgets/channels/hlconfigchannelselectionwidget.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlchannelsmodel.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {
QString stateGroup()
{
    return QStringLiteral("HLConfigChannelSelectionWidget");
}
} // namespace

HLConfigChannelSelectionWidget::HLConfigChannelSelectionWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new HLChannelsDefaultDisplayModel(this))
    , m_view(new TableParamsView(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLConfigChannelSelectionWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_view->setObjectName(QStringLiteral("channelsView"));
    m_view->setTableLook();
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_view);

    m_view->setParamsModel(m_model, m_model);
    m_view->addCopyAction();
    HLUiStateWidgetSettings settings(stateGroup());
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
}

HLConfigChannelSelectionWidget::~HLConfigChannelSelectionWidget()
{
    HLUiStateWidgetSettings settings(stateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
}

HLConfigChannel *HLConfigChannelSelectionWidget::rowChannel(int row) const
{
    return const_cast<HLConfigChannel *>(m_model->rowChannel(row));
}

void HLConfigChannelSelectionWidget::setChannelsRef(const HLConfigChannelsRef *ref, HLConfigChannel *current)
{
    m_current = nullptr;
    m_model->setRef(ref);
    // A null current skips the scan, and one that the table lacks leaves m_current null.
    for (int row = 0; current && row < m_model->rowCount(); ++row) {
        if (rowChannel(row) == current) {
            m_view->selectRow(row);
            // Set by hand, because the selection handler is not connected yet on the first call.
            m_current = current;
            break;
        }
    }
    // Connected after selectRow, so the preselection emits no channelChanged. UniqueConnection
    // keeps a repeated call from doubling the handlers.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLConfigChannelSelectionWidget::selectionChanged, Qt::UniqueConnection);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &HLConfigChannelSelectionWidget::onDoubleClick,
            Qt::UniqueConnection);
}

void HLConfigChannelSelectionWidget::clearSelection()
{
    m_view->clearSelection();
}

void HLConfigChannelSelectionWidget::selectionChanged(const QItemSelection &selected)
{
    // Holds just the newly selected cells: going from row 2 to row 5 lists the cells of row 5, and
    // the first one gives the row. Clearing the selection lists none, which makes the choice null.
    const QModelIndexList indexes = selected.indexes();
    m_current = indexes.isEmpty() ? nullptr : rowChannel(indexes.first().row());
    emit channelChanged(m_current);
}

void HLConfigChannelSelectionWidget::onDoubleClick(const QModelIndex &index)
{
    // Takes the channel from the clicked row, so listeners may hear of the same channel twice.
    // configFinish must come last, since a dialog may close on it and read the choice.
    m_current = index.isValid() ? rowChannel(index.row()) : nullptr;
    emit channelChanged(m_current);
    emit configFinish();
}
