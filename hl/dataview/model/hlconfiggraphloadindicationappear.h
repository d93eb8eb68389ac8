/*
 * Keeps two plain settings and one nested text style, which callers edit through textStyle().
 * Loading replaces the settings and passes the same JSON object on to the style.
 */
#ifndef HLCONFIGGRAPHLOADINDICATIONAPPEAR_H
#define HLCONFIGGRAPHLOADINDICATIONAPPEAR_H

#include "hl/dataview/model/hlconfigappearobjects.h"

// The indication shown while a graph loads its data: visibility, delay and text style.
class HLConfigGraphLoadIndicationAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphLoadIndicationAppear(HLConfig *root, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    int displayDelay() const { return m_delay; }
    void setDisplayDelay(int ms);
    HLConfigTextStyle *textStyle() const { return m_text; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_visible = true;
    // In milliseconds. Equal to the fallback in loadConfig(), as is m_visible, so change them in
    // pairs.
    int m_delay = 300;
    HLConfigTextStyle *m_text;
};

#endif // HLCONFIGGRAPHLOADINDICATIONAPPEAR_H
