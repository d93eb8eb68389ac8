/*
 * Shows the editor of the selected layout element, made by the plugin of the element's
 * configuration and kept in a cache for later selections. setElement switches the cache to the
 * element and starts watching newly cached ones, so that onElemDestroyed can release the editor of
 * an element that goes away. The cache works on a stacked widget that outlives it, and init
 * replaces the cache as a whole. The frame's title follows the name of the current element.
 */
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"

#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/widgets/hlgroupframe.h"

#include <QGroupBox>
#include <QStackedWidget>
#include <QVBoxLayout>

// HLDataviewElementConfigWidgetsStack

HLDataviewElementConfigWidgetsStack::HLDataviewElementConfigWidgetsStack(QStackedWidget *stack, bool editEnabled)
    : StoredStateWidgetsStackTemplate(stack)
{
    setEditEnabled(editEnabled);
}

// The shown editor is hidden first, while the overrides of this class still take effect; in the
// base destructor they no longer would. The blank page has to go too, since the stacked widget is
// used again by the next cache, and removeWidget alone does not delete it.
HLDataviewElementConfigWidgetsStack::~HLDataviewElementConfigWidgetsStack()
{
    setCurrentObject(nullptr);
    releaseAll();
    stackedWidget()->removeWidget(blankPage());
    delete blankPage();
}

// Painting is switched on before the base class handles showing and, in widgetHidden, off only
// after it has handled hiding, so the base works on an editor with updates enabled both times.
void HLDataviewElementConfigWidgetsStack::widgetShown(HLDataviewVisualElementConfigWidget *widget)
{
    widget->setUpdatesEnabled(true);
    StoredStateWidgetsStackTemplate::widgetShown(widget);
}

void HLDataviewElementConfigWidgetsStack::widgetHidden(HLDataviewVisualElementConfigWidget *widget)
{
    StoredStateWidgetsStackTemplate::widgetHidden(widget);
    widget->setUpdatesEnabled(false);
}

// Gives null for an element without configuration or when the plugin makes no editor. A new editor
// is filled by uiUpdate before it is handed over.
HLDataviewVisualElementConfigWidget *
HLDataviewElementConfigWidgetsStack::createWidget(HLConfigDataviewLayoutElement *element, bool editEnabled)
{
    HLConfigDataviewVisualElement *config = element->elementConfig();
    if (!config)
        return nullptr;
    HLDataviewVisualElementConfigWidget *widget = config->plugin()->createConfigWidget(config, editEnabled);
    if (widget)
        widget->uiUpdate();
    return widget;
}

// Sets box for the caller and returns the layout that takes the editor's content. An object name
// given earlier is kept.
QVBoxLayout *hlDataviewEditorFrame(QWidget *editor, const QString &name, QGroupBox *&box, const char *boxLayoutName)
{
    if (editor->objectName().isEmpty())
        editor->setObjectName(name);
    editor->resize(400, 300);
    box = new QGroupBox(editor);
    return hlGroupFrame<QVBoxLayout>(editor, box, "verticalLayout", boxLayoutName);
}

// HLDataviewElementConfigWidget

HLDataviewElementConfigWidget::HLDataviewElementConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    QVBoxLayout *boxLayout =
        hlDataviewEditorFrame(this, QStringLiteral("HLDataviewElementConfigWidget"), m_groupBox, "verticalLayout_2");
    m_stack = new QStackedWidget(m_groupBox);
    m_stack->setObjectName(QStringLiteral("elementsConfigStack"));
    // This page has index 0, the one init goes back to.
    auto *empty = new QWidget(m_stack);
    empty->setObjectName(QStringLiteral("page"));
    m_stack->addWidget(empty);
    boxLayout->addWidget(m_stack);
}

HLDataviewElementConfigWidget::~HLDataviewElementConfigWidget()
{
    // The shown editor keeps its view state; every editor goes before the stacked widget that holds it.
    m_cache.reset();
}

void HLDataviewElementConfigWidget::init(HLConfigDataview *, bool editEnabled)
{
    if (m_element)
        disconnect(m_element, &HLConfigDataviewLayoutElement::nameChanged, this,
                   &HLDataviewElementConfigWidget::updateTitle);
    m_element = nullptr;
    // The keys can be used as live objects, because onElemDestroyed takes an element out of the
    // map when it is destroyed.
    for (auto it = m_watched.constBegin(); it != m_watched.constEnd(); ++it)
        disconnect(it.key(), &QObject::destroyed, this, &HLDataviewElementConfigWidget::onElemDestroyed);
    m_watched.clear();
    // The old cache goes first: reset with a new object alone would construct the new cache on the
    // stacked widget while the old one still had its pages there.
    m_cache.reset();
    m_cache.reset(new HLDataviewElementConfigWidgetsStack(m_stack, editEnabled));
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack->setCurrentIndex(0);
    updateTitle();
}

HLDataviewVisualElementConfigWidget *HLDataviewElementConfigWidget::currentElementConfigWidget() const
{
    return m_cache ? m_cache->currentWidget() : nullptr;
}

bool HLDataviewElementConfigWidget::isCached(HLConfigDataviewLayoutElement *element) const
{
    return m_cache && m_cache->isCached(element);
}

void HLDataviewElementConfigWidget::setElement(HLConfigDataviewLayoutElement *elem)
{
    if (m_element)
        disconnect(m_element, &HLConfigDataviewLayoutElement::nameChanged, this,
                   &HLDataviewElementConfigWidget::updateTitle);
    m_element = elem;
    if (m_cache) {
        // This is asked before setCurrentObject, which may cache the element and so make it look
        // old.
        const bool isNew = elem && !m_cache->isCached(elem);
        m_cache->setCurrentObject(elem);
        if (isNew) {
            // The map turns the QObject pointer sent by destroyed back into the element pointer
            // the cache knows, as a cast is no longer valid at that point.
            m_watched.insert(elem, elem);
            connect(elem, &QObject::destroyed, this, &HLDataviewElementConfigWidget::onElemDestroyed,
                    Qt::UniqueConnection);
        }
    }
    if (elem)
        connect(elem, &HLConfigDataviewLayoutElement::nameChanged, this, &HLDataviewElementConfigWidget::updateTitle,
                Qt::UniqueConnection);
    updateTitle();
}

void HLDataviewElementConfigWidget::onElemDestroyed(QObject *object)
{
    // Only the address is used: the element is being destroyed.
    HLConfigDataviewLayoutElement *elem = m_watched.take(object);
    if (elem && m_cache)
        m_cache->releaseObject(elem);
    updateTitle();
}

void HLDataviewElementConfigWidget::updateTitle()
{
    m_groupBox->setTitle(m_element ? tr("Configuration of element \"%1\"").arg(m_element->name()) : QString());
}

void HLDataviewElementConfigWidget::retranslateUi()
{
    // The editors are made anew in the new language.
    if (m_cache)
        m_cache->releaseAll();
    // The entries in m_watched stay. If an element is cached anew later, setElement overwrites the
    // same key and Qt::UniqueConnection refuses a second link.
    updateTitle();
}
