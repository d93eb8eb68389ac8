/*
 * Builds the editor of one storage group: a titled box with a tab for the subdirectory prefix and
 * sample formats and a tab listing the group's channels. A group given to the outer widget is
 * handed down to both tabs, and the parts that react to its changes connect to its signals. Edits
 * of the prefix and the formats are not written to the group here; they go as operations to
 * HLConfigModificationTracker, and the display follows the group's modified signal. setConfig()
 * has to come before setGroup(), because the channel list finds its storage through the groups
 * list given there and drops its group filter when that list is set.
 */
#include "hl/storageui/pages/hlstoragegroupconfigwidget.h"

#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlconfigstoragegroups.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storageui/pages/hlstoragechannelsconfigmodel.h"
#include "hl/storageui/pages/hlstoragegroupsconfigop.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hltextchangetracker.h"
#include "hl/widgets/hlgroupframe.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableheightupdater.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// "Data type" of the row.
class HLStorageGroupDataTypeAccessModelParamDataType final : public TableParameter<const HLChannelDataType *>
{
    // Texts are looked up under the model's name, the same context the format column declares, so
    // translations of both columns belong there.
    Q_DECLARE_TR_FUNCTIONS(HLStorageGroupDataTypeAccessModel)
public:
    QString name() const override { return tr("Data type"); }
    int defaultWidth() const override { return 175; }
    bool isReadOnly(const HLChannelDataType *) const override { return true; }
    QVariant value(const HLChannelDataType *item, int role) const override
    {
        // Display and edit roles share one text; for other roles the invalid QVariant leaves the
        // view to its defaults.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return item->displayName();
        return QVariant();
    }
};
} // namespace

// ---- formats

QString HLStorageGroupDataTypeAccessModelParamAccessType::name() const
{
    return tr("Sample store format");
}

// Offers the display names of the plugins listed for the row's type. setValueText() walks the same
// list and compares the same names, so a chosen text leads back to its plugin without an id being
// passed.
QStringList HLStorageGroupDataTypeAccessModelParamAccessType::valueTexts(const HLChannelDataType *item) const
{
    QStringList texts;
    for (const HLStorageDataAccessPlugin *plugin : HLStorageDataAccessPlugin::plugins(*item))
        texts << plugin->displayName();
    return texts;
}

// Empty in two cases: no group is shown, or the group has no format for this type.
QString HLStorageGroupDataTypeAccessModelParamAccessType::currentText(const HLChannelDataType *item) const
{
    const HLStorageDataAccessPlugin *format = m_group ? m_group->dataTypesAccess()->plugin(*item) : nullptr;
    return format ? format->displayName() : QString();
}

// Turns the chosen text back into a plugin. If two plugins of the type had the same display name,
// the first in the list would be taken.
bool HLStorageGroupDataTypeAccessModelParamAccessType::setValueText(const HLChannelDataType *item,
                                                                     const QString &text)
{
    // The pointer is a QPointer, so this also covers a group deleted while the table still shows
    // its rows.
    if (!m_group)
        return false;
    for (const HLStorageDataAccessPlugin *plugin : HLStorageDataAccessPlugin::plugins(*item)) {
        // The tracker's answer becomes the result of the cell edit, so a refused operation counts
        // as a refused edit.
        if (plugin->displayName() == text)
            return HLConfigModificationTracker::instance()->execute(
                new HLStorageGroupOpSetDataTypeAccess(m_group, *item, plugin));
    }
    return false;
}

// The rows are set once, from the storable types, and do not depend on the group; a change of
// group alters only what the format column shows. m_accessType is kept because setGroup() has to
// reach that column later.
HLStorageGroupDataTypeAccessModel::HLStorageGroupDataTypeAccessModel(QObject *parent)
    : TableParamsModel<const HLChannelDataType>(parent)
    , m_accessType(new HLStorageGroupDataTypeAccessModelParamAccessType)
{
    addParam(new HLStorageGroupDataTypeAccessModelParamDataType);
    addParam(m_accessType);
    resetItems(HLStorageDataAccessPlugin::storableTypes());
}

HLStorageGroupDataTypeAccessModel::~HLStorageGroupDataTypeAccessModel() = default;

void HLStorageGroupDataTypeAccessModel::setGroup(HLConfigStorageGroup *group)
{
    // Dropping the old connection first keeps a previous group from refreshing this table. On the
    // first call the handle is still empty, and disconnect() then does nothing but return false.
    disconnect(m_connection);
    m_group = group;
    // The column holds its own group pointer and has to be switched before invalidateData() makes
    // the view read the cells again; otherwise it would fetch the old group's formats.
    m_accessType->setGroup(group);
    if (group)
        m_connection = connect(group->dataTypesAccess(), &HLStoredObject::modified, this,
                               &HLStorageGroupDataTypeAccessModel::invalidateData);
    invalidateData();
}

