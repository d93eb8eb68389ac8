#ifndef HLCONFIGGRAPHBACKGROUNDAPPEAR_H
#define HLCONFIGGRAPHBACKGROUNDAPPEAR_H

#include "hl/dataview/model/hlconfigappearobjects.h"

// The backgrounds of a graph: the whole widget and its axis rectangle, enabled and disabled.
class HLConfigGraphBackgroundAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphBackgroundAppear(HLConfig *root, QObject *parent = nullptr);
    HLConfigBackground *base() const { return m_base; }
    HLConfigBackground *axisRectEnabled() const { return m_enabled; }
    HLConfigBackground *axisRectDisabled() const { return m_disabled; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigBackground *m_base;
    HLConfigBackground *m_enabled;
    HLConfigBackground *m_disabled;
};

#endif // HLCONFIGGRAPHBACKGROUNDAPPEAR_H
