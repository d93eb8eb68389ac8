#ifndef HWSIMMBX360MODULE_H
#define HWSIMMBX360MODULE_H

#include "platform/hwsim/hwsimmodule.h"
#include "platform/hwsim/mbx/mbx360api.h"

namespace HwSim {

// The MBX360: up to eight mezzanines (name, serial, revision, four calibration values), one signal per channel
// position, frames of all sixteen positions at 1000 Hz / divider.
class Mbx360Module : public Module
{
public:
    struct Mezzanine
    {
        bool present = false;
        QString name;
        QString serial;
        char revision = 'A';
        double values[4] = {1e-6, 0, 0, 0};
    };

    Mbx360Module(Crate *crate, int slot);
    bool load(const QJsonObject &json, QString *error);
    void reset() override;

    std::array<Signal, MBX360_CHANNELS> signal;
    std::array<Mezzanine, MBX360_SLOTS> mezzanines;
    quint32 mcu32 = 0x01000000;
    quint8 pldVersion = 1;
    bool configured = false;
    int divider = 100;

protected:
    void fill(quint32 *words, quint64 first, int n) override;
};

} // namespace HwSim

#endif // HWSIMMBX360MODULE_H
