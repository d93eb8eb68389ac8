/*
 * Shows the channels of a candidate reference in a table and hands back the ones the user
 * selected. Nothing is stored on acceptance: the caller reads selectedChannels() after exec() and
 * while the dialog still exists, because the answer is taken from the live selection. The
 * destructor keeps size and columns, whether the dialog was accepted or cancelled.
 */
#include "hl/chui/chrefs/hlchannelsselectiondialog.h"

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlchannelsmodel.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString stateGroup()
{
    return QStringLiteral("HLChannelsSelectionDialog");
}
} // namespace

HLChannelsSelectionDialog::HLChannelsSelectionDialog(QWidget *parent, const HLConfigChannelsRef *candidates)
    : HLDialog(parent)
    , m_model(new HLChannelsDefaultDisplayModel(this))
    , m_label(new QLabel(this))
    , m_view(new TableParamsView(this))
    , m_buttonBox(new QDialogButtonBox(this))
{
    setObjectName(QStringLiteral("HLChannelsSelectionDialog"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_label->setObjectName(QStringLiteral("label"));
    m_view->setObjectName(QStringLiteral("channelsView"));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(m_label);
    layout->addWidget(m_view);
    layout->addWidget(m_buttonBox);
    retranslateUi();

    m_model->setRef(candidates);
    m_view->setParamsModel(m_model, m_model);
    m_view->addCopyAction();
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLChannelsSelectionDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &HLChannelsSelectionDialog::reject);
    // The selection model belongs to the model set above, so this connection has to follow
    // setParamsModel().
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLChannelsSelectionDialog::updateActionsState);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            accept();
    });
    // Nothing has been selected by the user yet, so OK has to be brought in line once by hand;
    // later the signal does it.
    updateActionsState();

    // Restored last, when the table has its model and therefore the columns the kept state applies
    // to.
    HLUiStateWidgetSettings settings(stateGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(800, 500));
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
}

HLChannelsSelectionDialog::~HLChannelsSelectionDialog()
{
    HLUiStateWidgetSettings settings(stateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
}

QList<HLConfigChannel *> HLChannelsSelectionDialog::selectedChannels() const
{
    // Reduces the selected cells to distinct rows and sorts them, so the channels come in table
    // order, not in the order of clicking: rows picked as 5, 2, 3 are returned as 2, 3, 5.
    QList<int> rows;
    for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    QList<HLConfigChannel *> chs;
    for (int row : rows) {
        // A row without a channel is skipped, so the result can be shorter than the selection. The
        // cast drops const because the list is handed on to code that takes modifiable channels.
        if (auto *ch = const_cast<HLConfigChannel *>(m_model->rowChannel(row)))
            chs.append(ch);
    }
    return chs;
}

void HLChannelsSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Channels Addition"));
    m_label->setText(tr("Channels"));
}

void HLChannelsSelectionDialog::updateActionsState()
{
    // Extended selection lets the user deselect the last row again, so OK must be able to go off
    // as well as on.
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(m_view->selectionModel()->hasSelection());
}
