#ifndef HWSIMMBX395MODULE_H
#define HWSIMMBX395MODULE_H

#include "platform/hwsim/hwsimmodule.h"
#include "platform/hwsim/mbx/mbx395api.h"

namespace HwSim {

// The MBX395: one bridge signal (volts) per channel; a cycle of two words per conversion over the logical
// channels and the background and reference slots; tare records stored in the module and applied to the data
// when the configuration enables them.
class Mbx395Module : public Module
{
public:
    Mbx395Module(Crate *crate, int slot);
    bool load(const QJsonObject &json, QString *error);
    void reset() override;

    std::array<Signal, MBX395_CHANNELS> signal;
    MBX395_MODULE_INFO info = {}; // as stored in the module
    bool configured = false;
    bool measParams = false;
    MBX395_CONFIG cfg = {};
    quint32 cycleLength = 0;

protected:
    void fill(quint32 *words, quint64 first, int n) override;
};

// Output data rate of a filter in results per second.
double mbx395FilterFreq(int singleCh, int type, int odr);
// The filter's first notch in Hz and the enhanced filter's 50/60 Hz rejection in dB (0 for the others).
double mbx395FilterNotch(int type, int odr);
double mbx395FilterRejectionDb(int type, int odr);

} // namespace HwSim

#endif // HWSIMMBX395MODULE_H
