#include "hl/dataview/editors/hldataviewwindowops.h"

#include "hl/core/hlerrors.h"
#include "hl/dataview/editors/hldataviewwindowslistconfigwidget.h"

#include <memory>

namespace {
// A window made from its stored form, not yet in the data view; null with err set when the form does not load
// (the ids its pages took are given back).
std::unique_ptr<HLConfigDataviewWindow> windowFromSnapshot(HLConfigDataview *dataview, const QString &title,
                                                           const QJsonObject &snapshot, AcqError &err)
{
    auto window = std::make_unique<HLConfigDataviewWindow>(dataview, title, false);
    AcqError loadErr;
    window->load(snapshot, loadErr);
    if (!loadErr.isSuccess()) {
        window->pageList().clear();
        err.keepFirst(loadErr);
        return nullptr;
    }
    return window;
}
} // namespace

// HLDataviewOpWindowAdd

HLDataviewOpWindowAdd::HLDataviewOpWindowAdd(HLConfigDataview *dataview, int position)
    : HLDataviewConfigOp(dataview), m_position(position), m_title(dataview->newWindowTitle())
{
}

QString HLDataviewOpWindowAdd::description() const
{
    return HLDataviewWindowsListConfigWidget::tr("New dataview window addition");
}

void HLDataviewOpWindowAdd::execDataview(HLConfigDataview *dataview, AcqError &err)
{
    // Checked first: a new window's page would take an id from the register before the insertion fails.
    if (m_position > dataview->windows().size()) {
        err.keepFirst(HLErrors::invalidObjectPosition());
        return;
    }
    std::unique_ptr<HLConfigDataviewWindow> window;
    if (m_snapshot.isEmpty())
        window = std::make_unique<HLConfigDataviewWindow>(dataview, m_title);
    else
        window = windowFromSnapshot(dataview, m_title, m_snapshot, err);
    if (!window)
        return;
    if (HLConfigDataviewWindow *added = dataview->windowList().insert(std::move(window), err, m_position))
        m_id = added->instanceId();
}

void HLDataviewOpWindowAdd::undoDataview(HLConfigDataview *dataview, AcqError &err)
{
    HLConfigDataviewWindow *window = HLDataviewOpWindowBgFinishTracker::windowById(dataview, m_id, err);
    if (!window)
        return;
    m_snapshot = QJsonObject();
    window->save(m_snapshot);
    dataview->windowList().remove(window);
}

// HLDataviewOpWindowRemove

HLDataviewOpWindowRemove::HLDataviewOpWindowRemove(HLConfigDataviewWindow *window)
    : HLDataviewConfigOp(window->dataview()), m_index(int(window->dataview()->windows().indexOf(window))),
      m_id(window->instanceId()), m_title(window->title())
{
    window->save(m_snapshot);
}

QString HLDataviewOpWindowRemove::description() const
{
    return HLDataviewWindowsListConfigWidget::tr("Dataview window '%1' removal").arg(m_title);
}

void HLDataviewOpWindowRemove::execDataview(HLConfigDataview *dataview, AcqError &err)
{
    if (HLConfigDataviewWindow *window = HLDataviewOpWindowBgFinishTracker::windowById(dataview, m_id, err))
        dataview->windowList().remove(window);
}

void HLDataviewOpWindowRemove::undoDataview(HLConfigDataview *dataview, AcqError &err)
{
    if (std::unique_ptr<HLConfigDataviewWindow> window = windowFromSnapshot(dataview, m_title, m_snapshot, err))
        dataview->windowList().insert(std::move(window), err, m_index);
}

// HLDataviewOpWindowMove

HLDataviewOpWindowMove::HLDataviewOpWindowMove(HLConfigDataviewWindow *window, int newIndex)
    : HLDataviewOpWindowSpec(window), m_oldIndex(int(window->dataview()->windows().indexOf(window))),
      m_newIndex(newIndex)
{
}

QString HLDataviewOpWindowMove::description() const
{
    return HLDataviewWindowsListConfigWidget::tr("Change window '%1' list position from %2 to %3")
        .arg(windowTracker().windowTitle())
        .arg(m_oldIndex + 1)
        .arg(m_newIndex + 1);
}

void HLDataviewOpWindowMove::execWindow(HLConfigDataviewWindow *window, AcqError &)
{
    window->dataview()->windowList().move(window, m_newIndex);
}

void HLDataviewOpWindowMove::undoWindow(HLConfigDataviewWindow *window, AcqError &)
{
    window->dataview()->windowList().move(window, m_oldIndex);
}

// HLDataviewOpWindowChangeTitle

HLDataviewOpWindowChangeTitle::HLDataviewOpWindowChangeTitle(HLConfigDataviewWindow *window, const QString &title)
    : HLDataviewOpWindowSpec(window), m_oldTitle(window->title()), m_newTitle(title)
{
}

QString HLDataviewOpWindowChangeTitle::description() const
{
    return HLDataviewWindowsListConfigWidget::tr("Change dataview window title from '%1' to %2").arg(m_oldTitle, m_newTitle);
}

void HLDataviewOpWindowChangeTitle::execWindow(HLConfigDataviewWindow *window, AcqError &)
{
    window->setTitle(m_newTitle);
}

void HLDataviewOpWindowChangeTitle::undoWindow(HLConfigDataviewWindow *window, AcqError &)
{
    window->setTitle(m_oldTitle);
}

// HLDataviewOpWindowSetPosition

HLDataviewOpWindowSetPosition::HLDataviewOpWindowSetPosition(HLConfigDataviewWindow *window,
                                                             const HLConfigDataviewWindowPosition &position)
    : HLDataviewOpWindowSpec(window), m_old(nullptr), m_new(nullptr)
{
    m_old.assign(*window->position());
    m_new.assign(position);
}

QString HLDataviewOpWindowSetPosition::description() const
{
    return HLDataviewWindowsListConfigWidget::tr("Change dataview window '%1' position").arg(windowTracker().windowTitle());
}

void HLDataviewOpWindowSetPosition::execWindow(HLConfigDataviewWindow *window, AcqError &)
{
    window->setPosition(m_new);
}

void HLDataviewOpWindowSetPosition::undoWindow(HLConfigDataviewWindow *window, AcqError &)
{
    window->setPosition(m_old);
}
