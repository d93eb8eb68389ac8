/*
 * Keeps the flags and the text style of a graph's title and legend. The flags change through
 * setters, the style in place through textStyle(), and both are loaded and saved together.
 */
#ifndef HLCONFIGGRAPHTITLEAPPEAR_H
#define HLCONFIGGRAPHTITLEAPPEAR_H

#include "hl/dataview/model/hlconfigappearobjects.h"

// A title or legend: visibility, optional value display, and a text style in the same object.
class HLConfigGraphTitleAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphTitleAppear(HLConfig *root, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    HLConfigTextStyle *textStyle() const { return m_text; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Hidden at first, as after a load without the flag.
    bool m_visible = false;
    HLConfigTextStyle *m_text;
};

class HLConfigGraphLegendAppear : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigGraphLegendAppear(HLConfig *root, QObject *parent = nullptr);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool showValues() const { return m_showValues; }
    void setShowValues(bool show);
    HLConfigTextStyle *textStyle() const { return m_text; }
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    // Shown at first, the opposite of the title. loadConfig() repeats this value and the next as
    // fallbacks, so change both places together.
    bool m_visible = true;
    bool m_showValues = false;
    HLConfigTextStyle *m_text;
};

#endif // HLCONFIGGRAPHTITLEAPPEAR_H
