#ifndef HWSIMDIGMODULE_H
#define HWSIMDIGMODULE_H

#include "platform/hwsim/hwsimmodule.h"
#include "platform/hwsim/mbx/mbxapi.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace HwSim {

// Deterministic bit pattern of a module's digital inputs: one word per sample index.
class BitPattern
{
public:
    enum Type { Counter, Walking, Random };

    static bool fromJson(const QJsonObject &json, BitPattern *pattern, QString *error);
    quint32 value(quint64 index) const;

    Type type = Counter;
    quint32 start = 0; // Counter
    quint32 step = 1;  // Counter
    quint64 seed = 0;  // Random
    int bits = 32;     // Walking: the one walks over bits 0 .. bits - 1
};

// The digital modules MBX510 (16 inputs), MBX520 (16 outputs) and MBX530 (32 lines in four ports of 8).
// Stream words: MBX510 one word per sample (bits 0-15); MBX530 two words per sample, lines 0-15 in the
// first and lines 16-31 in the second, bit 16 set in the second word.
class DigModule : public Module
{
public:
    DigModule(Crate *crate, int slot, quint16 id);
    bool load(const QJsonObject &json, QString *error);
    void reset() override;

    int lines() const;
    int inputLines() const;
    int wordsPerSample() const { return id == MBX_MODULE_MBX530 ? 2 : 1; }
    // Lines configured as inputs (all of an MBX510, none of an MBX520).
    quint32 inputMask() const;
    // Port word as a single read sees it at time now.
    quint32 readPort(qint64 now) const;

    BitPattern pattern;
    // Settings written by _Config.
    bool configured = false;
    quint8 portOut[4] = {0, 0, 0, 0};
    int divider = 20;
    quint32 portWord = 0;
    std::vector<quint32> portWrites;

protected:
    void fill(quint32 *words, quint64 first, int n) override;
};

// Stream clock of the digital input modules: kDigBaseHz / divider, divider at least 20 (100 kHz).
constexpr double kDigBaseHz = 2000000.0;
constexpr int kDigMinDivider = 20;
int digDivider(double freq);

} // namespace HwSim

#endif // HWSIMDIGMODULE_H
