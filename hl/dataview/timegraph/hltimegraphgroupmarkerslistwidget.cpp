/*
 * Shows a group's markers in an editable table, and puts that table in a box with add, remove and
 * configure actions. The table columns write straight into a marker's state; the marker then
 * reports that it was modified and the model refreshes its row. Rows come and go through the
 * controller's signals, so markers added from a plot appear as well as those added here. setCtl()
 * on the outer widget passes the controller, time format and editable flag down to the list and
 * its model, and a null controller leaves the table empty.
 */
#include "hl/dataview/timegraph/hltimegraphgroupmarkerslistwidget.h"

#include "hl/dataview/timeformats/hltimeeditwidget.h"
#include "hl/dataview/timegraph/hltimegraphgroupmarkerparamsdialog.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/widgets/tables/tableparameterbool.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QLayout>

namespace {
using Marker = HLTimeGraphGroupMarker;

// Check box column over the state's persistent flag. Setting the value it already has changes
// nothing in the state but still counts as handled.
class HLTimeGraphGroupMarkersModelParamPersistent final : public TableParameterBool<Marker *>
{
public:
    QString name() const override { return HLTimeGraphGroupMarkersListModel::tr("Saved"); }
    bool updateRowOnSet() const override { return true; }
    bool boolValue(Marker *item) const override { return item->state()->isPersistent(); }
    bool setBoolValue(Marker *item, bool value) override
    {
        item->state()->setPersistent(value);
        return true;
    }
};

class HLTimeGraphGroupMarkersModelParamTime final : public TableParameter<Marker *>
{
public:
    // Takes the address of the model's format pointer, not the pointer itself, so a format set
    // later by setCtl() is used without rebuilding the column. The pointed-to member must live as
    // long as this column.
    explicit HLTimeGraphGroupMarkersModelParamTime(const HLTimeFormat *const *format)
        : m_format(format)
    {}
    QString name() const override { return HLTimeGraphGroupMarkersListModel::tr("Time"); }
    int defaultWidth() const override { return 170; }
    bool updateRowOnSet() const override { return true; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override { return new HLTimeEditDelegate(parent); }
    QString toolTip(Marker *item) const override { return text(item); }
    QVariant value(Marker *item, int role) const override
    {
        // Display gives formatted text, while editing gives the raw time, so no precision is lost
        // through the text. The delegate asks for the format under its own role.
        switch (role) {
        case Qt::DisplayRole:
            return text(item);
        case Qt::EditRole:
            return QVariant::fromValue(item->state()->position().time);
        case HLTimeEditDelegate::timeFormatRole:
            return QVariant::fromValue(*m_format);
        default:
            return QVariant();
        }
    }
    bool setValue(Marker *item, const QVariant &val, int role) override
    {
        if (role != Qt::EditRole || !val.canConvert<HLRelTime>())
            return false;
        // The state takes a position as a whole, so the current ratio is passed back unchanged
        // with the new time.
        item->state()->setPosition({val.value<HLRelTime>(), item->state()->position().yRatio});
        return true;
    }

private:
    QString text(Marker *item) const
    {
        const HLRelTime time = item->state()->position().time;
        // Without a format the time is shown as a plain number of seconds.
        return *m_format ? (*m_format)->text(HLChannelDataValue(time)) : QString::number(time.toSecs());
    }
    const HLTimeFormat *const *m_format;
};
} // namespace

// HLTimeGraphGroupMarkersListModel

HLTimeGraphGroupMarkersListModel::HLTimeGraphGroupMarkersListModel()
{
    addParam(new HLTimeGraphGroupMarkersModelParamPersistent);
    addParam(new HLTimeGraphGroupItemNameParam<Marker>(200));
    // Edits the ratio half of the position and passes the time back unchanged, the counterpart of
    // the time column.
    addParam(new HLTimeGraphGroupItemPercentParam<Marker>(
        QT_TRANSLATE_NOOP("HLTimeGraphGroupItemsListWidget", "Vertical offs"), 110,
        [](const Marker *m) { return m->state()->position().yRatio; },
        [](Marker *m, double v) { m->state()->setPosition({m->state()->position().time, v}); }));
    addParam(new HLTimeGraphGroupMarkersModelParamTime(&m_format));
}

HLTimeGraphGroupMarkersListModel::~HLTimeGraphGroupMarkersListModel()
{
    // Clears the rows while this class is still intact. Once a base class destructor runs, a
    // virtual call such as itemRemoved() no longer reaches the override here.
    resetItems({});
}

void HLTimeGraphGroupMarkersListModel::setCtl(HLTimeGraphGroupMarkersCtl *ctl, const HLTimeFormat *format)
{
    // Drops all connections from the old controller, so its markers no longer reach this table. It
    // also keeps a repeated call with the same controller from connecting twice and inserting two
    // rows for one new marker.
    if (m_ctl)
        disconnect(m_ctl.data(), nullptr, this, nullptr);
    m_ctl = ctl;
    // Set before the rows are rebuilt, so they are drawn with the new format.
    m_format = format;
    resetItems(ctl ? ctl->markers() : QList<Marker *>());
    if (!ctl)
        return;
    connect(ctl, &HLTimeGraphGroupMarkersCtl::markerAppend, this, &HLTimeGraphGroupMarkersListModel::onAppend);
    connect(ctl, &HLTimeGraphGroupMarkersCtl::markerRemoved, this, &HLTimeGraphGroupMarkersListModel::onRemoved);
}

void HLTimeGraphGroupMarkersListModel::onAppend(HLTimeGraphGroupMarker &marker, int pos)
{
    // The position is an index into the controller's list and is clamped to the rows present. With
    // two rows, a third marker arrives with position 2 and goes to the end; a position of 5 would
    // also become 2.
    insertItem(qBound(0, pos, items.size()), &marker);
}

void HLTimeGraphGroupMarkersListModel::onRemoved(HLTimeGraphGroupMarker &marker)
{
    // The controller emits this before it deletes the marker, so looking up its row and
    // disconnecting from it are still valid.
    removeItemAt(itemRow(&marker));
}

// Pairs with itemRemoved(): a marker is watched for changes only while it has a row.
void HLTimeGraphGroupMarkersListModel::itemAdded(int, HLTimeGraphGroupMarker *item)
{
    connect(item, &HLTimeGraphGroupMarker::modified, this, &HLTimeGraphGroupMarkersListModel::onMarkerChanged);
}

void HLTimeGraphGroupMarkersListModel::itemRemoved(int, HLTimeGraphGroupMarker *item)
{
    disconnect(item, &HLTimeGraphGroupMarker::modified, this, &HLTimeGraphGroupMarkersListModel::onMarkerChanged);
}

void HLTimeGraphGroupMarkersListModel::onMarkerChanged()
{
    // Works only as a slot, since the row is found through sender(). The sender is the marker
    // itself, which re-emits its state's signal; if it has no row, the call is ignored.
    const int row = itemRow(qobject_cast<Marker *>(sender()));
    if (row >= 0)
        rowsChanged(row, row);
}

// HLTimeGraphGroupMarkersListWidget

HLTimeGraphGroupMarkersListWidget::HLTimeGraphGroupMarkersListWidget(QWidget *parent)
    : HLTimeGraphGroupItemsListWidget(parent, QStringLiteral("HLTimeGraphGroupMarkersListWidget"))
{
    // The model is a member and is built after the base class, so it cannot be handed to the base
    // constructor and is bound here.
    bindModel(&m_model);
}

HLTimeGraphGroupMarkersListWidget::~HLTimeGraphGroupMarkersListWidget() = default;

void HLTimeGraphGroupMarkersListWidget::setCtl(HLTimeGraphGroupMarkersCtl *ctl, const HLTimeFormat *format,
                                               bool editable)
{
    m_model.setCtl(ctl, format);
    m_model.setReadOnly(!editable);
    view()->setReadOnly(!editable);
}

void HLTimeGraphGroupMarkersListWidget::setCurrentMarker(const HLTimeGraphGroupMarker *marker)
{
    const int row = m_model.markerRow(marker);
    // A marker without a row leaves the selection as it is.
    if (row >= 0)
        selectRow(row);
}

// HLTimeGraphGroupMarkerViewWidget

HLTimeGraphGroupMarkerViewWidget::HLTimeGraphGroupMarkerViewWidget(QWidget *parent)
    : HLTimeGraphGroupItemsViewWidget(parent, "markersBox")
    , m_list(new HLTimeGraphGroupMarkersListWidget(box()))
{
    setObjectName(QStringLiteral("HLTimeGraphGroupMarkerViewWidget"));
    resize(605, 324);
    m_list->setObjectName(QStringLiteral("list"));
    box()->layout()->addWidget(m_list);
    // Whether a row is selected decides what the actions can do, so they follow the selection.
    connect(m_list, &HLTimeGraphGroupItemsListWidget::currentItemChanged, this,
            &HLTimeGraphGroupMarkerViewWidget::updateActionsState);
    retranslateUi();
    // No selection signal has arrived yet, so the initial state of the actions is set by hand.
    updateActionsState();
}

HLTimeGraphGroupMarkerViewWidget::~HLTimeGraphGroupMarkerViewWidget() = default;

void HLTimeGraphGroupMarkerViewWidget::setCtl(HLTimeGraphGroupMarkersCtl *ctl, const HLTimeFormat *format,
                                              bool editable)
{
    m_ctl = ctl;
    // Kept for the dialogs opened later from addNew() and configureCurrent().
    m_format = format;
    m_list->setCtl(ctl, format, editable);
    setupActions(m_list, editable);
}

bool HLTimeGraphGroupMarkerViewWidget::hasCurrent() const
{
    return m_list->currentMarker() != nullptr;
}

void HLTimeGraphGroupMarkerViewWidget::updateCurrent()
{
    updateActionsState();
}

void HLTimeGraphGroupMarkerViewWidget::addNew()
{
    // There is no mouse position to start from, so the dialog opens at time 0 and ratio 0.0. The
    // result is not needed here, because the new row arrives through markerAppend.
    if (m_ctl)
        m_ctl->addNewMarker(this, m_format, HLTimeGraphTracePos{HLRelTime(0), 0.0});
}

void HLTimeGraphGroupMarkerViewWidget::removeCurrent()
{
    // The row disappears through markerRemoved, which the controller sends before it deletes the
    // marker.
    if (m_ctl && actionRemove()->isEnabled())
        m_ctl->removeMarker(m_list->currentMarker());
}

void HLTimeGraphGroupMarkerViewWidget::configureCurrent()
{
    HLTimeGraphGroupMarker *marker = m_list->currentMarker();
    if (!marker)
        return;
    // exec() runs its own event loop, in which the marker can be deleted. The guard then turns
    // null and the edits are dropped instead of being written to a dead object.
    QPointer<HLTimeGraphGroupMarker> guard(marker);
    // The dialog works on a copy, so Cancel leaves the marker untouched and OK applies all edits
    // as one change through setState().
    HLTimeGraphGroupMarkerParamsDialog dialog(this, *marker->state(), m_format);
    if (dialog.exec() == QDialog::Accepted && guard)
        marker->setState(*dialog.state());
}

void HLTimeGraphGroupMarkerViewWidget::retranslateUi()
{
    box()->setTitle(tr("Markers"));
    actionRemove()->setText(tr("Remove marker"));
    actionRemove()->setToolTip(tr("Remove marker"));
    actionAdd()->setText(tr("Add new markers..."));
    actionAdd()->setToolTip(tr("Add new markers"));
    actionConfigure()->setText(tr("Change marker paremeters..."));
}
