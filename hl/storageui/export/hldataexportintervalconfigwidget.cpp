/*
 * Shows and edits which part of a recording is exported. setConfig() binds the settings and
 * updateUi() copies their interval into the controls; in the other direction, a control's change
 * signal runs a slot that writes its one property back. m_updating keeps the two directions apart:
 * while it is set, the slots ignore signals caused by the code itself. setStoredData() works
 * without bound settings, as it only takes over the total time and limits the two time boxes by
 * it.
 */
#include "hl/storageui/export/hldataexportintervalconfigwidget.h"

#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storage/export/hldataexportstoreddata.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/hlgroupframe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QSpacerItem *spacer()
{
    return new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Both time boxes count in seconds with three decimals, that is down to a millisecond. The wide
// range is only a start value that lasts until setStoredData() sets the real maximum.
HLDoubleSpinBox *secondsBox(QWidget *parent, const char *name)
{
    auto *box = new HLDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(3);
    box->setRange(0.0, HLDataExportIntervalConfigWidget::defaultMaxSecs);
    return box;
}
} // namespace

HLDataExportIntervalConfigWidget::HLDataExportIntervalConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    setObjectName(QStringLiteral("HLDataExportIntervalConfigWidget"));
    resize(430, 154);
    auto *group = new QGroupBox(tr("Export Interval"), this);
    auto *groupLayout = hlGroupFrame<QVBoxLayout>(this, group, "verticalLayout", "verticalLayout_2");
    auto *formWidget = new QWidget(group);
    formWidget->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(formWidget);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    auto *typeLabel = new QLabel(tr("Interval type"), formWidget);
    typeLabel->setObjectName(QStringLiteral("label_3"));
    m_intervalType = new HLComboBox(formWidget);
    m_intervalType->setObjectName(QStringLiteral("intervalType"));
    form->addRow(typeLabel, m_intervalType);
    groupLayout->addWidget(formWidget);

    m_intervalGroup = new QGroupBox(tr("Interval"), group);
    m_intervalGroup->setObjectName(QStringLiteral("intervalGroup"));
    auto *row = new QHBoxLayout(m_intervalGroup);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(spacer());
    auto *fromLabel = new QLabel(tr("From"), m_intervalGroup);
    fromLabel->setObjectName(QStringLiteral("label"));
    row->addWidget(fromLabel);
    m_from = secondsBox(m_intervalGroup, "from");
    row->addWidget(m_from);
    row->addItem(spacer());
    auto *toLabel = new QLabel(tr("To"), m_intervalGroup);
    toLabel->setObjectName(QStringLiteral("label_2"));
    row->addWidget(toLabel);
    m_to = secondsBox(m_intervalGroup, "to");
    row->addWidget(m_to);
    row->addItem(spacer());
    groupLayout->addWidget(m_intervalGroup);

    // The item data is the value for setAll(), so true means the whole recording. The items are
    // added before the signals are connected, so filling the box does not run setIntervalType().
    m_intervalType->addItem(tr("All data"), true);
    m_intervalType->addItem(tr("Specified interval"), false);
    connect(m_intervalType, &HLComboBox::currentItemChanged, this, &HLDataExportIntervalConfigWidget::setIntervalType);
    connect(m_from, &HLDoubleSpinBox::currentNumberChanged, this, &HLDataExportIntervalConfigWidget::setFrom);
    connect(m_to, &HLDoubleSpinBox::currentNumberChanged, this, &HLDataExportIntervalConfigWidget::setTo);
}

HLDataExportIntervalConfigWidget::~HLDataExportIntervalConfigWidget() = default;

// With null settings the controls keep what they last showed, and the slots write nothing.
void HLDataExportIntervalConfigWidget::setConfig(HLConfigDataExport *settings)
{
    m_settings = settings;
    updateUi();
}

void HLDataExportIntervalConfigWidget::setStoredData(const HLDataExportStoredData &data)
{
    m_total = data.totalTime();
    // Dividing as double keeps the part of a second: a recording of 2.5 s gives a maximum of 2.5.
    const double maxSecs = double(m_total.fractCnt()) / double(HLRelTime::fractInSec);
    // A lower maximum can change a box's value; the guard keeps setFrom() and setTo() from
    // treating that as user input.
    HLConfigWidgetUpdateGuard guard(m_updating);
    m_from->setMaximum(maxSecs);
    m_to->setMaximum(maxSecs);
}

void HLDataExportIntervalConfigWidget::setIntervalType()
{
    if (m_updating || !m_settings)
        return;
    m_settings->interval()->setAll(m_intervalType->currentData().toBool());
    // Reads the settings back so that the from and to group is enabled or disabled to match the
    // new type.
    updateUi();
}

void HLDataExportIntervalConfigWidget::setFrom()
{
    if (!m_updating && m_settings)
        m_settings->interval()->setFromTime(HLRelTime::fromSecs(m_from->value()));
}

void HLDataExportIntervalConfigWidget::setTo()
{
    if (!m_updating && m_settings)
        m_settings->interval()->setToTime(HLRelTime::fromSecs(m_to->value()));
}

void HLDataExportIntervalConfigWidget::updateUi()
{
    if (!m_settings || m_updating)
        return;
    // Without the guard, filling the controls would run the slots, and a stored time finer than a
    // millisecond could be overwritten by the box's three-decimal value.
    HLConfigWidgetUpdateGuard guard(m_updating);
    const HLConfigDataExportInterval *interval = m_settings->interval();
    setComboCurrentByBoolData(m_intervalType, interval->isAll());
    m_from->setValue(interval->fromTime().toSecs());
    m_to->setValue(interval->toTime().toSecs());
    // The times stay visible but locked while everything is exported.
    m_intervalGroup->setEnabled(!interval->isAll());
}
