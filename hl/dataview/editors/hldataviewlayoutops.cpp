#include "hl/dataview/editors/hldataviewlayoutops.h"

#include "hl/core/hlerrors.h"
#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"
#include "hl/dataview/hlconfigdataview.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/edit/hlbaseconfigwidget.h"

#include <QCoreApplication>

#include <memory>

namespace {
// An element made from its stored form, not yet in its layout; null with err set when the form does not load (the
// ids a group's nested elements took are given back).
std::unique_ptr<HLConfigDataviewLayoutElement> elementFromSnapshot(HLConfigDataviewLayout *layout,
                                                                   const QJsonObject &snapshot, AcqError &err)
{
    auto element = std::make_unique<HLConfigDataviewLayoutElement>(layout, QString());
    AcqError loadErr;
    element->load(snapshot, loadErr);
    if (!loadErr.isSuccess()) {
        HLConfigDataviewVisualElement *config = element->elementConfig();
        if (config && config->childLayout())
            config->childLayout()->elementList().clear();
        err.keepFirst(loadErr);
        return nullptr;
    }
    return element;
}

QJsonObject snapshotOf(HLConfigDataviewLayoutElement *element)
{
    QJsonObject json;
    element->save(json);
    return json;
}

QString spanText(int span)
{
    return span <= 0 ? HLDataviewLayoutConfigWidget::tr("Up to end") : QString::number(span);
}

// Finds the element of the address again; the first failed lookup is the error.
template <class T>
typename HLPropertySnapshotOp<HLConfigDataviewLayoutElement, T>::Find
elementFinder(const HLDataviewOpLayoutElemBgFinishTracker &address)
{
    return [address](HLConfig *root, AcqError &err) -> HLConfigDataviewLayoutElement * {
        HLConfigDataviewPage *page = address.findPage(root, err);
        HLConfigDataviewLayout *layout = page ? address.findLayout(page, err) : nullptr;
        return layout ? HLDataviewOpLayoutBgFinishTracker::findLayoutElement(layout, address.layoutElementId(), err)
                      : nullptr;
    };
}
} // namespace

// HLDataviewOpLayoutBgFinishTracker

HLDataviewOpLayoutBgFinishTracker::HLDataviewOpLayoutBgFinishTracker(const HLConfigDataviewLayout *layout)
    : HLDataviewOpPageBgFinishTracker(layout->page())
    , m_layoutId(layout->instanceId())
{}

HLModificationOpBgFinishTracker *HLDataviewOpLayoutBgFinishTracker::clone() const
{
    return new HLDataviewOpLayoutBgFinishTracker(*this);
}

void HLDataviewOpLayoutBgFinishTracker::opFinished(HLConfig *target, HLConfigModificationOp *op,
                                                   const HLConfigModificationOpAction &action)
{
    HLDataviewOpPageBgFinishTracker::opFinished(target, op, action);
    AcqError err;
    HLConfigDataviewPage *page = findPage(target, err);
    HLConfigDataviewLayout *layout = page ? findLayout(page, err) : nullptr;
    HLDataviewConfigPanel *panel = configPanel();
    if (layout && panel)
        panel->showLayout(layout);
}

HLConfigDataviewLayout *HLDataviewOpLayoutBgFinishTracker::findLayout(const HLConfigDataviewPage *page,
                                                                      AcqError &err) const
{
    HLConfigDataviewLayout *layout = page->layoutById(m_layoutId);
    if (!layout)
        err.keepFirst(HLErrors::objectNotFound(HLDataviewConfigPanel::tr("Layout %1").arg(m_layoutId.value())));
    return layout;
}

HLConfigDataviewLayoutElement *
HLDataviewOpLayoutBgFinishTracker::findLayoutElement(const HLConfigDataviewLayout *layout, HLObjectInstanceId id,
                                                     AcqError &err)
{
    HLConfigDataviewLayoutElement *element = layout->elementList().byId(id);
    if (!element)
        err.keepFirst(HLErrors::objectNotFound(HLDataviewConfigPanel::tr("Layout element %1").arg(id.value())));
    return element;
}

// HLDataviewOpLayoutElemBgFinishTracker

HLDataviewOpLayoutElemBgFinishTracker::HLDataviewOpLayoutElemBgFinishTracker(
    const HLConfigDataviewLayoutElement *element)
    : HLDataviewOpLayoutBgFinishTracker(element->layout())
    , m_elementName(element->name())
    , m_layoutElementId(element->instanceId())
{
    if (const HLConfigDataviewVisualElement *config = element->elementConfig()) {
        m_elementTypeId = config->typeId();
        m_elementConfigId = config->instanceId();
    }
}

