/*
 * Edits a time interval in a table cell through a composite widget of a number and a unit. The
 * cell's Qt::EditRole carries a Data record: it is unpacked into the editor when editing starts,
 * and a new record is packed from the editor on commit. Because the editor consists of several
 * widgets, the delegate also filters the events of its parts and presents them to the base class
 * as events of the whole edit.
 */
#include "hl/widgets/delegates/hltabletimeintervaldelegate.h"

#include "acq/core/acqunits.h"
#include "hl/config/hlconfig.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlmultiunitvalueedit.h"
#include "hl/widgets/units/hlunitselectionwidget.h"

#include <QEvent>

HLTableTimeIntervalDelegate::HLTableTimeIntervalDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    // The function-local static runs the registrations once, at the first construction, however
    // many delegates are made.
    static const bool registered = [] {
        qRegisterMetaType<HLTableTimeIntervalDelegate::Data>("HLTableTimeIntervalDelegate::Data");
        qRegisterMetaType<const Acq::Unit *>("const Acq::Unit *");
        qRegisterMetaType<QList<const Acq::Unit *>>("QList<const Acq::Unit *>");
        return true;
    }();
    Q_UNUSED(registered)
}

QWidget *HLTableTimeIntervalDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                   const QModelIndex &index) const
{
    auto *edit = new HLMultiUnitValueEdit(parent);
    edit->setAutoFillBackground(true);
    const QVariant max = index.data(Qt::UserRole + 3);
    const QVariant min = index.data(Qt::UserRole + 4);
    // The fallback minimum is 0, not -9999 as in the plain number delegates, so a cell without
    // that role takes no negative interval.
    edit->setMaximum(max.isValid() ? max.toDouble() : 9999.0);
    edit->setMinimum(min.isValid() ? min.toDouble() : 0.0);
    // The view gives the edit the focus and the key that opened it, and watches only the edit itself.
    edit->setFocusProxy(edit->valueBox());
    // findChildren searches the whole subtree, so nested parts such as the line edit inside the
    // spin box are covered too; a widget added to the edit after this point would not be. The
    // const_cast is needed because createEditor is const while a filter must be a non-const
    // object.
    const QList<QWidget *> parts = edit->findChildren<QWidget *>();
    for (QWidget *part : parts)
        part->installEventFilter(const_cast<HLTableTimeIntervalDelegate *>(this));
    return edit;
}

void HLTableTimeIntervalDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<HLMultiUnitValueEdit *>(editor);
    if (!edit)
        return;
    const QVariant value = index.data(Qt::EditRole);
    // A value of another type gives an empty record, whose config and unit are null.
    const Data data = value.canConvert<Data>() ? value.value<Data>() : Data();
    QList<const Acq::Unit *> units = index.data(Qt::UserRole + 5).value<QList<const Acq::Unit *>>();
    const Acq::Unit *second = &Acq::Units::Time::s();
    if (units.isEmpty())
        units << second;
    edit->setUnits(data.config, second, units, second);
    // One second is 1e11 counts, so a count of 250000000000 loads as 2.5; setModelData goes back
    // through fromSecs.
    edit->setValue(double(data.time.fractCnt()) / 1e11);
    if (data.unit)
        edit->setUnit(*data.unit);
}

void HLTableTimeIntervalDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = qobject_cast<HLMultiUnitValueEdit *>(editor);
    if (!edit)
        return;
    edit->valueBox()->interpretText();
    // Only the time and the unit travel back: config keeps its null default, so the model cannot
    // take it from this record.
    Data data;
    data.time = HLRelTime::fromSecs(edit->value());
    data.unit = edit->unit();
    model->setData(index, QVariant::fromValue(data), Qt::EditRole);
}

void HLTableTimeIntervalDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                       const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

bool HLTableTimeIntervalDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(object);
    // The walk starts at the parent, so it finds the edit for a part but not for the edit itself.
    // Passing the edit on as the object makes the base class commit and close the whole edit on
    // Tab or Return; on a focus change it sees whether the focus is still inside the edit, so
    // moving from the number to the unit does not end the editing.
    for (QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *edit = qobject_cast<HLMultiUnitValueEdit *>(up))
            return QStyledItemDelegate::eventFilter(edit, event);
    }
    // A key reaches the edit itself only when a part let it pass, and was handled there.
    if (qobject_cast<HLMultiUnitValueEdit *>(object) && event->type() == QEvent::KeyPress)
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}
