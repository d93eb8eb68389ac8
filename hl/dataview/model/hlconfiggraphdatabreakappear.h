#ifndef HLCONFIGGRAPHDATABREAKAPPEAR_H
#define HLCONFIGGRAPHDATABREAKAPPEAR_H

#include "hl/dataview/model/hlconfigappearobjects.h"

// The pen of the marks where a graph's data break off.
class HLConfigGraphDataBreakAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphDataBreakAppear(HLConfig *root, QObject *parent = nullptr);
    HLConfigPen *pen() const { return m_pen; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigPen *m_pen;
};

#endif // HLCONFIGGRAPHDATABREAKAPPEAR_H
