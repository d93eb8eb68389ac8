#ifndef MBXOUTPAGEFORM_H
#define MBXOUTPAGEFORM_H

#include "hl/devui/mbxout/mbxoutconfigop.h"

class HLComboBox;
class HLDeviceConfigTransfStatsWidget;
class QBoxLayout;
class QWidget;

// What the crate output pages' forms share: the generation mode box ("Asyncronous", "Syncronous Cycle",
// "Syncronous Stream", each item's data an MBXOutGenMode) and the transfer speeds row. GUI thread only.
class MBXOutPageForm
{
    Q_DECLARE_TR_FUNCTIONS(MBXOutPageForm)
public:
    // Replaces the items without reporting a change.
    static void fillGenModes(HLComboBox *box);
    // The item of the mode, the first when none has it.
    static void selectGenMode(HLComboBox *box, int mode);
    // The current item's mode (0 for data of another kind).
    static int currentGenMode(const HLComboBox *box);
    // Appends the speeds line of the page, followed by a spacer, to layout.
    static HLDeviceConfigTransfStatsWidget *addStatsRow(QWidget *page, QBoxLayout *layout);
};

#endif // MBXOUTPAGEFORM_H