void HLStorageGroupDataTypeAccessModel::invalidateData()
{
    // With no items the range would be 0 to -1, which is no valid row range.
    if (!items.isEmpty())
        rowsChanged(0, items.size() - 1);
}

// The lookup goes by the type's address, so pass the type object that storableTypes() lists and
// not a copy of it. A negative result means the type has no row.
int HLStorageGroupDataTypeAccessModel::rowOfType(const HLChannelDataType &type) const
{
    return itemRow(&type);
}

HLStorageGroupDataTypeAccessConfigWidget::HLStorageGroupDataTypeAccessConfigWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new HLStorageGroupDataTypeAccessModel(this))
{
    setObjectName(QStringLiteral("HLStorageGroupDataTypeAccessConfigWidget"));
    resize(401, 167);
    setWindowTitle(QString());
    m_groupBox = new QGroupBox(this);
    QVBoxLayout *boxLayout = hlGroupFrame<QVBoxLayout>(this, m_groupBox, "verticalLayout", "verticalLayout_2");
    m_typesView = new TableParamsView(m_groupBox);
    m_typesView->setObjectName(QStringLiteral("typesView"));
    m_typesView->setTableLook();
    boxLayout->addWidget(m_typesView);
    m_groupBox->setTitle(tr("Store sample formats"));

    m_typesView->setParamsModel(m_model);
    m_typesView->addCopyAction();
    // Restored only after setParamsModel(), when the view has the columns the saved state applies
    // to. The destructor saves under the same settings name and key, so the two have to be changed
    // together.
    HLUiStateWidgetSettings settings(QStringLiteral("HLStorageGroupDataTypeAccessConfigWidget"));
    HLUiStateHelpers::restoreTableView(m_typesView, settings, HLUiStateKeys::tableView());
    m_typesView->enableHeightUpdate(TableHeightUpdater::FixMinimumHeight);
}

// The view is a child widget, deleted by the QWidget destructor after this body has run, so its
// state can still be read here.
HLStorageGroupDataTypeAccessConfigWidget::~HLStorageGroupDataTypeAccessConfigWidget()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLStorageGroupDataTypeAccessConfigWidget"));
    HLUiStateHelpers::saveTableView(m_typesView, settings, HLUiStateKeys::tableView());
}

void HLStorageGroupDataTypeAccessConfigWidget::setEditEnabled(bool editEnabled)
{
    m_model->readOnly = !editEnabled;
    m_typesView->setReadOnly(!editEnabled);
}

void HLStorageGroupDataTypeAccessConfigWidget::setGroup(HLConfigStorageGroup *group)
{
    m_model->setGroup(group);
}

void HLStorageGroupDataTypeAccessConfigWidget::clearGroup()
{
    m_model->setGroup(nullptr);
}

// Used to lead the user to an edited format. A type without a row leaves selection and focus as
// they were.
void HLStorageGroupDataTypeAccessConfigWidget::selectType(const HLChannelDataType &type)
{
    const int row = m_model->rowOfType(type);
    if (row < 0)
        return;
    m_typesView->selectRow(row);
    m_typesView->setFocus(Qt::OtherFocusReason);
}

void HLStorageGroupDataTypeAccessConfigWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the box title is stored text and has to be set again; the column names call tr() each
    // time they are asked for.
    if (event->type() == QEvent::LanguageChange)
        m_groupBox->setTitle(tr("Store sample formats"));
}

// ---- parameters

HLStorageGroupParamsWidget::HLStorageGroupParamsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLStorageGroupParamsWidget"));
    resize(533, 421);
    setWindowTitle(QString());
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(top);
    form->setObjectName(QStringLiteral("formLayout"));
    m_label = new QLabel(top);
    m_label->setObjectName(QStringLiteral("label"));
    m_subdirPrefix = new HLLineEdit(top);
    m_subdirPrefix->setObjectName(QStringLiteral("subdirPrefix"));
    form->setWidget(0, QFormLayout::LabelRole, m_label);
    form->setWidget(0, QFormLayout::FieldRole, m_subdirPrefix);
    grid->addWidget(top, 0, 0);
    // This spacer and the one in the last row take up the spare room, which keeps the prefix line
    // and the table in the top left corner.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    m_dataTypeAcc = new HLStorageGroupDataTypeAccessConfigWidget(this);
    m_dataTypeAcc->setObjectName(QStringLiteral("dataTypeAcc"));
    m_dataTypeAcc->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grid->addWidget(m_dataTypeAcc, 1, 0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    m_label->setText(tr("Storage subdirectory prefix"));

    // Listens to the tracker and not to the line itself, since the tracker's change record also
    // carries the cursor position needed to restore the line after a refusal.
    connect(m_subdirPrefix->tracker(), &HLTextChangeTracker::textChanged, this,
            &HLStorageGroupParamsWidget::setSubdirPrefix);
    // Starts without editing: line and table stay read-only until a groups list arrives together
    // with editEnabled.
    setConfig(nullptr, false);
}

