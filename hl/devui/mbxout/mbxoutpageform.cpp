/*
 * Builds the form parts that output pages share, and maps between a mode number and the item that
 * carries it by way of the ADC page's value helpers.
 */
#include "hl/devui/mbxout/mbxoutpageform.h"

#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/mbxadc/mbxconfigadcpage.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QSpacerItem>

void MBXOutPageForm::fillGenModes(HLComboBox *box)
{
    // The initializer of a static runs once, so the type is registered on the first call only.
    static const bool registered = [] {
        qRegisterMetaType<MBXOutGenMode>("MBXOutGenMode");
        return true;
    }();
    Q_UNUSED(registered)
    const QSignalBlocker blocker(box);
    // Clearing and the first addItem() both move the current index, which the blocker keeps from
    // reaching connected slots as a choice.
    box->clear();
    box->addItem(tr("Asyncronous"), QVariant::fromValue(MBXOutGenMode::Async));
    box->addItem(tr("Syncronous Cycle"), QVariant::fromValue(MBXOutGenMode::SyncCycle));
    box->addItem(tr("Syncronous Stream"), QVariant::fromValue(MBXOutGenMode::SyncStream));
}

void MBXOutPageForm::selectGenMode(HLComboBox *box, int mode)
{
    MBXConfigAdcPage::selectValue<MBXOutGenMode>(box, mode);
}

int MBXOutPageForm::currentGenMode(const HLComboBox *box)
{
    return MBXConfigAdcPage::currentValue<MBXOutGenMode>(box);
}

HLDeviceConfigTransfStatsWidget *MBXOutPageForm::addStatsRow(QWidget *page, QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto *stats = new HLDeviceConfigTransfStatsWidget(page);
    stats->setObjectName(QStringLiteral("stats"));
    row->addWidget(stats);
    row->addItem(new QSpacerItem(400, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    return stats;
}
