#ifndef HLDATAVIEWELEMENTCONFIGWIDGET_H
#define HLDATAVIEWELEMENTCONFIGWIDGET_H

#include "hl/widgets/hlbasewidget.h"

#include <QPointer>

class HLBaseConfigWidget;
class HLConfigDataview;
class HLConfigDataviewLayoutElement;
class QGroupBox;
class QStackedWidget;

// The editor of the element selected in the page's grid, titled by the element's name. The element kinds' own
// editors come later: until then it shows the empty page. GUI thread only.
class HLDataviewElementConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDataviewElementConfigWidget(QWidget *parent = nullptr);

    // Called once by the panel.
    void init(HLConfigDataview *dataview, bool editEnabled);
    HLConfigDataviewLayoutElement *element() const { return m_element; }
    // The editor shown now; null while the empty page shows.
    HLBaseConfigWidget *currentConfigWidget() const { return nullptr; }
    QGroupBox *groupBox() const { return m_groupBox; }

    void retranslateUi() override;

public slots:
    // Null shows the empty page.
    void setElement(HLConfigDataviewLayoutElement *element);
    void updateTitle();

private:
    QPointer<HLConfigDataviewLayoutElement> m_element;
    QGroupBox *m_groupBox;
    QStackedWidget *m_stack;
};

#endif // HLDATAVIEWELEMENTCONFIGWIDGET_H