HLDataviewOpLayoutElemBgFinishTracker::HLDataviewOpLayoutElemBgFinishTracker(
    const HLConfigDataviewVisualElement *config)
    : HLDataviewOpLayoutElemBgFinishTracker(config->layoutElement())
{}

HLModificationOpBgFinishTracker *HLDataviewOpLayoutElemBgFinishTracker::clone() const
{
    return new HLDataviewOpLayoutElemBgFinishTracker(*this);
}

void HLDataviewOpLayoutElemBgFinishTracker::opFinished(HLConfig *target, HLConfigModificationOp *op,
                                                       const HLConfigModificationOpAction &action)
{
    HLDataviewOpLayoutBgFinishTracker::opFinished(target, op, action);
    HLDataviewConfigPanel *panel = configPanel();
    if (!panel)
        return;
    AcqError err;
    HLConfigDataviewPage *page = findPage(target, err);
    HLConfigDataviewLayout *layout = page ? findLayout(page, err) : nullptr;
    HLConfigDataviewLayoutElement *element = layout ? findLayoutElement(layout, m_layoutElementId, err) : nullptr;
    if (!element)
        return;
    if (HLBaseConfigWidget *widget = panel->showElement(element)) {
        widget->uiUpdate();
        showIn(widget, op, action);
    }
}

void HLDataviewOpLayoutElemBgFinishTracker::showIn(HLBaseConfigWidget *, HLConfigModificationOp *,
                                                   const HLConfigModificationOpAction &)
{}

HLConfigDataviewVisualElement *HLDataviewOpLayoutElemBgFinishTracker::findElementConfig(HLConfig *target,
                                                                                        AcqError &err) const
{
    HLConfigDataviewPage *page = err.isSuccess() ? findPage(target, err) : nullptr;
    HLConfigDataviewLayout *layout = page && err.isSuccess() ? findLayout(page, err) : nullptr;
    if (!layout || !err.isSuccess())
        return nullptr;
    HLConfigDataviewVisualElement *config = layout->visualElementById(m_elementTypeId, m_elementConfigId);
    if (!config) {
        err.keepFirst(
            HLErrors::objectNotFound(HLDataviewConfigPanel::tr("Visual element %1").arg(m_elementConfigId.value())));
    }
    return config;
}

// HLDataviewOpLayoutSpec

HLDataviewOpLayoutSpec::HLDataviewOpLayoutSpec(const HLConfigDataviewLayout *layout)
    : HLDataviewOpLayoutSpec(HLDataviewOpLayoutBgFinishTracker(layout))
{}

HLDataviewOpLayoutSpec::HLDataviewOpLayoutSpec(const HLDataviewOpLayoutBgFinishTracker &tracker)
    : HLDataviewOpPageSpec(tracker)
{}

const HLDataviewOpLayoutBgFinishTracker &HLDataviewOpLayoutSpec::layoutTracker() const
{
    // Both constructors take a layout tracker or a deeper one.
    return static_cast<const HLDataviewOpLayoutBgFinishTracker &>(finishTracker());
}

bool HLDataviewOpLayoutSpec::canMergeWith(const HLConfigModificationOp *previous) const
{
    const auto *other = dynamic_cast<const HLDataviewOpLayoutSpec *>(previous);
    return other && HLDataviewOpPageSpec::canMergeWith(previous) &&
           other->layoutTracker().layoutId() == layoutTracker().layoutId();
}

void HLDataviewOpLayoutSpec::execPage(HLConfigDataviewPage *page, AcqError &err)
{
    HLConfigDataviewLayout *layout = layoutTracker().findLayout(page, err);
    if (layout && err.isSuccess())
        execLayout(layout, err);
}

void HLDataviewOpLayoutSpec::undoPage(HLConfigDataviewPage *page, AcqError &err)
{
    HLConfigDataviewLayout *layout = layoutTracker().findLayout(page, err);
    if (layout && err.isSuccess())
        undoLayout(layout, err);
}

// HLDataviewOpLayoutElementSpec

HLDataviewOpLayoutElementSpec::HLDataviewOpLayoutElementSpec(const HLConfigDataviewLayoutElement *element)
    : HLDataviewOpLayoutElementSpec(HLDataviewOpLayoutElemBgFinishTracker(element))
{}

HLDataviewOpLayoutElementSpec::HLDataviewOpLayoutElementSpec(const HLDataviewOpLayoutElemBgFinishTracker &tracker)
    : HLDataviewOpLayoutSpec(tracker)
{}

const HLDataviewOpLayoutElemBgFinishTracker &HLDataviewOpLayoutElementSpec::elementTracker() const
{
    return static_cast<const HLDataviewOpLayoutElemBgFinishTracker &>(finishTracker());
}

