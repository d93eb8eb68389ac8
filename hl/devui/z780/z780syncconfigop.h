#ifndef Z780SYNCCONFIGOP_H
#define Z780SYNCCONFIGOP_H

#include "hl/devui/z780/z780configop.h"

// The synchronisation settings of a Z780 device, edited on the block at the right of its ADC page: after undo
// and redo the page that answers "sync" comes to the front with the edited editor focused. Modes are kept as
// their values; a value without a display text (set by a script) is named by its number. Texts are translated
// in the context "Z780SyncConfigWidget". GUI thread only.
class Z780SyncConfigOp
{
public:
    using Config = Acq::z780Config;

    static HLDeviceEditPlace<Config> place();

    // Editors "syncFreqMode", "syncStartMode", "intRefFreq", "extRefFreq".
    static const HLEditProperty<Config, int> &freqMode();
    static const HLEditProperty<Config, int> &startMode();
    static const HLEditProperty<Config, int> &internalRefFreq();
    static const HLEditProperty<Config, double> &externalRefFreq();
    // The analog synchronisation ("syncAdcChNum", 0-based; "syncAdcChMode"; "syncAdcChRange";
    // "syncAdcThreshold"). A mode change to differential moves a channel above 16 to 16 first; a range change
    // moves the threshold into the new range first.
    static const HLEditProperty<Config, int> &adcChNum();
    static const HLEditProperty<Config, int> &adcChMode();
    static const HLEditProperty<Config, int> &adcChRange();
    static const HLEditProperty<Config, double> &adcThreshold();
    // The TRIG and INT line modes ("syncTrigIoMode", "syncIntIoMode").
    static const HLEditProperty<Config, int> &trigIoMode();
    static const HLEditProperty<Config, int> &intIoMode();

    // The channel number the configured channel mode allows: 31 at most single-ended, 15 differential.
    static int limitAdcChNum(const Config &config, int ch);
    // The threshold held within the configured range.
    static double limitThreshold(const Config &config, double threshold);
    // The text of an ADC range of the device's type for the analog synchronisation channel.
    static QString rangeName(const Config &config, int range);
    static QString adcChRangeText(const Config &config, const QString &name, int from, int to);
};

using Z780SyncConfigOpSetFreqMode = Z780ConfigOpOf<&Z780SyncConfigOp::place, &Z780SyncConfigOp::freqMode, true>;
using Z780SyncConfigOpSetStartMode = Z780ConfigOpOf<&Z780SyncConfigOp::place, &Z780SyncConfigOp::startMode>;
using Z780SyncConfigOpSetInternalRefFreq =
    Z780ConfigOpOf<&Z780SyncConfigOp::place, &Z780SyncConfigOp::internalRefFreq, true>;
using Z780SyncConfigOpSetExternalRefFreq =
    Z780ConfigOpOf<&Z780SyncConfigOp::place, &Z780SyncConfigOp::externalRefFreq, true>;
using Z780SyncConfigOpSetAdcChNum = Z780ConfigOpOf<&Z780SyncConfigOp::place, &Z780SyncConfigOp::adcChNum>;
using Z780SyncConfigOpSetAdcChMode = Z780ConfigOpOf<&Z780SyncConfigOp::place, &Z780SyncConfigOp::adcChMode>;
using Z780SyncConfigOpSetAdcChRange =
    Z780ConfigOpOf<&Z780SyncConfigOp::place, &Z780SyncConfigOp::adcChRange, false, &Z780SyncConfigOp::adcChRangeText>;
using Z780SyncConfigOpSetAdcThreshold = Z780ConfigOpOf<&Z780SyncConfigOp::place, &Z780SyncConfigOp::adcThreshold>;
using Z780SyncConfigOpSetTrigIoMode = Z780ConfigOpOf<&Z780SyncConfigOp::place, &Z780SyncConfigOp::trigIoMode>;
using Z780SyncConfigOpSetIntIoMode = Z780ConfigOpOf<&Z780SyncConfigOp::place, &Z780SyncConfigOp::intIoMode>;

#endif // Z780SYNCCONFIGOP_H
