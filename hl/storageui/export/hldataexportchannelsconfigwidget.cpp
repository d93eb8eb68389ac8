/*
 * Shows the channels of an export in a table below the widget that chooses them. The constructor
 * binds one model to the table for good; setConfig() only changes which settings the chooser and
 * the model look at, and whether they may be edited. An edit in the custom name column goes
 * through the model's parameter straight into the mapped channel. The column layout is restored at
 * construction and saved at destruction.
 */
#include "hl/storageui/export/hldataexportchannelsconfigwidget.h"

#include "hl/edit/hluistatesettings.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/hlgroupframe.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLDataExportChannelsConfigWidget");
}

QString keyView()
{
    return QStringLiteral("ChannelsView");
}
} // namespace

QString HLChannelsMappedConfigModelParamCustomName::name() const
{
    return tr("Custom name");
}

QVariant HLChannelsMappedConfigModelParamCustomName::value(HLConfigChannelMapped *item, int role) const
{
    // The editor opens with the same text that the cell shows. Other roles get an invalid
    // QVariant, which leaves the view to its defaults.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return item->displayName();
    return QVariant();
}

bool HLChannelsMappedConfigModelParamCustomName::setValue(HLConfigChannelMapped *item, const QVariant &val, int role)
{
    // Edits arrive under EditRole; a write under another role is refused and leaves the channel as
    // it was.
    if (role != Qt::EditRole)
        return false;
    item->setCustomName(val.toString());
    return true;
}

HLDataExportChannelsModel::HLDataExportChannelsModel(QObject *parent)
    : HLChannelsMappedConfigModel(parent)
{
    addParam(new HLChannelsMappedConfigModelParamChannelName);
    addParam(new HLChannelsMappedConfigModelParamCustomName);
    addParam(new HLChannelsMappedConfigModelParamChannelDataType);
    addParam(new HLChannelsMappedConfigModelParamChannelFreq);
    addParam(new HLChannelsMappedConfigModelParamChannelMinValue);
    addParam(new HLChannelsMappedConfigModelParamChannelMaxValue);
    addParam(new HLChannelsMappedConfigModelParamChannelValueUnit);
}

HLDataExportChannelsModel::~HLDataExportChannelsModel() = default;

HLDataExportChannelsConfigWidget::HLDataExportChannelsConfigWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new HLDataExportChannelsModel(this))
{
    setObjectName(QStringLiteral("HLDataExportChannelsConfigWidget"));
    resize(400, 289);
    m_group = new QGroupBox(tr("Channels Config"), this);
    auto *groupLayout = hlGroupFrame<QVBoxLayout>(this, m_group, "verticalLayout_2", "verticalLayout");
    m_inputRef = new HLInputChannelRefConfigWidget(m_group);
    m_inputRef->setObjectName(QStringLiteral("inputRefCfg"));
    groupLayout->addWidget(m_inputRef);
    m_view = new TableParamsView(m_group);
    m_view->setObjectName(QStringLiteral("channelsView"));
    groupLayout->addWidget(m_view);

    // The same object is passed twice because it serves both as the parameter interface and as the
    // Qt item model. It has to be set before the view state is restored, since the columns come
    // from it.
    m_view->setParamsModel(m_model, m_model);
    m_view->addCopyAction();
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreTableView(m_view, settings, keyView());
}

HLDataExportChannelsConfigWidget::~HLDataExportChannelsConfigWidget()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, keyView());
}

void HLDataExportChannelsConfigWidget::setConfig(HLConfigDataExport *settings, bool editEnabled)
{
    m_model->setReadOnly(!editEnabled);
    if (settings) {
        m_inputRef->setInputConfig(settings->input(), nullptr, editEnabled);
        m_model->setMappedConfig(settings->channels());
    } else {
        // Both halves are emptied together, so that nothing of the previously bound settings stays
        // on show.
        m_inputRef->clearInputConfig();
        m_model->clearMappedConfig();
    }
    m_view->setReadOnly(!editEnabled);
}