bool HLDataviewOpLayoutElementSpec::canMergeWith(const HLConfigModificationOp *previous) const
{
    const auto *other = dynamic_cast<const HLDataviewOpLayoutElementSpec *>(previous);
    return other && HLDataviewOpLayoutSpec::canMergeWith(previous) &&
           other->elementTracker().elementConfigId() == elementTracker().elementConfigId();
}

void HLDataviewOpLayoutElementSpec::execLayout(HLConfigDataviewLayout *layout, AcqError &err)
{
    HLConfigDataviewLayoutElement *element =
        HLDataviewOpLayoutBgFinishTracker::findLayoutElement(layout, elementTracker().layoutElementId(), err);
    if (element && err.isSuccess())
        execLayoutElement(element, err);
}

void HLDataviewOpLayoutElementSpec::undoLayout(HLConfigDataviewLayout *layout, AcqError &err)
{
    HLConfigDataviewLayoutElement *element =
        HLDataviewOpLayoutBgFinishTracker::findLayoutElement(layout, elementTracker().layoutElementId(), err);
    if (element && err.isSuccess())
        undoLayoutElement(element, err);
}

// HLDataviewOpLayoutAddElement

HLDataviewOpLayoutAddElement::HLDataviewOpLayoutAddElement(const HLConfigDataviewLayout *layout,
                                                           const HLVisualElementPlugin *plugin, int index)
    : HLDataviewOpLayoutSpec(layout)
    , m_plugin(plugin)
    , m_index(index)
{}

QString HLDataviewOpLayoutAddElement::description() const
{
    return HLDataviewLayoutConfigWidget::tr("New element addtion '%1' to page '%2' of dataview window '%3'")
        .arg(m_plugin ? m_plugin->displayName() : QString(), layoutTracker().pageTitle(),
             layoutTracker().windowTitle());
}

void HLDataviewOpLayoutAddElement::execLayout(HLConfigDataviewLayout *layout, AcqError &err)
{
    if (m_snapshot.isEmpty()) {
        if (HLConfigDataviewLayoutElement *added = layout->addNewElement(m_plugin, err, m_index))
            m_id = added->instanceId();
        else
            err.keepFirst(HLErrors::invalidObjectPosition());
        return;
    }
    if (std::unique_ptr<HLConfigDataviewLayoutElement> element = elementFromSnapshot(layout, m_snapshot, err))
        layout->elementList().insert(std::move(element), err, m_index);
}

void HLDataviewOpLayoutAddElement::undoLayout(HLConfigDataviewLayout *layout, AcqError &err)
{
    HLConfigDataviewLayoutElement *element = HLDataviewOpLayoutBgFinishTracker::findLayoutElement(layout, m_id, err);
    if (!element)
        return;
    m_snapshot = snapshotOf(element);
    layout->elementList().remove(element);
}

// HLDataviewOpLayoutRemoveElement

HLDataviewOpLayoutRemoveElement::HLDataviewOpLayoutRemoveElement(const HLConfigDataviewLayoutElement *element)
    : HLDataviewOpLayoutSpec(element->layout())
    , m_id(element->instanceId())
    , m_name(element->name())
    , m_index(int(element->layout()->elements().indexOf(const_cast<HLConfigDataviewLayoutElement *>(element))))
{}

QString HLDataviewOpLayoutRemoveElement::description() const
{
    return HLDataviewLayoutConfigWidget::tr("Element '%1' removal from page '%2' of dataview window '%3'")
        .arg(m_name, layoutTracker().pageTitle(), layoutTracker().windowTitle());
}

void HLDataviewOpLayoutRemoveElement::execLayout(HLConfigDataviewLayout *layout, AcqError &err)
{
    HLConfigDataviewLayoutElement *element = HLDataviewOpLayoutBgFinishTracker::findLayoutElement(layout, m_id, err);
    if (!element)
        return;
    // The form and place it has now, whatever happened to it since the operation was made.
    m_index = int(layout->elements().indexOf(element));
    m_snapshot = snapshotOf(element);
    layout->elementList().remove(element);
}

void HLDataviewOpLayoutRemoveElement::undoLayout(HLConfigDataviewLayout *layout, AcqError &err)
{
    if (std::unique_ptr<HLConfigDataviewLayoutElement> element = elementFromSnapshot(layout, m_snapshot, err))
        layout->elementList().insert(std::move(element), err, m_index);
}

// HLDataviewOpLayoutMoveElement

HLDataviewOpLayoutMoveElement::HLDataviewOpLayoutMoveElement(const HLConfigDataviewLayoutElement *element, int newIndex)
    : HLDataviewOpLayoutElementSpec(element)
    , m_oldIndex(int(element->layout()->elements().indexOf(const_cast<HLConfigDataviewLayoutElement *>(element))))
    , m_newIndex(newIndex)
{}

