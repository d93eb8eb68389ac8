/*
 * Supplies what the layout editor's operations need beyond their base classes: the texts for the
 * history, the creation of an added element, and the property objects behind the name and cell
 * edits. Each property joins a key, a getter, a setter and a text function; the constructors in
 * the header fetch one from title() or cellField() and pass it to the base class with the new
 * value. The properties are function-local statics, built on first use and then shared by every
 * operation on that field.
 */
#include "hl/dataview/editors/hldataviewlayoutops.h"

#include "hl/core/hlerrors.h"
#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"
#include "hl/dataview/hldataviewplugins.h"

#include <QCoreApplication>

namespace {
using Element = HLConfigDataviewLayoutElement;

QString spanText(int span)
{
    // A negative span reads the same as 0: both 0 and -1 give "Up to end", while 3 gives "3".
    return span <= 0 ? HLDataviewLayoutConfigWidget::tr("Up to end") : QString::number(span);
}

// A field of the element's cell; row and column are shown counting from 1, spans as spanText.
HLEditProperty<Element, int> cellProperty(const QString &key, int (HLConfigCellPosition::*get)() const,
                                          void (HLConfigCellPosition::*set)(int), bool span, const char *text)
{
    // The member pointers are captured by value, so the lambdas stay usable after this function
    // returns. The text is kept as a bare pointer and must outlive the property, which string
    // literals do.
    return HLEditProperty<Element, int>(
               key, [get](const Element &e) { return (e.cellPosition().*get)(); },
               [set](Element &e, const int &v) { (e.cellPosition().*set)(v); })
        .withText([span, text](const QString &name, const int &from, const int &to) {
            // Translated at each call, because the property is static and would otherwise keep the
            // language of its first use.
            const QString source = QCoreApplication::translate("HLDataviewLayoutConfigWidget", text);
            // A row going from 0 to 2 reads "from '1' to '3'"; a row span going from 2 to 0 reads
            // "from '2' to 'Up to end'".
            return span ? source.arg(name, spanText(from), spanText(to))
                        : source.arg(name, QString::number(from + 1), QString::number(to + 1));
        });
}
} // namespace

HLDataviewOpLayoutAddElement::HLDataviewOpLayoutAddElement(const HLConfigDataviewLayout *layout,
                                                           const HLVisualElementPlugin *plugin, int index)
    : HLDataviewListEditOp(layout, index)
    , m_plugin(plugin)
{}

QString HLDataviewOpLayoutAddElement::description() const
{
    return HLDataviewLayoutConfigWidget::tr("New element addtion '%1' to page '%2' of dataview window '%3'")
        .arg(m_plugin ? m_plugin->displayName() : QString(), finishTracker().pageTitle(),
             finishTracker().windowTitle());
}

Element *HLDataviewOpLayoutAddElement::insertNew(HLConfigDataviewLayout *layout, int index, AcqError &err)
{
    // Null means nothing was created. The position error is then offered through keepFirst, after
    // the layout has had its chance to report through err.
    Element *added = layout->addNewElement(m_plugin, err, index);
    if (!added)
        err.keepFirst(HLErrors::invalidObjectPosition());
    return added;
}

const HLEditProperty<Element, QString> &HLDataviewOpLayoutElementChangeTitle::title()
{
    // The text function ignores its first argument, since the old and new names already identify
    // the element.
    static const HLEditProperty<Element, QString> p =
        HLEditProperty<Element, QString>(QStringLiteral("Name"), &Element::name, &Element::setName)
            .withText([](const QString &, const QString &from, const QString &to) {
                return HLDataviewLayoutConfigWidget::tr("Change visual element title from '%1' to '%2'").arg(from, to);
            });
    return p;
}

const HLDataviewOpLayoutElementSetCell::Property &HLDataviewOpLayoutElementSetCell::cellField(Field field)
{
    using Cell = HLConfigCellPosition;
    // The order must match the Field enum, which serves as the unchecked index: RowSpan is 2 and
    // picks the third entry. The texts are marked for translation in the context that cellProperty
    // looks them up in.
    static const Property fields[] = {
        cellProperty(
            QStringLiteral("Row"), &Cell::row, &Cell::setRow, false,
            QT_TRANSLATE_NOOP("HLDataviewLayoutConfigWidget", "Change visual element '%1' row from '%2' to '%3'")),
        cellProperty(
            QStringLiteral("Column"), &Cell::column, &Cell::setColumn, false,
            QT_TRANSLATE_NOOP("HLDataviewLayoutConfigWidget", "Change visual element '%1' column from '%2' to '%3'")),
        cellProperty(
            QStringLiteral("RowSpan"), &Cell::rowSpan, &Cell::setRowSpan, true,
            QT_TRANSLATE_NOOP("HLDataviewLayoutConfigWidget", "Change visual element '%1' row span from '%2' to '%3'")),
        cellProperty(QStringLiteral("ColumnSpan"), &Cell::columnSpan, &Cell::setColumnSpan, true,
                     QT_TRANSLATE_NOOP("HLDataviewLayoutConfigWidget",
                                       "Change visual element '%1' column span from '%2' to '%3'")),
    };
    return fields[field];
}
