#include "hl/conv/hldatameasmodeicpconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/edits/hldoublespinbox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

HLDataMeasModeICPConfig &HLDataMeasModeICPConfigOp::icp(HLConfigDataSpecMeasMode &config)
{
    return static_cast<HLDataMeasModeICPConfig &>(config);
}

HLDataMeasModeICPConfigOpSetMaxAmp::HLDataMeasModeICPConfigOpSetMaxAmp(double oldValue, double newValue)
    : m_old(oldValue)
    , m_new(newValue)
{}

QString HLDataMeasModeICPConfigOpSetMaxAmp::description(const QString &parentName) const
{
    return QCoreApplication::translate("HLDataMeasModeICPConfigOpSetMaxAmp",
                                       "Change %1 ICP mode maximum amplitude from %2 to %3 %4")
        .arg(parentName)
        .arg(m_old)
        .arg(m_new)
        .arg(Acq::Units::Voltage::V().symbol());
}

bool HLDataMeasModeICPConfigOpSetMaxAmp::hasEffect() const
{
    return !Acq::fuzzyEqual(m_old, m_new);
}

void HLDataMeasModeICPConfigOpSetMaxAmp::exec(HLConfigDataSpecMeasMode &config, AcqError &)
{
    icp(config).setMaxAmplitude(m_new);
}

void HLDataMeasModeICPConfigOpSetMaxAmp::undo(HLConfigDataSpecMeasMode &config, AcqError &)
{
    icp(config).setMaxAmplitude(m_old);
}

const HLDataSpecMeasModeConfigOpBgWgtUpdater &HLDataMeasModeICPConfigOpSetMaxAmp::wgtUpdater() const
{
    class HLDataMeasModeICPBgWgtUpdaterMaxAmp final : public HLDataSpecMeasModeConfigOpBgWgtUpdater
    {
    public:
        void update(HLDataSpecMeasModeConfigWidget &widget, const HLDataSpecMeasModeConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            if (auto *box = widget.findChild<QWidget *>(QStringLiteral("maxAmpValue")))
                box->setFocus(Qt::OtherFocusReason);
        }
    };
    static const HLDataMeasModeICPBgWgtUpdaterMaxAmp updater;
    return updater;
}

HLDataMeasModeICPConfigOpSetTedsSupport::HLDataMeasModeICPConfigOpSetTedsSupport(bool oldValue, bool newValue)
    : m_old(oldValue)
    , m_new(newValue)
{}

QString HLDataMeasModeICPConfigOpSetTedsSupport::description(const QString &parentName) const
{
    return QCoreApplication::translate("HLDataMeasModeICPConfigOpSetTedsSupport", "%1 ICP mode TEDS support for %2")
        .arg(HLConfigModificationOpsTextHelpers::enableText(m_new), parentName);
}

void HLDataMeasModeICPConfigOpSetTedsSupport::exec(HLConfigDataSpecMeasMode &config, AcqError &)
{
    icp(config).setTedsSupported(m_new);
}

void HLDataMeasModeICPConfigOpSetTedsSupport::undo(HLConfigDataSpecMeasMode &config, AcqError &)
{
    icp(config).setTedsSupported(m_old);
}

const HLDataSpecMeasModeConfigOpBgWgtUpdater &HLDataMeasModeICPConfigOpSetTedsSupport::wgtUpdater() const
{
    class HLDataMeasModeICPBgWgtUpdaterTeds final : public HLDataSpecMeasModeConfigOpBgWgtUpdater
    {
    public:
        void update(HLDataSpecMeasModeConfigWidget &widget, const HLDataSpecMeasModeConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            if (auto *box = widget.findChild<QWidget *>(QStringLiteral("tedsSupported")))
                box->setFocus(Qt::OtherFocusReason);
        }
    };
    static const HLDataMeasModeICPBgWgtUpdaterTeds updater;
    return updater;
}

HLDataMeasModeICPConfigWidget::HLDataMeasModeICPConfigWidget(QWidget *parent, HLDataMeasModeICPConfig *config,
                                                             bool editEnabled)
    : HLDataSpecMeasModeConfigWidget(parent, config, editEnabled)
    , m_icp(config)
    , m_maxAmpLabel(new QLabel(this))
    , m_tedsLabel(new QLabel(this))
    , m_maxAmp(new HLDoubleSpinBox(this))
    , m_teds(new QCheckBox(this))
{
    resize(343, 59);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    form->addRow(m_maxAmpLabel, m_maxAmp);
    form->addRow(m_tedsLabel, m_teds);
    grid->addLayout(form, 0, 0);
    m_maxAmp->setObjectName(QStringLiteral("maxAmpValue"));
    m_teds->setObjectName(QStringLiteral("tedsSupported"));
    retranslateUi();
    if (editEnabled) {
        connect(m_maxAmp, &HLDoubleSpinBox::currentNumberChanged, this,
                &HLDataMeasModeICPConfigWidget::setMaxAmplitude);
        connect(m_teds, &QCheckBox::stateChanged, this, &HLDataMeasModeICPConfigWidget::setTedsSupport);
    }
    uiUpdate();
}

void HLDataMeasModeICPConfigWidget::updateFromConfig()
{
    if (!m_icp)
        return;
    m_maxAmp->setValue(m_icp->maxAmplitude());
    m_teds->setChecked(m_icp->tedsSupported());
}

void HLDataMeasModeICPConfigWidget::retranslateUi()
{
    m_maxAmpLabel->setText(tr("Maximum amplitude value"));
    m_tedsLabel->setText(tr("Support TEDS"));
}

void HLDataMeasModeICPConfigWidget::setMaxAmplitude()
{
    if (modifyAllowed() && m_icp)
        execOp(new HLDataMeasModeICPConfigOpSetMaxAmp(m_icp->maxAmplitude(), m_maxAmp->value()));
}

void HLDataMeasModeICPConfigWidget::setTedsSupport()
{
    if (modifyAllowed() && m_icp)
        execOp(new HLDataMeasModeICPConfigOpSetTedsSupport(m_icp->tedsSupported(), m_teds->isChecked()));
}