QString HLDataviewOpLayoutMoveElement::description() const
{
    const HLDataviewOpLayoutElemBgFinishTracker &t = elementTracker();
    return HLDataviewLayoutConfigWidget::tr(
               "Change element '%1' from page '%2' of dataview window '%3' list position from %4 to %5")
        .arg(t.elementName(), t.pageTitle(), t.windowTitle())
        .arg(m_oldIndex + 1)
        .arg(m_newIndex + 1);
}

void HLDataviewOpLayoutMoveElement::execLayoutElement(HLConfigDataviewLayoutElement *element, AcqError &)
{
    element->layout()->elementList().move(element, m_newIndex);
}

void HLDataviewOpLayoutMoveElement::undoLayoutElement(HLConfigDataviewLayoutElement *element, AcqError &)
{
    element->layout()->elementList().move(element, m_oldIndex);
}

// HLDataviewOpLayoutElementChangeTitle

HLDataviewOpLayoutElementChangeTitle::HLDataviewOpLayoutElementChangeTitle(const HLConfigDataviewLayoutElement *element,
                                                                           const QString &name)
    : HLPropertySnapshotOp(elementFinder<QString>(HLDataviewOpLayoutElemBgFinishTracker(element)), element, title(),
                           name)
{
    addFinishTracker(HLDataviewOpLayoutElemBgFinishTracker(element));
}

const HLEditProperty<HLConfigDataviewLayoutElement, QString> &HLDataviewOpLayoutElementChangeTitle::title()
{
    using Element = HLConfigDataviewLayoutElement;
    static const HLEditProperty<Element, QString> p =
        HLEditProperty<Element, QString>(QStringLiteral("Name"), &Element::name, &Element::setName)
            .withText([](const QString &, const QString &from, const QString &to) {
                return HLDataviewLayoutConfigWidget::tr("Change visual element title from '%1' to '%2'").arg(from, to);
            });
    return p;
}

// HLDataviewOpLayoutElementSetCell

namespace {
using Element = HLConfigDataviewLayoutElement;

// A field of the element's cell; row and column are shown counting from 1, spans as spanText.
HLEditProperty<Element, int> cellProperty(const QString &key, int (HLConfigCellPosition::*get)() const,
                                          void (HLConfigCellPosition::*set)(int), bool span, const char *text)
{
    return HLEditProperty<Element, int>(
               key, [get](const Element &e) { return (e.cellPosition().*get)(); },
               [set](Element &e, const int &v) { (e.cellPosition().*set)(v); })
        .withText([span, text](const QString &name, const int &from, const int &to) {
            const QString source = QCoreApplication::translate("HLDataviewLayoutConfigWidget", text);
            return span ? source.arg(name, spanText(from), spanText(to)) : source.arg(name).arg(from + 1).arg(to + 1);
        });
}
} // namespace

HLDataviewOpLayoutElementSetCell::HLDataviewOpLayoutElementSetCell(const HLConfigDataviewLayoutElement *element,
                                                                   Field field, int value)
    : HLPropertySnapshotOp(elementFinder<int>(HLDataviewOpLayoutElemBgFinishTracker(element)), element,
                           cellField(field), value, QString(), QString(), element->name())
{
    addFinishTracker(HLDataviewOpLayoutElemBgFinishTracker(element));
}

const HLDataviewOpLayoutElementSetCell::Property &HLDataviewOpLayoutElementSetCell::cellField(Field field)
{
    using Cell = HLConfigCellPosition;
    static const Property row = cellProperty(
        QStringLiteral("Row"), &Cell::row, &Cell::setRow, false,
        QT_TRANSLATE_NOOP("HLDataviewLayoutConfigWidget", "Change visual element '%1' row from '%2' to '%3'"));
    static const Property column = cellProperty(
        QStringLiteral("Column"), &Cell::column, &Cell::setColumn, false,
        QT_TRANSLATE_NOOP("HLDataviewLayoutConfigWidget", "Change visual element '%1' column from '%2' to '%3'"));
    static const Property rowSpan = cellProperty(
        QStringLiteral("RowSpan"), &Cell::rowSpan, &Cell::setRowSpan, true,
        QT_TRANSLATE_NOOP("HLDataviewLayoutConfigWidget", "Change visual element '%1' row span from '%2' to '%3'"));
    static const Property columnSpan = cellProperty(
        QStringLiteral("ColumnSpan"), &Cell::columnSpan, &Cell::setColumnSpan, true,
        QT_TRANSLATE_NOOP("HLDataviewLayoutConfigWidget", "Change visual element '%1' column span from '%2' to '%3'"));
    switch (field) {
    case Row:
        return row;
    case Column:
        return column;
    case RowSpan:
        return rowSpan;
    case ColumnSpan:
        break;
    }
    return columnSpan;
}
