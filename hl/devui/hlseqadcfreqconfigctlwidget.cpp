/*
 * Builds the acquisition frequency block, two fields and a check-box row, in code and ties it to a
 * device. The constructor creates and lays out the widgets and sets their texts; setDevice then
 * decides whether the check-box row stays and makes the control that does the editing. Until then
 * the fields exist but drive nothing. The row's pointers become null when it is removed, so later
 * code has to test them.
 */
#include "hl/devui/hlseqadcfreqconfigctlwidget.h"

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/adc/acqdevadcinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The ADC's own answer; a device without an ADC description has no separate channel frequency.
bool chFreqConfigurable(const HLConfigDevice *device)
{
    const Acq::DeviceConfig *config = device ? device->devConfig().data() : nullptr;
    // The base ADC type is enough for this question, so there is no cast to the sequential one. A
    // null at any step counts as not configurable.
    const Acq::DevAdcConfig *adc = config ? config->adcConfig() : nullptr;
    return adc && adc->adcInfo() && adc->adcInfo()->adcChFreqConfigurable();
}

} // namespace

HLSeqAdcFreqConfigCtlWidget::HLSeqAdcFreqConfigCtlWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLSeqAdcFreqConfigCtlWidget"));
    resize(400, 140);

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(m_groupBox);
    groupLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *form = new QFormLayout();
    form->setObjectName(QStringLiteral("formLayout"));

    m_adcFreqLabel = new QLabel(m_groupBox);
    m_adcFreqLabel->setObjectName(QStringLiteral("label"));
    form->setWidget(0, QFormLayout::LabelRole, m_adcFreqLabel);
    m_adcFreq = new HLFreqConfigWidget(m_groupBox);
    m_adcFreq->setObjectName(QStringLiteral("dsAdcFreq"));
    m_adcFreq->setMinimum(0.01);
    form->setWidget(0, QFormLayout::FieldRole, m_adcFreq);
    m_adcChFreq = new HLFreqConfigWidget(m_groupBox);
    m_adcChFreq->setObjectName(QStringLiteral("dsAdcChFreq"));
    // A provisional limit: the control replaces it with the ADC's own maximum when the device has
    // a sequential ADC.
    m_adcChFreq->setMaximum(2000000);
    form->setWidget(1, QFormLayout::FieldRole, m_adcChFreq);
    m_adcChFreqLabel = new QLabel(m_groupBox);
    m_adcChFreqLabel->setObjectName(QStringLiteral("label_1"));
    form->setWidget(1, QFormLayout::LabelRole, m_adcChFreqLabel);
    groupLayout->addLayout(form);

    // The label and the box share a widget of their own so that setDevice can remove both with one
    // delete.
    m_maxChFreqRow = new QWidget(m_groupBox);
    m_maxChFreqRow->setObjectName(QStringLiteral("chkAdcMaxChFreqLoutWgt"));
    auto *rowLayout = new QHBoxLayout(m_maxChFreqRow);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_maxChFreqLabel = new QLabel(m_maxChFreqRow);
    m_maxChFreqLabel->setObjectName(QStringLiteral("lblAdcMaxChFreqBox"));
    rowLayout->addWidget(m_maxChFreqLabel);
    m_maxChFreq = new QCheckBox(m_maxChFreqRow);
    m_maxChFreq->setObjectName(QStringLiteral("chkAdcMaxChFreq"));
    rowLayout->addWidget(m_maxChFreq);
    // Takes up the spare width, keeping the label and the box together at the leading edge.
    rowLayout->addItem(new QSpacerItem(183, 20, QSizePolicy::Expanding, QSizePolicy::Fixed));
    groupLayout->addWidget(m_maxChFreqRow);

    outer->addWidget(m_groupBox);
    // Comes last because it writes to the group box and labels created above.
    retranslateUi();
}

void HLSeqAdcFreqConfigCtlWidget::setDevice(HLConfigDevice *device, HLDevChannelsConfigModel *channelsModel,
                                            bool editEnabled)
{
    if (m_ctl)
        return;
    // Has to happen before the control is made: the control is then given a null check box and
    // never connects to the deleted one.
    if (m_maxChFreqRow && !chFreqConfigurable(device)) {
        // Deleting the row takes it out of its layout.
        delete m_maxChFreqRow;
        // The label and the box were children of the row and went with it, so all three pointers
        // are cleared; retranslateUi tests the label later.
        m_maxChFreqRow = nullptr;
        m_maxChFreqLabel = nullptr;
        m_maxChFreq = nullptr;
    }
    // The control makes the ADC field its parent and is destroyed with it, so nothing here deletes
    // it.
    m_ctl = new HLSeqAdcFreqConfigCtl(device, channelsModel, m_adcFreq, m_adcChFreq, m_maxChFreq, editEnabled);
}

void HLSeqAdcFreqConfigCtlWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt sends this event when a translator is installed or removed, so the texts change while the
    // page is open.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void HLSeqAdcFreqConfigCtlWidget::retranslateUi()
{
    m_groupBox->setTitle(tr("Data acquisition frequency"));
    m_adcFreqLabel->setText(tr("ADC frequency"));
    m_adcChFreqLabel->setText(tr("Channel frequency"));
    if (m_maxChFreqLabel)
        m_maxChFreqLabel->setText(tr("Use max channel frequency"));
}
