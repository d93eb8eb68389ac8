#ifndef HLDATAVIEWELEMENTCONFIGWIDGET_H
#define HLDATAVIEWELEMENTCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewvisualelementconfigwidget.h"
#include "hl/widgets/hlbasewidget.h"
#include "hl/widgets/storedstatewidgetsstacktemplate.h"

#include <QHash>
#include <QPointer>

#include <memory>

class HLConfigDataview;
class QGroupBox;
class QVBoxLayout;

// The frame of a page part's editor: named name unless named already, 400 x 300, a group box ("groupBox") filling it
// without margins. Gives the box and its layout, named boxLayoutName.
QVBoxLayout *hlDataviewEditorFrame(QWidget *editor, const QString &name, QGroupBox *&box, const char *boxLayoutName);

// The editors of the elements shown so far: one per layout element, made by the element's kind the first time it
// is shown (none for an element without configuration or a kind without editor, and the kind is not asked again),
// kept while the element lives; an editor's view state is saved when it is hidden and restored when it shows again.
class HLDataviewElementConfigWidgetsStack
    : public StoredStateWidgetsStackTemplate<HLConfigDataviewLayoutElement, HLDataviewVisualElementConfigWidget>
{
public:
    HLDataviewElementConfigWidgetsStack(QStackedWidget *stack, bool editEnabled);
    // Deletes the editors it made and its blank page.
    ~HLDataviewElementConfigWidgetsStack() override;

protected:
    // A hidden editor keeps its updates disabled, so that the stacked widget's switch of pages, which turns the
    // updates of all its pages off and on again, walks only the editor shown.
    void widgetShown(HLDataviewVisualElementConfigWidget *widget) override;
    void widgetHidden(HLDataviewVisualElementConfigWidget *widget) override;
    HLDataviewVisualElementConfigWidget *createWidget(HLConfigDataviewLayoutElement *element,
                                                      bool editEnabled) override;
};

// The editor of the element selected in a page's grid, in a group box titled by the element's name; the empty
// page while none is selected or the element has no editor. Editors are cached per element (see
// HLDataviewElementConfigWidgetsStack), deleted with their element and made anew after a language change. GUI thread
// only.
class HLDataviewElementConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDataviewElementConfigWidget(QWidget *parent = nullptr);
    ~HLDataviewElementConfigWidget() override;

    // Called by the panel; only the edit mode is used. A second call drops the editors made so far.
    void init(HLConfigDataview *dataview, bool editEnabled);
    // The element shown, or null.
    HLConfigDataviewLayoutElement *element() const { return m_element; }
    // The editor shown now; null while the empty page shows.
    HLBaseConfigWidget *currentConfigWidget() const { return currentElementConfigWidget(); }
    HLDataviewVisualElementConfigWidget *currentElementConfigWidget() const;
    // True once an editor was asked for the element (even when it got none).
    bool isCached(HLConfigDataviewLayoutElement *element) const;

    QGroupBox *groupBox() const { return m_groupBox; }
    QStackedWidget *stackedWidget() const { return m_stack; }

    void retranslateUi() override;

public slots:
    // Null shows the empty page.
    void setElement(HLConfigDataviewLayoutElement *elem);
    void onElemDestroyed(QObject *object);
    void updateTitle();

private:
    QPointer<HLConfigDataviewLayoutElement> m_element;
    // The elements whose destruction is watched, by their QObject address.
    QHash<QObject *, HLConfigDataviewLayoutElement *> m_watched;
    QGroupBox *m_groupBox;
    QStackedWidget *m_stack;
    std::unique_ptr<HLDataviewElementConfigWidgetsStack> m_cache;
};

#endif // HLDATAVIEWELEMENTCONFIGWIDGET_H