// The line and its tracker are destroyed later, by the base class, and the group may outlive this
// widget. Cutting the connections here keeps a late signal from reaching slots of a partly
// destroyed object.
HLStorageGroupParamsWidget::~HLStorageGroupParamsWidget()
{
    disconnect(m_subdirPrefix->tracker(), nullptr, this, nullptr);
    if (m_group)
        disconnect(m_group, nullptr, this, nullptr);
}

void HLStorageGroupParamsWidget::setConfig(HLConfigStorageGroups *groups, bool editEnabled)
{
    // Editing needs a list as well as permission: setConfig(nullptr, true) still gives false. The
    // list itself is not kept, only this flag.
    m_editEnabled = editEnabled && groups;
    m_subdirPrefix->setReadOnly(!m_editEnabled);
    m_dataTypeAcc->setEditEnabled(m_editEnabled);
}

void HLStorageGroupParamsWidget::setGroup(HLConfigStorageGroup *group)
{
    // Also needed when the same group is set again: without it a second connection would be added
    // and uiUpdate() would run twice for one change.
    if (m_group)
        disconnect(m_group, nullptr, this, nullptr);
    m_group = group;
    m_dataTypeAcc->setGroup(group);
    // Skipped while setSubdirPrefix() is executing an edit, so that the line the user is typing in
    // is not rewritten midway.
    if (!m_updating)
        showPrefix();
    if (group)
        connect(group, &HLStoredObject::modified, this, &HLStorageGroupParamsWidget::uiUpdate);
}

void HLStorageGroupParamsWidget::clearGroup()
{
    if (!m_group)
        return;
    disconnect(m_group, nullptr, this, nullptr);
    m_group = nullptr;
    m_dataTypeAcc->clearGroup();
    if (!m_updating)
        showPrefix();
}

void HLStorageGroupParamsWidget::showPrefix()
{
    // The guard is up while setText() runs, so a textChanged raised by it is turned away in
    // setSubdirPrefix() and does not become an edit.
    HLConfigWidgetUpdateGuard guard(m_updating);
    const QString prefix = m_group ? m_group->subdirPrefix() : QString();
    // Writing the same text again would move the cursor of a user typing.
    if (m_subdirPrefix->text() == prefix)
        return;
    m_subdirPrefix->setText(prefix);
    m_subdirPrefix->tracker()->reset();
}

// Runs on each modified signal of the group, so a prefix changed elsewhere shows up here. While
// this widget's own edit is running it does nothing, as the line already holds the typed text.
void HLStorageGroupParamsWidget::uiUpdate()
{
    if (!m_updating)
        showPrefix();
}

// Turns a typed change into an operation on the shown group. done stays false both when editing is
// off and when the tracker refuses, so both cases end in putting the group's prefix back.
void HLStorageGroupParamsWidget::setSubdirPrefix(const HLTextChangeInfo &change)
{
    if (!m_group || m_updating)
        return;
    bool done = false;
    if (m_editEnabled) {
        // The guard covers execute() alone. A modified signal raised in there would otherwise come
        // back through uiUpdate() and touch the line; showPrefix() below sets its own guard.
        HLConfigWidgetUpdateGuard guard(m_updating);
        done = HLConfigModificationTracker::instance()->execute(new HLStorageGroupOpSetSubdirPrefix(m_group, change));
    }
    if (!done) {
        // A refused prefix: the line shows the group's again, the cursor where it stood before the change.
        showPrefix();
        // The old position may lie beyond the restored text. With a prefix of 4 characters a
        // posBefore of 2 stays 2, while 6 becomes 4.
        m_subdirPrefix->setCursorPosition(qMin(change.posBefore, m_subdirPrefix->text().size()));
    }
}

void HLStorageGroupParamsWidget::focusSubdirPrefix(int position)
{
    m_subdirPrefix->setFocus(Qt::OtherFocusReason);
    // Set after the focus, so that nothing the line does on gaining focus overrides the wanted
    // position.
    m_subdirPrefix->setCursorPosition(position);
}

void HLStorageGroupParamsWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_label->setText(tr("Storage subdirectory prefix"));
}

// ---- channels

HLStorageGroupChannelsBaseModel::HLStorageGroupChannelsBaseModel(QObject *parent)
    : HLChannelsMappedConfigModel(parent)
{
    addParam(new HLChannelsMappedConfigModelParamChannelName);
    addParam(new HLChannelsMappedConfigModelParamChannelFreq);
    addParam(new HLSorageChannelsConfigModelParamDataAccessType);
    addParam(new HLSorageChannelsConfigModelParamSubdir);
}

HLStorageGroupChannelsBaseModel::~HLStorageGroupChannelsBaseModel() = default;

HLStorageGroupChannelsModel::HLStorageGroupChannelsModel(QObject *parent)
    : HLChannelsFilterModel(parent)
    , m_base(new HLStorageGroupChannelsBaseModel(this))
{
    setSourceModel(m_base);
    setFilterContext(m_base);
    // Starts with the filter that accepts every channel; there are no rows to accept until
    // setGroups() binds a storage.
    clearGroup();
}

HLStorageGroupChannelsModel::~HLStorageGroupChannelsModel()
{
    // The filter watches the channel list, which may go first.
    setFilter(nullptr);
}

void HLStorageGroupChannelsModel::setGroups(HLConfigStorageGroups *groups)
{
    m_groups = groups;
    HLConfigStorage *storage = groups ? HLConfigStorage::fromRoot(groups->root()) : nullptr;
    // The filter goes before the base model is rebound, because a group filter left from an
    // earlier setGroup() refers to the previous storage's channels. The caller has to set the
    // group again afterwards.
    clearGroup();
    if (storage)
        m_base->setMappedConfig(storage->channels());
    else
        m_base->clearMappedConfig();
}

// Narrows the list to one group. Without a storage or a group it falls back to clearGroup(), which
// widens the list to all channels and does not empty it.
void HLStorageGroupChannelsModel::setGroup(HLConfigStorageGroup *group)
{
    HLConfigStorage *storage = m_groups ? HLConfigStorage::fromRoot(m_groups->root()) : nullptr;
    if (!storage || !group) {
        clearGroup();
        return;
    }
    HLConfigStorageChannels *channels = storage->channels();
    // Both conditions have to hold. Of a stored channel in this group, an unstored one in this
    // group and a stored one in another group, only the first is listed. The group is passed by
    // its instance reference, not by pointer.
    setFilter(new HLConfigChannelsFilterAnd(new HLConfigChannelsFilterStored(channels, true),
                                            new HLConfigChannelsFilterStorageGroup(channels, group->instanceRef())));
}

void HLStorageGroupChannelsModel::clearGroup()
{
    // An empty conjunction: every channel (HLConfigChannelsFilterNone would accept none).
    setFilter(new HLConfigChannelsFilterAnd);
}

HLStorageGroupChannelsListWidget::HLStorageGroupChannelsListWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new HLStorageGroupChannelsModel(this))
{
    setObjectName(QStringLiteral("HLStorageGroupChannelsListWidget"));
    resize(567, 393);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_channelsView = new TableParamsView(this);
    m_channelsView->setObjectName(QStringLiteral("channelsView"));
    m_channelsView->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_channelsView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_channelsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_channelsView->horizontalHeader()->setStretchLastSection(true);
    m_channelsView->verticalHeader()->setVisible(false);
    layout->addWidget(m_channelsView);

    // The base model supplies the columns and takes the edits, while the filter model between it
    // and the view decides which rows appear.
    m_channelsView->setParamsModel(m_model->baseModel(), m_model);
    m_channelsView->addCopyAction();
    HLUiStateWidgetSettings settings(QStringLiteral("HLStorageGroupChannelsListWidget"));
    HLUiStateHelpers::restoreTableView(m_channelsView, settings, HLUiStateKeys::channelsView());
}

HLStorageGroupChannelsListWidget::~HLStorageGroupChannelsListWidget()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLStorageGroupChannelsListWidget"));
    HLUiStateHelpers::saveTableView(m_channelsView, settings, HLUiStateKeys::channelsView());
}

void HLStorageGroupChannelsListWidget::setConfig(HLConfigStorageGroups *groups, bool editEnabled)
{
    // This also resets the filter to all channels, so setGroup() has to follow for one group's
    // channels to be shown.
    m_model->setGroups(groups);
    m_model->baseModel()->readOnly = !editEnabled;
    m_channelsView->setReadOnly(!editEnabled);
}

