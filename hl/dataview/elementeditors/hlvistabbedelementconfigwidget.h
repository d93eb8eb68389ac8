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

private:
    QTabWidget *m_tabs;
    QString m_stateGroup;
};

#endif // HLVISTABBEDELEMENTCONFIGWIDGET_H
