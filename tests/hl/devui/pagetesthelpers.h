#ifndef PAGETESTHELPERS_H
#define PAGETESTHELPERS_H

// What the device page tests read off the widgets: list texts, table headers, information rows, the stored form.

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/widgets/conditionledindicator.h"
#include "tests/common/axwtestjson.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFormLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace PageTest {

inline QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

inline QStringList headers(const QAbstractItemModel *model)
{
    QStringList names;
    for (int c = 0; c < model->columnCount(); ++c)
        names << model->headerData(c, Qt::Horizontal).toString();
    return names;
}

// The device's stored form, compact.
inline QByteArray storedBytes(HLConfigDevice *device)
{
    return QJsonDocument(AxwTest::saved(*device)).toJson(QJsonDocument::Compact);
}

// The row of an information widget with that label: its text, "on" or "off" for a LED row, "<none>" without one.
inline QString infoRow(const QWidget *widget, const QString &label)
{
    for (const QFormLayout *form : widget->findChildren<QFormLayout *>()) {
        for (int r = 0; r < form->rowCount(); ++r) {
            QLayoutItem *l = form->itemAt(r, QFormLayout::LabelRole);
            QLayoutItem *field = form->itemAt(r, QFormLayout::FieldRole);
            auto *text = l ? qobject_cast<QLabel *>(l->widget()) : nullptr;
            if (!text || text->text() != label || !field || !field->widget())
                continue;
            if (auto *edit = qobject_cast<QLineEdit *>(field->widget()))
                return edit->text();
            if (auto *led = qobject_cast<ConditionLedIndicator *>(field->widget()))
                return led->conditionState() == 0 ? QStringLiteral("on") : QStringLiteral("off");
        }
    }
    return QStringLiteral("<none>");
}

// Shows the widget as the active window, so that focus moves can be seen.
inline bool showActive(QWidget *widget)
{
    widget->show();
    widget->activateWindow();
    return QTest::qWaitForWindowActive(widget);
}

} // namespace PageTest

#endif // PAGETESTHELPERS_H
