#ifndef HWSIMMBX390MODULE_H
#define HWSIMMBX390MODULE_H

#include "platform/hwsim/hwsimmodule.h"
#include "platform/hwsim/mbx/mbx390api.h"

#include <vector>

namespace HwSim {

// The MBX390: one bridge signal (volts) per channel, sampled at the mode's rate (divided by the FIR decimation
// in "med4ch"), two words per table entry and sample; its user calibration record changes on calibration.
class Mbx390Module : public Module
{
public:
    Mbx390Module(Crate *crate, int slot);
    bool load(const QJsonObject &json, QString *error);
    void reset() override;

    // Sample rate as the fraction num / den Hz.
    void sampleRate(qint64 *num, qint64 *den) const;

    std::array<Signal, MBX390_CHANNELS> signal;
    int moduleType = MBX390_TYPE_M1;
    QString biosVersion = QStringLiteral("3.2");
    MBX390_USR_CLB clb = {};
    qint64 partialMask = -1; // calibration answers -2020 keeping these library bits; -1: all done

    bool configured = false;
    int acqMode = 0;
    int decimation = 1;
    std::vector<quint32> table;

protected:
    void fill(quint32 *words, quint64 first, int n) override;
};

} // namespace HwSim

#endif // HWSIMMBX390MODULE_H
