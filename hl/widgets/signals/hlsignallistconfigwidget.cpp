/*
 * Builds the common form of the list-based signal editors and keeps it in step with the
 * configuration and the saved UI state. Construction has two stages: the constructor makes the
 * widgets and the periodic box, then the subclass fills its model and passes it to setModel, which
 * restores the state and makes the connections. Edits go out through submitChange, and the
 * subclass supplies the row removal and the unit change as virtual methods. The destructor writes
 * back the table state and time unit under the keys setModel reads.
 */
#include "hl/widgets/signals/hlsignallistconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableparamsmodeliface.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/units/hlunitselectionwidget.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Shared by the restore in setModel and the save in the destructor; a new text here would orphan
// the state users have already stored.
QString viewKey()
{
    return QStringLiteral("PointsView");
}
QString unitKey()
{
    return QStringLiteral("TimeUnit");
}
} // namespace

HLSignalListConfigWidget::HLSignalListConfigWidget(QWidget *parent, HLConfigSignal *signal,
                                                   const HLConfigChannel *channel, bool editEnabled,
                                                   const Names &names)
    : HLSignalConfigWidget(parent, signal, editEnabled)
    , m_names(names)
{
    setObjectName(names.form);
    resize(400, 300);
    m_add = new QAction(QIcon(QStringLiteral(":/hlicons/add.png")), QString(), this);
    m_add->setObjectName(names.addAction);
    m_add->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    // With this context, Ctrl+A and Delete fire only while the focus is in the widget that holds
    // the action or in one of its children, so other parts of the window keep these keys.
    m_add->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_remove = new QAction(QIcon(QStringLiteral(":/hlicons/remove.png")), QString(), this);
    m_remove->setObjectName(names.removeAction);
    m_remove->setShortcut(QKeySequence(QKeySequence::Delete));
    m_remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(top);
    form->setObjectName(QStringLiteral("formLayout_2"));
    m_periodicLabel = new QLabel(top);
    m_periodicLabel->setObjectName(QStringLiteral("periodicLbl"));
    m_periodic = new QCheckBox(top);
    m_periodic->setObjectName(QStringLiteral("periodic"));
    form->addRow(m_periodicLabel, m_periodic);
    m_timeUnitLabel = new QLabel(top);
    m_timeUnitLabel->setObjectName(QStringLiteral("label"));
    m_timeUnit = new HLUnitSelectionWidget(top);
    m_timeUnit->setObjectName(QStringLiteral("timeUnit"));
    form->addRow(m_timeUnitLabel, m_timeUnit);
    layout->addWidget(top);

    m_group = new QGroupBox(this);
    m_group->setObjectName(names.group);
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_view = new TableParamsView(m_group);
    m_view->setObjectName(names.view);
    m_view->setTableLook();
    groupLayout->addWidget(m_view);
    layout->addWidget(m_group);
    retranslateUi();

    m_timeUnit->setUnits(signal ? signal->root() : nullptr,
                         {&Acq::Units::Time::ms(), &Acq::Units::Time::s()}, &Acq::Units::Time::ms());

    // An output that can only repeat its buffer plays every signal periodically.
    Acq::SignalConfig *params = editedValue();
    // A null channel, or one that is not an output, gives null here and so takes the editable
    // branch below.
    const auto *out = qobject_cast<const HLConfigDeviceOutChannel *>(channel);
    m_periodic->setChecked(params && params->periodicMode());
    if (out && out->isCyclicOutputOnly()) {
        m_periodic->setEnabled(false);
        m_periodic->setChecked(true);
        if (params)
            params->setPeriodicMode(true);
    } else {
        m_periodic->setEnabled(editEnabled);
        // Connected after the box has its initial state, so opening the editor submits no change.
        connect(m_periodic, &QCheckBox::stateChanged, this, &HLSignalListConfigWidget::setPeriodicMode);
    }
}

// The child widgets are still alive here, as Qt deletes them in the base destructors, so the table
// and unit box can still be read.
HLSignalListConfigWidget::~HLSignalListConfigWidget()
{
    HLUiStateWidgetSettings settings(m_names.form);
    HLUiStateHelpers::saveTableView(m_view, settings, viewKey());
    HLUiStateHelpers::saveUnitSelection(m_timeUnit, settings, unitKey());
}

