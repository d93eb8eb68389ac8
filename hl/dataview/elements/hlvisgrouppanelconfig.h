#ifndef HLVISGROUPPANELCONFIG_H
#define HLVISGROUPPANELCONFIG_H

#include "hl/dataview/model/hlconfigdataview.h"

class HLConfigAlignment;
class HLConfigTitle;
class HLConfigVisGroupAppear;

// The look of the box ("Title", "Border", "Background" directly in the object) and its place in its cell
// ("alignment", left and top by default).
class HLVisGroupPanelAppearConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisGroupPanelAppearConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisGroupPanelAppearConfig() override;

    HLConfigAlignment *alignment() const { return m_align; }
    HLConfigVisGroupAppear *groupAppear() const { return m_group; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigAlignment *m_align;
    HLConfigVisGroupAppear *m_group;
};

// A page element framing small elements in a titled box with a grid of its own: {"Appearance", "Layout",
// "Title"}. Older files kept the title inside "Appearance" only; it is read from there when "Title" is missing, and
// written at the top level from then on.
class HLVisGroupPanelConfig : public HLConfigDataviewVisualElement
{
    Q_OBJECT
public:
    HLVisGroupPanelConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element);
    ~HLVisGroupPanelConfig() override;

    HLConfigTitle *title() const { return m_title; }
    HLVisGroupPanelAppearConfig *appearance() const { return m_appear; }
    HLConfigDataviewLayout *childLayout() const override { return m_layout; }

    void loadElementConfig(const QJsonObject &json, AcqError &err) override;
    void saveElementConfig(QJsonObject &json) override;

private:
    HLConfigTitle *m_title;
    HLConfigDataviewLayout *m_layout;
    HLVisGroupPanelAppearConfig *m_appear;
};

#endif // HLVISGROUPPANELCONFIG_H