void HLStorageGroupChannelsListWidget::setGroup(HLConfigStorageGroup *group)
{
    m_model->setGroup(group);
}

void HLStorageGroupChannelsListWidget::clearGroup()
{
    m_model->clearGroup();
}

// ---- editor

HLStorageGroupConfigWidget::HLStorageGroupConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLStorageGroupConfigWidget"));
    resize(400, 300);
    setWindowTitle(QString());
    m_box = new QGroupBox(this);
    QVBoxLayout *boxLayout = hlGroupFrame<QVBoxLayout>(this, m_box, "verticalLayout", "verticalLayout_2", "box");
    m_pages = new QTabWidget(m_box);
    m_pages->setObjectName(QStringLiteral("pages"));
    // Both pages are created without a parent; addTab() puts them into the tab widget, which owns
    // them from then on. The tab texts stay empty until retranslateUi() fills them.
    m_pageParams = new HLStorageGroupParamsWidget;
    m_pageParams->setObjectName(QStringLiteral("pageParams"));
    m_pages->addTab(m_pageParams, QString());
    m_pageChannels = new HLStorageGroupChannelsListWidget;
    m_pageChannels->setObjectName(QStringLiteral("pageChannels"));
    m_pages->addTab(m_pageChannels, QString());
    boxLayout->addWidget(m_pages);
    m_pages->setCurrentIndex(0);
    // Needs the box and both pages in place, since it looks the tabs up by page and then sets the
    // box title through uiUpdate().
    retranslateUi();

    HLUiStateWidgetSettings settings(QStringLiteral("HLStorageGroupConfigWidget"));
    // The saved tab can be selected only once the tabs exist; 0, the parameters tab, is the
    // fallback.
    HLUiStateHelpers::restoreTabIndex(m_pages, settings, HLUiStateKeys::pageNum(), 0);
}

HLStorageGroupConfigWidget::~HLStorageGroupConfigWidget()
{
    if (m_group)
        disconnect(m_group, nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(QStringLiteral("HLStorageGroupConfigWidget"));
    HLUiStateHelpers::saveTabIndex(m_pages, settings, HLUiStateKeys::pageNum());
}

// Tabs are found by their page and not by a fixed index, so reordering them does not mix up the
// titles. The box title is translated text too, hence the uiUpdate().
void HLStorageGroupConfigWidget::retranslateUi()
{
    m_pages->setTabText(m_pages->indexOf(m_pageParams), tr("Parameters"));
    m_pages->setTabText(m_pages->indexOf(m_pageChannels), tr("Channels"));
    uiUpdate();
}

void HLStorageGroupConfigWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// m_group is left alone here, but the channels page loses its group filter, so call setGroup()
// afterwards even if the group stays the same.
void HLStorageGroupConfigWidget::setConfig(HLConfigStorageGroups *groups, bool editEnabled)
{
    m_pageParams->setConfig(groups, editEnabled);
    m_pageChannels->setConfig(groups, editEnabled);
}

// The old group is disconnected before the pointer is replaced, as it could not be reached
// afterwards. The new connection serves the title only: a rename has to show in the box, while the
// pages follow the group by themselves.
void HLStorageGroupConfigWidget::setGroup(HLConfigStorageGroup *group)
{
    if (m_group)
        disconnect(m_group, nullptr, this, nullptr);
    m_group = group;
    m_pageParams->setGroup(group);
    m_pageChannels->setGroup(group);
    uiUpdate();
    if (group)
        connect(group, &HLConfigInstanceIDNamedObject::displayTextChanged, this, &HLStorageGroupConfigWidget::uiUpdate);
}

// Runs through even if m_group is already null, as after the group's deletion, so that the title
// and the channel filter are reset in that case too.
void HLStorageGroupConfigWidget::clearGroup()
{
    if (m_group)
        disconnect(m_group, nullptr, this, nullptr);
    m_group = nullptr;
    m_pageParams->clearGroup();
    m_pageChannels->clearGroup();
    uiUpdate();
}

void HLStorageGroupConfigWidget::showParams()
{
    m_pages->setCurrentWidget(m_pageParams);
}

void HLStorageGroupConfigWidget::uiUpdate()
{
    if (m_updating)
        return;
    HLConfigWidgetUpdateGuard guard(m_updating);
    // A group displayed as Fast gives "Storage group 'Fast'"; without a group the title has no
    // name part.
    m_box->setTitle(m_group ? tr("Storage group '%1'").arg(m_group->displayName()) : tr("Storage group"));
}
