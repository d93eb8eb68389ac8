#ifndef HLDATAVIEWPAGECONFIGWIDGET_H
#define HLDATAVIEWPAGECONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <QList>
#include <QPointer>

class HLConfigDataviewLayoutElement;
class HLConfigDataviewPage;
class QGroupBox;
class QListWidget;

// The current page: its grid of visual elements as a list of their names in layout order (the grid editor and the
// page's appearance come later). Selecting an element announces it to the element editor. Disabled as a whole
// while editing is disabled. GUI thread only.
class HLDataviewPageConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLDataviewPageConfigWidget(QWidget *parent = nullptr);

    // Called once by the panel.
    void init(bool editEnabled);
    HLConfigDataviewPage *page() const { return m_page; }
    HLConfigDataviewLayoutElement *currentElement() const;
    // Selects the element's row; nothing for an element of another page's grid.
    void selectElement(HLConfigDataviewLayoutElement *element);

    QGroupBox *groupBox() const { return m_groupBox; }
    QListWidget *elementsView() const { return m_elementsView; }

    void updateFromConfig() override;
    void retranslateUi() override;

signals:
    void currentElementChanged(HLConfigDataviewLayoutElement *element);

public slots:
    // Not owned; null shows nothing.
    void setPage(HLConfigDataviewPage *page);
    void onPageRemoved(HLConfigDataviewPage *page);
    void updateTitle();

private:
    void fillElements();
    void onCurrentRowChanged(int row);

    QPointer<HLConfigDataviewPage> m_page;
    QList<HLConfigDataviewLayoutElement *> m_elements;
    QPointer<HLConfigDataviewLayoutElement> m_announced;
    QGroupBox *m_groupBox;
    QListWidget *m_elementsView;
};

#endif // HLDATAVIEWPAGECONFIGWIDGET_H
