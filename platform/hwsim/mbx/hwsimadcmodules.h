#ifndef HWSIMADCMODULES_H
#define HWSIMADCMODULES_H

// Rig models of the MBX320, MBX330, MBX340, MBX350 and MBX610 modules.

#include "platform/hwsim/hwsimmodule.h"
#include "platform/hwsim/mbx/mbxapi.h"

#include <QByteArray>

#include <cstring>

#include <vector>

namespace HwSim {

class Call;

// A module that converts its enabled inputs scan by scan; each value takes wordsPerValue words.
class ScanModule : public Module
{
public:
    ScanModule(Crate *crate, int slot, quint16 id, int channels);

    // "channels": [{ "channel": n, signal... }]; models read their own keys on top.
    virtual bool load(const QJsonObject &json, QString *error);
    void reset() override;
    // Streams scans at scanHz from now on.
    void startScans(qint64 now, double scanHz, int startEdge, quint64 bufferWords);

    std::vector<Signal> signal;
    std::vector<int> scanChannels; // enabled inputs in scan order
    int wordsPerValue = 1;
    bool configured = false;

protected:
    void fill(quint32 *words, quint64 first, int n) override;
    // Time of a value since the start, seconds.
    virtual double valueTime(quint64 scan, int pos) const { return double(scan) / m_scanHz + 0.0 * pos; }
    // Value converted for input ch at position pos of a scan.
    virtual double inputValue(int ch, quint64 scan, int pos) const
    {
        return signal[size_t(ch)].value(valueTime(scan, pos), scan);
    }
    virtual quint32 encode(int pos, int ch, double v, int part) const = 0;

    double m_scanHz = 0;
};

// MBX340 and MBX350: 20- or 24-bit codes of volts, overload flags.
class IcpModule : public ScanModule
{
public:
    IcpModule(Crate *crate, int slot, quint16 id, int channels);
    bool load(const QJsonObject &json, QString *error) override;
    void reset() override;

    bool fmt24 = false;
    std::vector<double> rangeVolts; // full scale per input
    std::vector<int> status;        // MBX350 library status per input
    std::vector<QByteArray> teds;   // TEDS image per input, empty: no node
    std::vector<int> tedsFamily;    // chip family per input
    std::vector<int> tedsShort;     // bytes a read delivers at most, -1 all
    int powerMode = 0;
    bool icpSupport = true;
    bool industrial = false;
    int boardRev = 2;
    int pldVersion = 3;
    int fpgaVersion = 9;
    bool extBand = true;

protected:
    quint32 encode(int pos, int ch, double v, int part) const override;
};

class Mbx330Module : public ScanModule
{
public:
    Mbx330Module(Crate *crate, int slot);
    void reset() override;
    quint32 mcu = 0x01020304;
    std::vector<int> rangeCode;
    bool zeroMode = false;

protected:
    quint32 encode(int pos, int ch, double v, int part) const override;
};

class Mbx320Module : public ScanModule
{
public:
    Mbx320Module(Crate *crate, int slot);
    bool load(const QJsonObject &json, QString *error) override;
    void reset() override;
    double adcFreq = 0;
    int bgChannels = 0;
    double zeroOffset = 6; // codes added to every conversion
    std::vector<int> modes;

protected:
    double valueTime(quint64 scan, int pos) const override;
    double inputValue(int ch, quint64 scan, int pos) const override;
    quint32 encode(int pos, int ch, double v, int part) const override;
};

// MBX610: a pulse train per input ("pulseHz", "phase" as a fraction of a period).
class Mbx610Module : public Module
{
public:
    Mbx610Module(Crate *crate, int slot);
    bool load(const QJsonObject &json, QString *error);
    void reset() override;
    void startIntervals(qint64 now, double fs, int basePeriods, quint64 bufferWords);

    quint16 mezzanineMask = 0xFFFF;
    QString mcuText = QStringLiteral("1.4"), fpgaText = QStringLiteral("2.7");
    double pulseHz[16] = {};
    double phase[16] = {};
    bool configured = false;
    double fs = 500000;
    int basePeriods = 5000;
    int k = 2;

protected:
    void fill(quint32 *words, quint64 first, int n) override;
};

// Error texts of the model libraries, for the state's text table.
struct ModelErrorText
{
    int code;
    const char *utf8;
};
const std::vector<ModelErrorText> &modelErrorTexts();

} // namespace HwSim

#include "platform/hwsim/hwsimstate.h"

namespace HwSim {

// The module's serial into a 16-byte zero-terminated Windows-1251 field.
void putSerial(Call &call, char *dest, const QString &text);

// Shared processing of the MBX340 and MBX350 words of whole scans of the inputs in scan (*count words in,
// values out, overload one flag per value when given); 0 or the library code.
int icpProcess(const quint32 *words, double *values, int *count, const std::vector<int> &scan, bool fmt24,
               const double *rangeVolts, quint8 *overload);
// Log text of the arguments of a processing call.
QString processArgs(const int *count, quint32 flags);

} // namespace HwSim

#endif // HWSIMADCMODULES_H
