/*
 * Builds a page with a single combo box whose entries carry range indices as item data. Setting a
 * device fills the list once and decides through m_supported whether the page has anything to
 * show. Later updates select the configured range, and a choice by the user travels the other way,
 * as an operation given to the modification tracker.
 */
#include "hl/devui/z780/z780miscconfigwidget.h"

#include "acq/z780/acqz780config.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/z780/z780configop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QFormLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

Z780MiscConfigWidget::Z780MiscConfigWidget(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    setObjectName(QStringLiteral("Z780MiscConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_range = new HLComboBox(this);
    m_range->setObjectName(Z780ConfigOp::extUSrcRange().key());
    form->addRow(tr("External devices supply source"), m_range);
    layout->addLayout(form);
    layout->addStretch(1);
}

QStringList Z780MiscConfigWidget::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::misc()};
    return ids;
}

QString Z780MiscConfigWidget::title() const
{
    return tr("Miscellaneous");
}

void Z780MiscConfigWidget::onDeviceSet()
{
    const Acq::z780Config *config = device() ? Z780ConfigOp::configOf(*device()) : nullptr;
    const Acq::z780TypeInfo *type = config ? config->typeInfo() : nullptr;
    // Stays false without a device, config or type info too; the list is then left empty and
    // unconnected, and updateFromConfig returns early.
    m_supported = type && type->extUSrcSupport();
    if (!m_supported)
        return;
    {
        // The first item added to an empty combo box becomes current, so signals are held back
        // while filling.
        const QSignalBlocker blocker(m_range);
        for (int i = 0; i < type->extUSrcRangesCnt(); ++i)
            m_range->addItem(Z780ConfigOp::extUSrcRangeName(*type, i), i);
    }
    if (editEnabled())
        connect(m_range, &HLComboBox::currentItemChanged, this, &Z780MiscConfigWidget::setExtUSrcRange);
    else
        m_range->setEnabled(false);
}

void Z780MiscConfigWidget::updateFromConfig()
{
    const Acq::z780Config *config = device() ? Z780ConfigOp::configOf(*device()) : nullptr;
    if (!m_supported || !config)
        return;
    // findData returns -1 for a range that is not listed; the first entry is then shown, and the
    // config itself is not touched.
    const int index = m_range->findData(config->extUSrcRange());
    m_range->setCurrentIndex(index < 0 ? 0 : index);
}

void Z780MiscConfigWidget::setExtUSrcRange()
{
    if (isUpdating() || !device())
        return;
    bool ok = false;
    // Without a current item the data is an invalid QVariant, the conversion reports failure and
    // range 0 is used.
    const int index = m_range->currentData().toInt(&ok);
    HLConfigModificationTracker::instance()->execute(new Z780MiscConfigOpSetExtUSrcRange(*device(), ok ? index : 0));
}
