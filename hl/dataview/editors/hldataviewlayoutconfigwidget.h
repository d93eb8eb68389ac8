#ifndef HLDATAVIEWLAYOUTCONFIGWIDGET_H
#define HLDATAVIEWLAYOUTCONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <QList>
#include <QPointer>

class HLConfigDataviewLayout;
class HLConfigDataviewLayoutElement;
class HLDataviewLayoutElementsModel;
class QAction;
class TableParamsView;

// The grid of a layout (a page's own, or the nested one of a group element): one row per element with its name,
// kind, row, column and spans, and the actions add ("Ctrl+A"), remove ("Del"), move up and move down, which its
// owner places. Every edit is an operation; while editing is disabled the actions are not connected and the cells
// are read-only. The shortcuts act only while the focus is in this editor. GUI thread only.
class HLDataviewLayoutConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLDataviewLayoutConfigWidget(QWidget *parent = nullptr);
    ~HLDataviewLayoutConfigWidget() override;

    // Called once by the owner. pageLayout: a page's own layout (else a group element's), which decides the kinds
    // offered for adding and where the table's state is kept.
    void init(bool editEnabled, bool pageLayout);
    HLConfigDataviewLayout *layout() const;
    // The element of the selected row, or null.
    HLConfigDataviewLayoutElement *currentElement() const;
    // Selects the element's row and focuses the table; nothing for an element not shown.
    void selectElement(HLConfigDataviewLayoutElement *element);
    // [add, remove, move up, move down], for the owner's tool bar.
    QList<QAction *> actions() const;

    HLDataviewLayoutElementsModel *model() const { return m_model; }
    TableParamsView *view() const { return m_view; }
    QAction *addElementAction() const { return m_actionAdd; }
    QAction *removeElementAction() const { return m_actionRemove; }
    QAction *moveUpAction() const { return m_actionUp; }
    QAction *moveDownAction() const { return m_actionDown; }

    void retranslateUi() override;

signals:
    void currentElementChanged(HLConfigDataviewLayoutElement *element);

public slots:
    // Not owned; null shows nothing.
    void setLayout(HLConfigDataviewLayout *layout);
    void selectionChanged();
    void updateActionsState();
    void addElement();
    void removeElement();
    void moveElementUp();
    void moveElementDown();

private:
    QString uiStateGroup() const;
    // After rows went or the model was reset: a selection cleared without a signal is announced too.
    void onRowsGone();

    HLDataviewLayoutElementsModel *m_model;
    bool m_pageLayout = true;
    bool m_initialized = false;
    QPointer<HLConfigDataviewLayoutElement> m_announced;
    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QAction *m_actionUp;
    QAction *m_actionDown;
    TableParamsView *m_view;
};

#endif // HLDATAVIEWLAYOUTCONFIGWIDGET_H
