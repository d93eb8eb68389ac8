/*
 * Supplies the property descriptions through which the title and position operations read and
 * write a window. Each description is a static, built on first use and shared by the operations of
 * its kind. A position travels as a JSON object: one helper takes it from the window or from an
 * editor's temporary, and the setter loads it into the window's own position object.
 */
#include "hl/dataview/editors/hldataviewwindowops.h"

#include "hl/dataview/editors/hldataviewwindowslistconfigwidget.h"

namespace {
using Window = HLConfigDataviewWindow;

QJsonObject storedPosition(const HLConfigDataviewWindowPosition &position)
{
    QJsonObject json;
    // The cast is there only to call saveConfig through a const reference.
    const_cast<HLConfigDataviewWindowPosition &>(position).saveConfig(json);
    return json;
}
} // namespace

const HLEditProperty<Window, QString> &HLDataviewOpWindowChangeTitle::title()
{
    static const HLEditProperty<Window, QString> p =
        HLEditProperty<Window, QString>(QStringLiteral("Title"), &Window::title, &Window::setTitle)
            .withText([](const QString &, const QString &from, const QString &to) {
                // Both titles go into a single arg call, so a title that itself contains %2 is not
                // substituted again.
                return HLDataviewWindowsListConfigWidget::tr("Change dataview window title from '%1' to %2")
                    .arg(from, to);
            });
    return p;
}

HLDataviewOpWindowSetPosition::HLDataviewOpWindowSetPosition(HLConfigDataviewWindow *window,
                                                             const HLConfigDataviewWindowPosition &position)
    : HLDataviewPropertyOp(window, HLDataviewOpWindowSetPosition::position(), storedPosition(position), window->title(),
                           true)
{}

const HLEditProperty<Window, QJsonObject> &HLDataviewOpWindowSetPosition::position()
{
    static const HLEditProperty<Window, QJsonObject> p =
        HLEditProperty<Window, QJsonObject>(
            QStringLiteral("Position"), [](const Window &w) { return storedPosition(*w.position()); },
            [](Window &w, const QJsonObject &json) {
                // A stored form saved from a position: nothing to normalize, nothing to fail.
                AcqError err;
                w.position()->loadConfig(json, err);
                // The position editor reloads its controls on this signal.
                emit w.positionChanged();
            })
            .withText([](const QString &name, const QJsonObject &, const QJsonObject &) {
                return HLDataviewWindowsListConfigWidget::tr("Change dataview window '%1' position").arg(name);
            });
    return p;
}
