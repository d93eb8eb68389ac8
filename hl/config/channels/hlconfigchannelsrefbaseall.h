/*
 * Declares the references that sit at the bottom of a chain of channel references and take their
 * channels straight from the channels module. The enabled variant reuses the module pointer, the
 * empty load and save and sourceRef() of its base, and replaces the list, the membership test, the
 * copy and the signals it forwards.
 */
#ifndef HLCONFIGCHANNELSREFBASEALL_H
#define HLCONFIGCHANNELSREFBASEALL_H

#include "hl/config/channels/hlconfigchannelsref.h"

class HLConfigChannelsCtl;

// Every channel of the configuration's channels module, in the module's order.
class HLConfigChannelsRefBaseAll : public HLConfigChannelsRef
{
    Q_OBJECT
public:
    explicit HLConfigChannelsRefBaseAll(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigChannelsRefBaseAll() override;

    const HLConfigChannelsRefPlugin *plugin() const override;
    QList<HLConfigChannel *> channels() const override;
    bool contains(HLConfigChannel *ch) const override;
    HLConfigChannelsRef *clone() const override;
    HLConfigChannelsRef *sourceRef() const override;
    void loadRefConfig(const QJsonObject &json, AcqError &err) override;
    void saveRefConfig(QJsonObject &json) override;

protected:
    // With usableOnly true no module signals are connected, which leaves that to the subclass
    // constructor.
    HLConfigChannelsRefBaseAll(HLConfig *root, QObject *parent, bool usableOnly);

    // Null when the root yields no module, so it is tested before each use.
    HLConfigChannelsCtl *m_ctl;
};

// The usable channels of the channels module, in the module's order.
class HLConfigChannelsRefBaseAllEnabled : public HLConfigChannelsRefBaseAll
{
    Q_OBJECT
public:
    explicit HLConfigChannelsRefBaseAllEnabled(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigChannelsRefBaseAllEnabled() override;

    QList<HLConfigChannel *> channels() const override;
    bool contains(HLConfigChannel *ch) const override;
    HLConfigChannelsRef *clone() const override;
};

#endif // HLCONFIGCHANNELSREFBASEALL_H
