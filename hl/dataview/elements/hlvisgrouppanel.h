#ifndef HLVISGROUPPANEL_H
#define HLVISGROUPPANEL_H

#include "hl/dataview/runtime/hldataviewvisualitem.h"

#include <QPointer>
#include <QWidget>

class HLDataviewExecStdUI;
class HLDataviewGroupBox;
class HLDataviewLayout;
class HLExecMode;
class HLVisGroupPanelConfig;
class QBoxLayout;

// The box of an elements group placed in its cell by the group's alignment: stretches in "vlout" above and below
// and in "hlout" before and after the box, where the alignment leaves room.
class HLVisGroupPanelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLVisGroupPanelWidget(QWidget *parent = nullptr);
    ~HLVisGroupPanelWidget() override;

    HLDataviewGroupBox *group() const { return m_group; }
    // The box's grid; owns the group's run-time children.
    HLDataviewLayout *grid() const { return m_grid; }
    QBoxLayout *verticalLayout() const { return m_vlout; }
    QBoxLayout *horizontalLayout() const { return m_hlout; }
    void setAlignment(Qt::Alignment alignment);

private:
    QBoxLayout *m_vlout;
    QBoxLayout *m_hlout;
    HLDataviewGroupBox *m_group;
    HLDataviewLayout *m_grid;
};

// The elements group at run time: the titled box holding its children, which the data view drives as items of
// their own. GUI thread.
class HLVisGroupPanel : public HLDataviewVisualElement
{
public:
    HLVisGroupPanel(const HLVisGroupPanelConfig &config, HLDataviewExecStdUI *ui, const HLExecMode &mode);
    ~HLVisGroupPanel() override;

    HLVisGroupPanelWidget *panel() const;

    QWidget *widget() override;
    // The elements the group's grid made, in its layout's order.
    QList<HLDataviewVisualElement *> childElements() const override;

private:
    QPointer<HLVisGroupPanelWidget> m_widget;
};

#endif // HLVISGROUPPANEL_H
