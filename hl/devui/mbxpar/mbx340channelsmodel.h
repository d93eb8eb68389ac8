#ifndef MBX340CHANNELSMODEL_H
#define MBX340CHANNELSMODEL_H

#include "acq/mbx/mbx340/acqmbx340config.h"
#include "hl/devui/channels/hldevchannelparamchoice.h"
#include "hl/devui/mbxpar/mbxicpchannelsmodel.h"

// An input mode ("Diff.", "ICP") or an AC coupling ("Off (ACDC)", "On (AC)") of an MBX340 channel, by its
// configuration id; one instance each for the whole program.
using MBX340ChannelValue = Acq::EnumNamedValue<int>;

class MBX340ChannelValues
{
public:
    static const MBX340ChannelValue &modeDiff();
    static const MBX340ChannelValue &modeICP();
    static const MBX340ChannelValue &acDc();
    static const MBX340ChannelValue &acOnly();
};

// The row of one MBX340 channel: its input mode ("ICP" only on the modification with ICP inputs), its AC coupling
// and the ranges of its mode (the range number stays when the mode changes: +-10 V becomes ~ 5 V, +-2 V ~ 1 V).
class MBX340ChannelUI : public MBXIcpChannelRow<HLAdcChannelConfigRangeUI>
{
    Q_OBJECT
public:
    MBX340ChannelUI(HLConfigDevice *device, int index);

    // The mode and coupling read again, then the ranges of the mode.
    void update() override;

    // Sets the input mode (its ranges follow) or the AC coupling: true when the channel has it already; false,
    // nothing changed, for an id the row does not offer; else writes it, emits configChanged.
    bool setMode(int id);
    bool setAcMode(int id);

    bool isModeDiff() const { return m_mode == &MBX340ChannelValues::modeDiff(); }
    const MBX340ChannelValue *currentMode() const { return m_mode; }
    const MBX340ChannelValue *currentAcMode() const { return m_acMode; }
    const QList<const MBX340ChannelValue *> &modes() const { return m_modes; }
    const QList<const MBX340ChannelValue *> &acModes() const { return m_acModes; }

    // The descriptions of the row's operations (context "MBX340ChannelUI").
    static QString modeOpText(const QString &device, const QString &channel);
    static QString acModeOpText(const QString &device, const QString &channel);

protected:
    void writeRange(int id) override;

private:
    Acq::MBX340AdcConfig *mbxAdc() const;
    void readModes();
    void readRanges();

    const MBX340ChannelValue *m_mode = nullptr;
    const MBX340ChannelValue *m_acMode = nullptr;
    QList<const MBX340ChannelValue *> m_modes;
    QList<const MBX340ChannelValue *> m_acModes;
};

class MBX340ConfigOpSetChannelMode;
class MBX340ConfigOpSetChannelAcMode;

// "AC Coupling": applies in "Diff." only; a choice makes an MBX340ConfigOpSetChannelAcMode.
class MBX340ChannelParamAcMode
    : public HLDevChannelParamChoice<MBX340ChannelUI, MBX340ChannelValue, MBX340ConfigOpSetChannelAcMode,
                                     &MBX340ChannelUI::acModes, &MBX340ChannelUI::currentAcMode>
{
public:
    QString name() const override;
    bool isApplicable(HLDevChannelConfigUI *row) const override;
};

// "Mode": a choice makes an MBX340ConfigOpSetChannelMode; the whole row follows (ranges, coupling, sensor).
class MBX340ChannelParamMode
    : public HLDevChannelParamChoice<MBX340ChannelUI, MBX340ChannelValue, MBX340ConfigOpSetChannelMode,
                                     &MBX340ChannelUI::modes, &MBX340ChannelUI::currentMode>
{
public:
    QString name() const override;
    bool updateRowOnSet() const override { return true; }
};

// The MBX340's channel table: En, Channel, Custom name, Range, AC Coupling, Mode, Data conversion, Sensor Rout;
// four rows.
class MBX340ChannelsModel : public MBXIcpChannelsModel
{
    Q_OBJECT
public:
    explicit MBX340ChannelsModel(QObject *parent = nullptr);

    // Rebuilds the rows for the device, then checks the availability.
    void setAdcConfig(HLConfigDevice *device);

protected:
    HLDevChannelConfigUI *makeRow(HLConfigDevice *device, int index) override;
};

#endif // MBX340CHANNELSMODEL_H
