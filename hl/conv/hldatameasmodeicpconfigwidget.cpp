/*
 * Edits two settings of an ICP measurement mode: the maximum amplitude and the TEDS support. Each
 * setting has a property with getter, setter and edit text, an edit class built on it, and a slot
 * that fills the edit with the config's old value and the widget's new one. The slots pass it to
 * the base's execOp(); updateFromConfig() copies the config back into the widgets.
 */
#include "hl/conv/hldatameasmodeicpconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/edits/hldoublespinbox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

namespace {
using ICP = HLDataMeasModeICPConfig;

const HLEditProperty<ICP, double> &maxAmplitude()
{
    static const HLEditProperty<ICP, double> p =
        HLEditProperty<ICP, double>(QStringLiteral("maxAmpValue"), &ICP::maxAmplitude, &ICP::setMaxAmplitude)
            .withText([](const QString &name, double from, double to) {
                // %4 is the volt unit's symbol. Plain arg(double) doesn't use the language's
                // number format, so 2.5 keeps its point in any language.
                return QCoreApplication::translate("HLDataMeasModeICPConfigOpSetMaxAmp",
                                                   "Change %1 ICP mode maximum amplitude from %2 to %3 %4")
                    .arg(name)
                    .arg(from)
                    .arg(to)
                    .arg(Acq::Units::Voltage::V().symbol());
            });
    return p;
}

const HLEditProperty<ICP, bool> &tedsSupport()
{
    static const HLEditProperty<ICP, bool> p =
        HLEditProperty<ICP, bool>(QStringLiteral("tedsSupported"), &ICP::tedsSupported, &ICP::setTedsSupported)
            .withText([](const QString &name, bool, bool on) {
                // The old value isn't needed, since a switch changes to its opposite. Here %1 is
                // the enable text and %2 the name, the reverse of the usual order.
                return QCoreApplication::translate("HLDataMeasModeICPConfigOpSetTedsSupport",
                                                   "%1 ICP mode TEDS support for %2")
                    .arg(HLConfigModificationOpsTextHelpers::enableText(on), name);
            });
    return p;
}
} // namespace

HLDataMeasModeICPConfigOpSetMaxAmp::HLDataMeasModeICPConfigOpSetMaxAmp(double oldValue, double newValue)
    : HLPropertyEmbeddedEdit(QStringLiteral("icp_max_amp"), maxAmplitude(), oldValue, newValue)
{}

HLDataMeasModeICPConfigOpSetTedsSupport::HLDataMeasModeICPConfigOpSetTedsSupport(bool oldValue, bool newValue)
    : HLPropertyEmbeddedEdit(QStringLiteral("icp_teds_support"), tedsSupport(), oldValue, newValue)
{}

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
    // Without editing the widgets aren't connected at all. The slots are public, though, and so
    // check modifyAllowed() themselves.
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
    // setChecked() emits stateChanged also when code changes the state, so setTedsSupport() can
    // run from here; modifyAllowed() then decides whether an edit follows.
    m_teds->setChecked(m_icp->tedsSupported());
}

void HLDataMeasModeICPConfigWidget::retranslateUi()
{
    m_maxAmpLabel->setText(tr("Maximum amplitude value"));
    m_tedsLabel->setText(tr("Support TEDS"));
}

void HLDataMeasModeICPConfigWidget::setMaxAmplitude()
{
    // The config still holds the previous amplitude at this point, which becomes the edit's old
    // value.
    if (modifyAllowed() && m_icp)
        execOp(HLDataMeasModeICPConfigOpSetMaxAmp(m_icp->maxAmplitude(), m_maxAmp->value()));
}

void HLDataMeasModeICPConfigWidget::setTedsSupport()
{
    // The slot takes no argument and reads the new state from the check box.
    if (modifyAllowed() && m_icp)
        execOp(HLDataMeasModeICPConfigOpSetTedsSupport(m_icp->tedsSupported(), m_teds->isChecked()));
}
