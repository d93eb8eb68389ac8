#ifndef HWSIMMBX380MODULE_H
#define HWSIMMBX380MODULE_H

#include "platform/hwsim/hwsimmodule.h"
#include "platform/hwsim/mbx/mbx380api.h"

#include <vector>

namespace HwSim {

// The MBX380: a continuous stream through the base, or frames of frameSize points per enabled channel that
// start on a trigger, are ready once captured and handed over at the configured transfer rate.
class Mbx380Module : public Module
{
public:
    Mbx380Module(Crate *crate, int slot);
    bool load(const QJsonObject &json, QString *error);
    void reset() override;
    bool startEdge(qint64 now, bool rising) override;

    // Starts with the settings of the last SetADC.
    void startAcq(qint64 now, quint64 buffer);
    void stopAcq();
    bool frameMode() const { return cfg.syncMode != MBX380_SYNC_CONT || cfg.groupMode == MBX380_GROUP_SLAVE; }
    int enabledCount() const;
    double adcFreq() const { return double(MBX380_BASE_CLOCK_HZ) / cfg.adcDivider; }

    // Frame mode.
    quint64 frameWords() const;
    // Words of the frames ready by now.
    quint64 readyWords(qint64 now);
    // Time at which total words are ready (kNever when no frame will come).
    qint64 timeForReadyWords(quint64 total);
    void readFrames(quint32 *words, quint32 *time, int n);
    // Ready time of frame k (kNever when none comes).
    qint64 frameReady(size_t k);
    void frameRequest(qint64 now);
    // Milliseconds since the last word at now.
    qint64 lastWordIntervalMs(qint64 now);

    std::array<Signal, MBX380_CHANNELS> signal;
    quint8 pldVersion = 3;
    bool fpgaLoaded = false;
    qint64 keepAliveLostMs = -1; // keep-alive words stop this long after a start; -1: never
    qint64 fpgaSize = 262144;    // bytes of the built-in firmware

    bool configured = false;
    MBX380_CONFIG cfg = {};
    quint64 announced = 0; // frames reported by WaitEvent

protected:
    void fill(quint32 *words, quint64 first, int n) override;

private:
    struct Frame
    {
        qint64 trigger;
        qint64 ready;
    };
    quint32 word(int pos, double t, quint64 index) const;
    qint64 nextTrigger(qint64 after);
    bool generateNext();

    // Words of constant signals per position, computed at the start (0 where the signal varies).
    quint32 m_constWord[MBX380_CHANNELS] = {};
    bool m_allConst = false;
    qint64 m_t0 = 0;
    std::vector<Frame> m_frames;
    qint64 m_searchFrom = 0; // the module is armed again from here
    std::vector<qint64> m_requests;
    std::vector<qint64> m_edges;
    quint64 m_frameConsumed = 0; // words of frames read
    bool m_noMore = false;
};

} // namespace HwSim

#endif // HWSIMMBX380MODULE_H
