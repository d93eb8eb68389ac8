#ifndef HWSIMDACMODULE_H
#define HWSIMDACMODULE_H

#include "platform/hwsim/mbx/hwsimdigmodule.h"
#include "platform/hwsim/hwsimmodule.h"
#include "platform/hwsim/mbx/mbx420api.h"
#include "platform/hwsim/mbx/mbxapi.h"

#include <deque>
#include <vector>

namespace HwSim {

// The output side of a DAC module: a bounded buffer of sent words that the running DAC consumes at its word
// rate, either as a stream (a FIFO; an empty FIFO stalls the output) or as a cycle repeated from its start
// (ring mode). Consumed words are recorded; with echo on, consumed words come back on the module's receive
// stream (one echo word per echoStride consumed words, the word at echoOffset of each group).
class DacModule : public Module
{
public:
    DacModule(Crate *crate, int slot, quint16 id);
    bool loadSink(const QJsonObject &json, QString *error);
    void reset() override;

    quint64 accrued(qint64 now) const override;
    qint64 timeForWords(quint64 total) const override;

    // Words the buffer takes now (after consuming up to now).
    int room(qint64 now);
    // Time when count more words fit, kNever when they never will without a running DAC.
    qint64 timeForRoom(int count) const;
    void push(const quint32 *words, int n);
    void startDac(qint64 now, double wordRate);
    void stopDac();
    // Drops what waits in the FIFO, the cycle and the echo.
    void clearData();
    void clearCycle()
    {
        m_cycle.clear();
        m_cyclePos = 0;
    }
    void update(qint64 now) const;

    // Rig settings.
    int sinkWords = 65536;  // FIFO capacity
    int cycleWords = 2097151;

    bool ringMode = false;
    bool echo = false;
    int echoStride = 1;
    int echoOffset = 0;
    double wordRate = 0;

    // Consumed words: the total and the latest ones.
    mutable quint64 consumedTotal = 0;
    mutable std::vector<quint32> consumedWords;

protected:
    void fill(quint32 *words, quint64 first, int n) override;
    // With echo on, an echo word's time is when its word was played.
    qint64 sampleTime(quint64 index) const override;
    quint64 firstWordAtOrAfter(qint64 t) const override;

private:
    // Words played by one update: the k-th of them (from 0) at k + 1 - frac word periods after from, by now.
    struct Playing
    {
        qint64 from;
        double frac;
        qint64 now;
        quint64 done = 0;
    };
    void consume(const quint32 *words, size_t n, Playing &playing) const;

    // Words waiting in the stream buffer: m_fifo from m_fifoPos on.
    std::vector<quint32> m_fifo;
    mutable size_t m_fifoPos = 0;
    std::vector<quint32> m_cycle;
    mutable size_t m_cyclePos = 0;
    mutable std::deque<quint32> m_echo;
    mutable std::deque<qint64> m_echoTime; // when each word of m_echo was played
    mutable quint64 m_echoTotal = 0;
    mutable qint64 m_last = 0;
    mutable double m_frac = 0;
};

// The MBX410: 8 or 4 DACs ("dacChannels" in the rig), FPGA version text ("fpga").
class Mbx410Module : public DacModule
{
public:
    Mbx410Module(Crate *crate, int slot);
    bool load(const QJsonObject &json, QString *error);
    void reset() override;

    int dacCount = 8;
    QString fpga = QStringLiteral("3.2");
    // Settings written by MBX410_Config.
    bool configured = false;
    int divisor = 0;
    std::vector<quint32> table;
    bool extStart = false;
};

// The MBX420: modification 1/2/3 ("modification") with 8, 4 or 0 DACs ("dacChannels"), its two digital inputs
// from bit patterns ("di": [pattern, pattern], bit 0 of a pattern value per sample), "fpgaVersion",
// "pldVersion", and "startPending": how many start or page-switch checks answer "not done" before one is.
class Mbx420Module : public DacModule
{
public:
    Mbx420Module(Crate *crate, int slot);
    bool load(const QJsonObject &json, QString *error);
    void reset() override;

    quint64 accrued(qint64 now) const override;
    qint64 timeForWords(quint64 total) const override;

    int samplesPerDiWord() const;
    quint8 diNow(qint64 now) const;
    // Value of DAC channel ch at output point n of a generator-driven channel (volts).
    double arithValue(int ch, quint64 n) const;

    int modification = 1;
    int dacCount = 8;
    int fpgaVersion = 12;
    int pldVersion = 3;
    BitPattern di[2];
    int startPending = 0;

    // Configuration and state.
    bool configured = false;
    MBX420_CONFIG config = {};
    double arithAmp[MBX420_MAX_DAC] = {};
    double arithOffset[MBX420_MAX_DAC] = {};
    int pendingLeft = 0;
    bool startRequested = false;
    int wordsPerPoint = 1;

protected:
    void fill(quint32 *words, quint64 first, int n) override;
};

class Call;

// A send to a DAC module's buffer on a module data connection (call's arguments and faults applied): words go
// in as room frees, up to the time-out. Words taken or a negative code.
int sendToDac(Call &call, const MBX_CHANNEL *ch, const quint32 *words, int count, int timeoutMs);

} // namespace HwSim

#endif // HWSIMDACMODULE_H
