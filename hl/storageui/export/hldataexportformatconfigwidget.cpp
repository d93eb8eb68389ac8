/*
 * Lets the user pick an export format and shows that format's own editor beneath the choice. The
 * combo box items carry plugin pointers, and setFormat passes the current one to the settings,
 * which then supply the format configuration that rebuildParamsWidget builds an editor for.
 * Updates from the settings take the opposite way: updateFromConfig selects the item, then calls
 * the same rebuild. The rebuild compares configuration and edit flag with those of the present
 * editor, so repeated updates leave it alone.
 */
#include "hl/storageui/export/hldataexportformatconfigwidget.h"

#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storageui/export/hldataexportformatparamswidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/hlgroupframe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

HLDataExportFormatConfigWidget::HLDataExportFormatConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLDataExportFormatConfigWidget"));
    resize(640, 85);
    m_group = new QGroupBox(this);
    QVBoxLayout *groupLayout =
        hlGroupFrame<QVBoxLayout>(this, m_group, "verticalLayout", "verticalLayout_2", "groupBox_3");
    auto *formWidget = new QWidget(m_group);
    formWidget->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(formWidget);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(formWidget);
    m_label->setObjectName(QStringLiteral("label_4"));
    form->setWidget(0, QFormLayout::LabelRole, m_label);
    m_format = new HLComboBox(formWidget);
    m_format->setObjectName(QStringLiteral("format"));
    form->setWidget(0, QFormLayout::FieldRole, m_format);
    groupLayout->addWidget(formWidget);
    m_paramsLayout = new QVBoxLayout;
    m_paramsLayout->setObjectName(QStringLiteral("formatParamsLout"));
    groupLayout->addLayout(m_paramsLayout);
    groupLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();

    // Filled before the signal is connected, so adding the first item cannot run setFormat while
    // no settings are bound.
    for (const HLDataExportFormatPlugin *plugin : HLDataExportFormatPlugin::plugins())
        m_format->addItem(plugin->displayName(), QVariant::fromValue(plugin));
    connect(m_format, &HLComboBox::currentItemChanged, this, &HLDataExportFormatConfigWidget::setFormat);
}

HLDataExportFormatConfigWidget::~HLDataExportFormatConfigWidget() = default;

void HLDataExportFormatConfigWidget::retranslateUi()
{
    m_group->setTitle(tr("File format"));
    m_label->setText(tr("Format"));
    // Names are asked again from the plugin held by each item, so the order and the selection do
    // not change. On the call from the constructor the list is still empty.
    for (int i = 0; i < m_format->count(); ++i) {
        if (const auto *plugin = m_format->itemData(i).value<const HLDataExportFormatPlugin *>())
            m_format->setItemText(i, plugin->displayName());
    }
}

void HLDataExportFormatConfigWidget::setConfig(HLConfigDataExport *settings, bool editEnabled)
{
    m_format->setEnabled(editEnabled);
    HLBaseConfigWidget::setConfig(settings, editEnabled, true);
}

HLConfigDataExport *HLDataExportFormatConfigWidget::exportConfig() const
{
    // The cast relies on settings being bound through this class's setConfig, which takes only
    // HLConfigDataExport.
    return static_cast<HLConfigDataExport *>(config());
}

void HLDataExportFormatConfigWidget::editEnabledChanged(bool enabled)
{
    m_format->setEnabled(enabled);
}

// A refusal may also come while uiUpdate itself moves the combo box. The isUpdating test keeps
// that case from starting another update inside the first.
void HLDataExportFormatConfigWidget::setFormat()
{
    if (!modifyAllowed()) {
        // A refused choice shows the settings' format again.
        if (!isUpdating())
            uiUpdate();
        return;
    }
    exportConfig()->setFormatType(m_format->currentData().value<const HLDataExportFormatPlugin *>());
    rebuildParamsWidget();
}

// m_paramsFormat is a QPointer and turns null when its configuration is deleted, so a new
// configuration at the same address is not mistaken for the old one. A changed edit flag also
// forces a rebuild, since editors take it at construction.
void HLDataExportFormatConfigWidget::rebuildParamsWidget()
{
    HLConfigDataExport *settings = exportConfig();
    if (!settings)
        return;
    HLConfigDataExportFormat *format = settings->format();
    // The editor stays while it edits the settings' very format configuration: typing in it must not rebuild it.
    if (m_params && m_paramsFormat && m_paramsFormat == format && m_paramsEditEnabled == isEditEnabled())
        return;
    // Deleting the widget also takes it out of the layout. It happens at once, so a replacement
    // must not be triggered from a signal of the old editor.
    delete m_params;
    // The result is null for a format without an editor; m_params is then null too and the next
    // call tries again.
    m_params = HLDataExportFormatParamsWidget::create(format, isEditEnabled(), this);
    m_paramsFormat = format;
    m_paramsEditEnabled = isEditEnabled();
    if (m_params)
        m_paramsLayout->addWidget(m_params);
}

void HLDataExportFormatConfigWidget::updateFromConfig()
{
    HLConfigDataExport *settings = exportConfig();
    if (!settings)
        return;
    const HLDataExportFormatPlugin *plugin = settings->format() ? settings->format()->plugin() : nullptr;
    // Without a format the plugin is null and is not found; the first entry is shown then.
    const int index = m_format->findData(QVariant::fromValue(plugin));
    m_format->setCurrentIndex(index >= 0 ? index : 0);
    rebuildParamsWidget();
}