// Kept out of the constructor because setTimeUnit ends in the pure virtual applyTimeUnit, which
// can be called only once the subclass's own constructor is running.
void HLSignalListConfigWidget::setModel(TableParamsModelIface *model)
{
    m_model = model;
    m_view->setParamsModel(model);
    m_view->addCopyAction();
    m_view->setReadOnly(!isEditEnabled());
    {
        HLUiStateWidgetSettings settings(m_names.form);
        HLUiStateHelpers::restoreTableView(m_view, settings, viewKey());
        HLUiStateHelpers::restoreUnitSelection(m_timeUnit, settings, unitKey());
    }
    auto *bar = new HLSideToolBarCtl(m_group, m_view, Qt::AlignBottom);
    bar->setParent(this);
    bar->addAction(m_add);
    bar->addAction(m_remove);
    m_add->setEnabled(isEditEnabled());

    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLSignalListConfigWidget::updateActionsState);
    // Made after the subclass has filled the model, so the rows of the first load are not selected
    // as if they were new.
    connect(model->model(), &QAbstractItemModel::rowsInserted, this, &HLSignalListConfigWidget::onRowAppend);
    // The restored unit may have changed before unitChanged is connected, so it is handed to the
    // model once by hand.
    setTimeUnit();
    updateActionsState();
    connect(m_timeUnit, &HLUnitSelectionWidget::unitChanged, this, &HLSignalListConfigWidget::setTimeUnit);
}

QList<int> HLSignalListConfigWidget::selectedRows() const
{
    QList<int> rows;
    if (!m_view->selectionModel())
        return rows;
    // There is one index per selected cell, so rows repeat. Cells giving 5, 5, 2, 2 are sorted to
    // 2, 2, 5, 5 and end as 2, 5; the sort is needed because std::unique drops only neighbouring
    // duplicates.
    for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void HLSignalListConfigWidget::removeSelectedRows()
{
    if (!isEditEnabled())
        return;
    const QList<int> rows = selectedRows();
    // The selection goes first: the view would otherwise follow each removed row through every selected one.
    m_view->selectionModel()->clear();
    const bool bulk = rows.size() > 1;
    if (bulk)
        beginRemovals();
    // Going down keeps the remaining row numbers valid: for rows 1 and 3, removing 1 first would
    // move the old row 3 to 2.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        removeRow(*it);
    if (bulk)
        endRemovals();
}

void HLSignalListConfigWidget::retranslateUi()
{
    setWindowTitle(QString());
    // The three texts of the form were marked for translation under its class name, so they are
    // looked up in that context, while tr() below uses this class's. The named array keeps
    // constData() valid through the calls.
    const QByteArray context = m_names.form.toLatin1();
    m_add->setText(QCoreApplication::translate(context.constData(), m_names.addText));
    m_add->setToolTip(m_add->text());
    m_remove->setText(QCoreApplication::translate(context.constData(), m_names.removeText));
    m_remove->setToolTip(m_remove->text());
    m_group->setTitle(QCoreApplication::translate(context.constData(), m_names.groupTitle));
    m_periodicLabel->setText(tr("Periodic"));
    m_timeUnitLabel->setText(tr("Show time in"));
}

void HLSignalListConfigWidget::onRowAppend(const QModelIndex &, int first_row, int last_row)
{
    selectRows(first_row, last_row);
}

void HLSignalListConfigWidget::updateActionsState()
{
    m_remove->setEnabled(isEditEnabled() && !selectedRows().isEmpty());
}

void HLSignalListConfigWidget::selectRows(int first_idx, int last_idx)
{
    QAbstractItemModel *model = m_view->model();
    if (!model || first_idx < 0 || first_idx >= model->rowCount())
        return;
    const QItemSelection range(model->index(first_idx, 0), model->index(last_idx, model->columnCount() - 1));
    m_view->selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

void HLSignalListConfigWidget::setPeriodicMode()
{
    // The state is copied into the lambda, so the change does not depend on the box afterwards.
    const bool on = m_periodic->isChecked();
    submitChange<Acq::SignalConfig>(m_periodic->objectName(),
                                    [on](Acq::SignalConfig &params) { params.setPeriodicMode(on); });
}

void HLSignalListConfigWidget::setTimeUnit()
{
    if (const Acq::Unit *unit = m_timeUnit->unit())
        applyTimeUnit(*unit);
}
