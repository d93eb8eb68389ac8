#ifndef HWSIMMODULE_H
#define HWSIMMODULE_H

#include "platform/hwsim/hwsimsignal.h"

#include <QJsonObject>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace HwSim {

class Crate;

// Word period in nanoseconds as the fraction num / den; num 0 means no clock.
struct Rate
{
    qint64 num = 0;
    qint64 den = 1;
};

// A module in a crate slot. The base streams words at its rate from the start on, with the time
// word of each word taken from its crate's mark counters; models fill the data words.
class Module
{
public:
    Module(Crate *crate, int slot, quint16 id);
    virtual ~Module() = default;

    static const char *typeName(quint16 id);    // null for an identifier of no model
    static quint16 typeId(const QString &name); // 0 for an unknown name
    // Module of the identifier with the settings of its rig JSON object.
    static std::unique_ptr<Module> create(Crate *crate, int slot, quint16 id, const QJsonObject &json, QString *error);

    // Back to the power-on state when a connection opens the module.
    virtual void reset();

    // Acquisition. startEdge 0 starts at once, 1 / 2 waits for a rising / falling start edge.
    void start(qint64 now, Rate rate, int startEdge, quint64 bufferWords);
    void stop();
    // The module's external start input; true when the edge started something.
    virtual bool startEdge(qint64 now, bool rising);
    // Words of the module's stream by time now; models whose words do not come at a fixed rate override both.
    virtual quint64 accrued(qint64 now) const;
    virtual qint64 timeForWords(quint64 total) const; // INT64_MAX when no word will come
    // Moves n accrued words (and their time words when time is not null) out of the stream.
    void read(quint32 *words, quint32 *time, int n);

    Crate *crate;
    const int slot;
    quint16 id;
    QString serial;
    quint16 mcuVersion = 0;
    double extClockHz = 0; // external conversion clock, 0: none
    quint32 openBy = 0;    // connection that holds the module
    int openDelayMs = 0;   // wall-clock time an open of the module takes

    bool running = false;
    bool overflow = false;
    quint64 consumed = 0;
    quint64 bufferWords = 0;
    std::vector<quint32> sent;

protected:
    // Data words first .. first + n - 1 of the running acquisition.
    virtual void fill(quint32 *words, quint64 first, int n);
    double periodSeconds() const { return double(m_rate.num) / double(m_rate.den) * 1e-9; }
    // Time of stream word index, and the first word at or after time t; models whose words do not come at a
    // fixed rate override both.
    virtual qint64 sampleTime(quint64 index) const;
    virtual quint64 firstWordAtOrAfter(qint64 t) const;

private:
    int m_waitEdge = 0;
    qint64 m_t0 = 0;
    Rate m_rate;
    quint64 m_timeEpoch = ~0ull;
    quint64 m_timeUntil = 0;
    quint32 m_timeValue = 0;
};

class Mbx310Module : public Module
{
public:
    Mbx310Module(Crate *crate, int slot);
    bool load(const QJsonObject &json, QString *error);
    void reset() override;

    std::array<Signal, 32> signal;
    double calOffset[4] = {3, -2, 5, -4};
    double calGain[4] = {1.0012, 0.9991, 1.0025, 0.998};

    // Settings written by MBX310_SetADC.
    bool configured = false;
    int startMode = 0;
    int convMode = 2;
    int adcMode = 0;
    int prescaler = 0;
    int divider = 0;
    std::vector<quint8> table;

protected:
    void fill(quint32 *words, quint64 first, int n) override;
};

} // namespace HwSim

#endif // HWSIMMODULE_H
