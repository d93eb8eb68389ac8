#ifndef HLTIMEGRAPHEXECCONFIG_H
#define HLTIMEGRAPHEXECCONFIG_H

#include "hl/dataview/model/hlconfiggraphvalueaxes.h"

#include <QList>
#include <QObject>
#include <QString>

class HLTimeGraphConfig;

// The run-time scale of one value axis; never stored.
struct HLTimeGraphValueAxisExecConfig
{
    explicit HLTimeGraphValueAxisExecConfig(const HLConfigGraphValueAxis &axis);
    HLTimeGraphValueAxisExecConfig(const HLTimeGraphValueAxisExecConfig &other);
    HLTimeGraphValueAxisExecConfig &operator=(const HLTimeGraphValueAxisExecConfig &) = delete;

    int axisId;
    QString name;
    HLConfigGraphAxisScale scale;
};

// The run-time scales of a time graph's value axes, in the configured order.
class HLTimeGraphExecConfig : public QObject
{
    Q_OBJECT
public:
    HLTimeGraphExecConfig(const HLTimeGraphConfig &config, QObject *parent = nullptr);
    HLTimeGraphExecConfig(const HLTimeGraphExecConfig &other);
    HLTimeGraphExecConfig &operator=(const HLTimeGraphExecConfig &other);
    ~HLTimeGraphExecConfig() override;

    const QList<HLTimeGraphValueAxisExecConfig *> &axes() const { return m_axes; }

private:
    QList<HLTimeGraphValueAxisExecConfig *> m_axes;
};

#endif // HLTIMEGRAPHEXECCONFIG_H
