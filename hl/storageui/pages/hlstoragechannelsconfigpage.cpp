/*
 * Shows the storage channels in a table whose rows and edits come from the channels model.
 * setConfig binds the model to the storage and sets both model and view to the same edit mode, and
 * selectChannel lets undo and redo point at a row. The table's view state is restored at the end
 * of construction and saved on destruction.
 */
#include "hl/storageui/pages/hlstoragechannelsconfigpage.h"

#include "hl/config/hlconfig.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storageui/pages/hlstoragechannelsconfigmodel.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLStorageChannelsConfigPage");
}
} // namespace

HLStorageChannelsConfigPage::HLStorageChannelsConfigPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new HLStorageChannelsConfigModel(this))
{
    setObjectName(QStringLiteral("HLStorageChannelsConfigPage"));
    resize(400, 300);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_view = new TableParamsView(this);
    m_view->setObjectName(QStringLiteral("channelsView"));
    m_view->setTableLook();
    m_view->verticalHeader()->setStretchLastSection(false);
    layout->addWidget(m_view);

    // The model comes before the restore below: the view has no columns until it is set, so there
    // would be nothing to apply saved column settings to.
    m_view->setParamsModel(m_model);
    m_view->addCopyAction();
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
}

HLStorageChannelsConfigPage::~HLStorageChannelsConfigPage()
{
    // The view is a child widget, deleted only by the QWidget destructor after this body, so its
    // state can still be read here.
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
}

void HLStorageChannelsConfigPage::setConfig(HLConfig *config, bool editEnabled)
{
    m_model->setStorage(config ? HLConfigStorage::fromRoot(config) : nullptr);
    // Without editing no path reaches the configuration: not the check boxes, nor a programmatic setData.
    m_model->readOnly = !editEnabled;
    m_view->setReadOnly(!editEnabled);
}

void HLStorageChannelsConfigPage::selectChannel(const QString &channelKey)
{
    const int row = m_model->findChannelRow(HLConfigChannelMappedKey(channelKey, 0));
    // A negative row means the channel is not in the table; the current selection then stays.
    if (row >= 0)
        m_view->selectRow(row);
}
