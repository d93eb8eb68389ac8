#ifndef HLVISTABBEDELEMENTCONFIGWIDGET_H
#define HLVISTABBEDELEMENTCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewvisualelementconfigwidget.h"

#include <QString>

class HLConfigDataviewVisualElement;
class QTabWidget;

// Base of the small elements' editors whose pages are tabs ("tabs", filling the editor without margins). The tab
// shown last comes back next time ("PageNum" in the settings group given); a stored tab out of range gives the
// first. GUI thread only.
class HLVisTabbedElementConfigWidget : public HLDataviewVisualElementConfigWidget
{
    Q_OBJECT
public:
    HLVisTabbedElementConfigWidget(QWidget *parent, HLConfigDataviewVisualElement *config, bool editEnabled,
                                   QString stateGroup);
    ~HLVisTabbedElementConfigWidget() override;

    QTabWidget *tabs() const { return m_tabs; }
    // The page at index shown, then given.
    QWidget *showPage(int index);

    void saveUiState() override;
    void restoreUiState() override;
    // The texts of the tabs added by addGenAppearTabs.
    void retranslateUi() override;

protected:
    // gen and appear (objects "gen" and "appear") as the next tabs, "General" and "Appearance"; appearTab, when
    // given, is the tab that holds appear.
    void addGenAppearTabs(QWidget *gen, QWidget *appear, QWidget *appearTab = nullptr);

private:
    QTabWidget *m_tabs;
    QString m_stateGroup;
    int m_genTab = -1;
    int m_appearTab = -1;
};

#endif // HLVISTABBEDELEMENTCONFIGWIDGET_H
