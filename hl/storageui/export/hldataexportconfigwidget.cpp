/*
 * Puts together the editor for data export settings: interval, frequency, column headers, format
 * and channels. setConfig() hands the settings to each child editor, which works on its own part,
 * while the two header controls are handled here. Their changes go through slots that ask
 * modifyAllowed() before writing, and updateFromConfig() carries values the other way. The
 * frequency editor's view state is restored in setConfig() and saved in the destructor, linked by
 * m_uiStateRestored.
 */
#include "hl/storageui/export/hldataexportconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storageui/export/hldataexportchannelsconfigwidget.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storageui/export/hldataexportformatconfigwidget.h"
#include "hl/storageui/export/hldataexportintervalconfigwidget.h"
#include "hl/widgets/channels/hlchannelsfreqconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLDataExportConfigWidget");
}

QString keyFreq()
{
    return QStringLiteral("Freq");
}

// The stretch sets how the main layout shares out spare height: the upper part gets 1 and the
// channels 3, so of 400 spare pixels about 100 go to the upper part and 300 to the table.
// Elsewhere it stays 0.
void setPolicy(QWidget *widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, int verticalStretch = 0)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setVerticalStretch(verticalStretch);
    widget->setSizePolicy(policy);
}
} // namespace

HLDataExportConfigWidget::HLDataExportConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLDataExportConfigWidget"));
    resize(580, 596);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget"));
    setPolicy(top, QSizePolicy::Preferred, QSizePolicy::Preferred, 1);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // Only the bottom margin keeps the style's default, which leaves a gap above the channels.
    topLayout->setContentsMargins(0, 0, 0, topLayout->contentsMargins().bottom());

    auto *left = new QWidget(top);
    left->setObjectName(QStringLiteral("widget_2"));
    setPolicy(left, QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_interval = new HLDataExportIntervalConfigWidget(left);
    m_interval->setObjectName(QStringLiteral("interval"));
    setPolicy(m_interval, QSizePolicy::Preferred, QSizePolicy::Fixed);
    leftLayout->addWidget(m_interval);
    m_freqGroup = new QGroupBox(left);
    m_freqGroup->setObjectName(QStringLiteral("groupBox"));
    setPolicy(m_freqGroup, QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *freqLayout = new QVBoxLayout(m_freqGroup);
    freqLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    m_freq = new HLChannelsFreqConfigWidget(m_freqGroup);
    m_freq->setObjectName(QStringLiteral("freq"));
    freqLayout->addWidget(m_freq);
    leftLayout->addWidget(m_freqGroup);
    // The header controls have a container of their own so that updateFromConfig() can hide both
    // rows with their labels in one call.
    m_headersWidget = new QWidget(left);
    m_headersWidget->setObjectName(QStringLiteral("headersWidget"));
    setPolicy(m_headersWidget, QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *form = new QFormLayout(m_headersWidget);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_columnHeadersLabel = new QLabel(m_headersWidget);
    m_columnHeadersLabel->setObjectName(QStringLiteral("label"));
    m_columnHeaders = new QCheckBox(m_headersWidget);
    m_columnHeaders->setObjectName(QStringLiteral("columnHeaders"));
    form->setWidget(0, QFormLayout::LabelRole, m_columnHeadersLabel);
    form->setWidget(0, QFormLayout::FieldRole, m_columnHeaders);
    m_timeColumnHeaderLabel = new QLabel(m_headersWidget);
    m_timeColumnHeaderLabel->setObjectName(QStringLiteral("label_2"));
    m_timeColumnHeader = new QLineEdit(m_headersWidget);
    m_timeColumnHeader->setObjectName(QStringLiteral("timeColumnHeaderText"));
    form->setWidget(1, QFormLayout::LabelRole, m_timeColumnHeaderLabel);
    form->setWidget(1, QFormLayout::FieldRole, m_timeColumnHeader);
    leftLayout->addWidget(m_headersWidget);
    // Takes up the spare height, so that the fixed-height editors above stay together at the top
    // of the column.
    leftLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    topLayout->addWidget(left);

    auto *right = new QWidget(top);
    right->setObjectName(QStringLiteral("widget_4"));
    setPolicy(right, QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_format = new HLDataExportFormatConfigWidget(right);
    m_format->setObjectName(QStringLiteral("format"));
    setPolicy(m_format, QSizePolicy::Preferred, QSizePolicy::Fixed);
    rightLayout->addWidget(m_format);
    rightLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    topLayout->addWidget(right);
    layout->addWidget(top);

    m_channels = new HLDataExportChannelsConfigWidget(this);
    m_channels->setObjectName(QStringLiteral("channels"));
    setPolicy(m_channels, QSizePolicy::Preferred, QSizePolicy::Expanding, 3);
    layout->addWidget(m_channels);
    // Has to come after all the labels and the group box exist, since it writes to them without
    // checks.
    retranslateUi();
}

HLDataExportConfigWidget::~HLDataExportConfigWidget()
{
    // Without an earlier setConfig() the stored state was never loaded into the frequency editor,
    // and saving now would replace it with the editor's initial state.
    if (m_uiStateRestored) {
        HLUiStateWidgetSettings settings(uiStateGroup());
        m_freq->saveUiState(settings, keyFreq());
    }
}

void HLDataExportConfigWidget::retranslateUi()
{
    m_freqGroup->setTitle(tr("Export Frequency"));
    m_columnHeadersLabel->setText(tr("Column headers"));
    m_timeColumnHeaderLabel->setText(tr("Time column header"));
}

void HLDataExportConfigWidget::setConfig(HLConfigDataExport *settings, bool editEnabled)
{
    // The base has to know the settings first: exportConfig() reads them back through config(),
    // and the update at the end depends on that.
    HLBaseConfigWidget::setConfig(settings, editEnabled, false);
    m_format->setConfig(settings, editEnabled);
    m_interval->setConfig(settings);
    // The interval has no edit flag of its own.
    m_interval->setEnabled(editEnabled);
    m_channels->setConfig(settings, editEnabled);
    m_freq->setEditEnabled(editEnabled);
    m_freq->setFreqConfig(settings ? settings->frequency() : nullptr, true);
    m_columnHeaders->setEnabled(editEnabled);
    m_timeColumnHeader->setReadOnly(!editEnabled);
    if (editEnabled) {
        // setConfig() may run many times on one widget. Qt::UniqueConnection keeps the slots from
        // piling up, and it works here because they are member functions; Qt cannot recognise
        // repeated lambdas.
        connect(m_columnHeaders, &QCheckBox::stateChanged, this, &HLDataExportConfigWidget::setColumnHeadersEnabled,
                Qt::UniqueConnection);
        connect(m_timeColumnHeader, &QLineEdit::textChanged, this, &HLDataExportConfigWidget::setColumnTimeHeaderText,
                Qt::UniqueConnection);
        // Another format may or may not support column headers, so a format change has to run the
        // update that shows or hides them.
        if (settings)
            connect(settings, &HLConfigDataExport::exportFormatChanged, this, &HLDataExportConfigWidget::uiUpdate,
                    Qt::UniqueConnection);
    }
    uiUpdate();
    HLUiStateWidgetSettings uiState(uiStateGroup());
    // Comes after setFreqConfig(), so the stored state is applied to an editor that already has
    // its frequency settings. The flag set next allows the destructor to save.
    m_freq->restoreUiState(uiState, keyFreq(), &Acq::Units::Frequency::Hz());
    m_uiStateRestored = true;
}

void HLDataExportConfigWidget::setStoredData(const HLDataExportStoredData &data)
{
    m_interval->setStoredData(data);
}

HLConfigDataExport *HLDataExportConfigWidget::exportConfig() const
{
    // The cast is unchecked and holds because setConfig() accepts nothing but HLConfigDataExport.
    // A null config stays null.
    return static_cast<HLConfigDataExport *>(config());
}

void HLDataExportConfigWidget::updateFromConfig()
{
    const HLConfigDataExport *settings = exportConfig();
    if (!settings)
        return;
    m_columnHeaders->setChecked(settings->isColumnsHeaderEnabled());
    // The text is set only when it differs. While the user types, the settings already hold the
    // same text, and setting it again would move the cursor to the end of the field.
    if (m_timeColumnHeader->text() != settings->columnTimeHeaderText())
        m_timeColumnHeader->setText(settings->columnTimeHeaderText());
    // Settings without a format hide the header controls too, just like a format that does not
    // support headers.
    m_headersWidget->setVisible(settings->format() && settings->format()->supportsColumnsHeader());
}

void HLDataExportConfigWidget::setColumnHeadersEnabled()
{
    if (modifyAllowed())
        exportConfig()->setColumnHeadersEnabled(m_columnHeaders->isChecked());
}

void HLDataExportConfigWidget::setColumnTimeHeaderText()
{
    // textChanged also fires when updateFromConfig() sets the text, not just on typing, so
    // modifyAllowed() is asked each time before the settings are touched.
    if (modifyAllowed())
        exportConfig()->setColumnTimeHeaderText(m_timeColumnHeader->text());
}
