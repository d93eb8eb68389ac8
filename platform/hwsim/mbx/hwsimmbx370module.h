#ifndef HWSIMMBX370MODULE_H
#define HWSIMMBX370MODULE_H

#include "platform/hwsim/hwsimmodule.h"
#include "platform/hwsim/mbx/mbx370api.h"

#include <vector>

namespace HwSim {

// The MBX370: one signal per channel, read as volts by voltage entries and as ohms by resistance entries of the
// logical channel table; a cycle of two words per entry every interval conversions.
class Mbx370Module : public Module
{
public:
    Mbx370Module(Crate *crate, int slot);
    bool load(const QJsonObject &json, QString *error);
    void reset() override;

    std::array<Signal, MBX370_CHANNELS> signal;
    quint8 pldVersion = 2;

    bool configured = false;
    bool calibrated = false;
    int divider = 1;
    int syncMode = MBX370_SYNC_INT;
    quint32 interval = 1;
    std::vector<quint32> table;

protected:
    void fill(quint32 *words, quint64 first, int n) override;
};

} // namespace HwSim

#endif // HWSIMMBX370MODULE_H
