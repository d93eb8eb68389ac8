#include "hl/dataview/editors/hldataviewpageops.h"

#include "hl/dataview/editors/hldataviewpageslistconfigwidget.h"
#include "hl/dataview/hlconfigdataview.h"

#include <memory>

namespace {
// A page made from its stored form, not yet in its window; null with err set when the form does not load (the ids
// its elements took are given back).
std::unique_ptr<HLConfigDataviewPage> pageFromSnapshot(HLConfigDataviewWindow *window, const QString &title,
                                                       const QJsonObject &snapshot, AcqError &err)
{
    auto page = std::make_unique<HLConfigDataviewPage>(window, title);
    AcqError loadErr;
    page->load(snapshot, loadErr);
    if (!loadErr.isSuccess()) {
        page->layout()->elementList().clear();
        err.keepFirst(loadErr);
        return nullptr;
    }
    return page;
}
} // namespace

// HLDataviewOpPageAdd

HLDataviewOpPageAdd::HLDataviewOpPageAdd(HLConfigDataviewWindow *window, int position)
    : HLDataviewOpWindowSpec(window), m_position(position), m_title(window->newPageTitle())
{
}

QString HLDataviewOpPageAdd::description() const
{
    return HLDataviewPagesListConfigWidget::tr("New page addition to dataview window '%1'")
        .arg(windowTracker().windowTitle());
}

void HLDataviewOpPageAdd::execWindow(HLConfigDataviewWindow *window, AcqError &err)
{
    std::unique_ptr<HLConfigDataviewPage> page;
    if (m_snapshot.isEmpty())
        page = std::make_unique<HLConfigDataviewPage>(window, m_title);
    else
        page = pageFromSnapshot(window, m_title, m_snapshot, err);
    if (!page)
        return;
    if (HLConfigDataviewPage *added = window->pageList().insert(std::move(page), err, m_position))
        m_id = added->instanceId();
}

void HLDataviewOpPageAdd::undoWindow(HLConfigDataviewWindow *window, AcqError &err)
{
    HLConfigDataviewPage *page = HLDataviewOpPageBgFinishTracker::pageById(window, m_id, err);
    if (!page)
        return;
    m_snapshot = QJsonObject();
    page->save(m_snapshot);
    window->pageList().remove(page);
}

// HLDataviewOpPageRemove

HLDataviewOpPageRemove::HLDataviewOpPageRemove(HLConfigDataviewPage *page)
    : HLDataviewOpWindowSpec(page->window()), m_index(int(page->window()->pages().indexOf(page))),
      m_id(page->instanceId()), m_title(page->title())
{
    page->save(m_snapshot);
}

QString HLDataviewOpPageRemove::description() const
{
    return HLDataviewPagesListConfigWidget::tr("Page '%1' removal from dataview window '%2'")
        .arg(m_title, windowTracker().windowTitle());
}

void HLDataviewOpPageRemove::execWindow(HLConfigDataviewWindow *window, AcqError &err)
{
    if (HLConfigDataviewPage *page = HLDataviewOpPageBgFinishTracker::pageById(window, m_id, err))
        window->pageList().remove(page);
}

void HLDataviewOpPageRemove::undoWindow(HLConfigDataviewWindow *window, AcqError &err)
{
    if (std::unique_ptr<HLConfigDataviewPage> page = pageFromSnapshot(window, m_title, m_snapshot, err))
        window->pageList().insert(std::move(page), err, m_index);
}

// HLDataviewOpPageMove

HLDataviewOpPageMove::HLDataviewOpPageMove(HLConfigDataviewPage *page, int newIndex)
    : HLDataviewOpPageSpec(page), m_oldIndex(int(page->window()->pages().indexOf(page))), m_newIndex(newIndex)
{
}

QString HLDataviewOpPageMove::description() const
{
    return HLDataviewPagesListConfigWidget::tr("Change page '%1' list position from %2 to %3")
        .arg(pageTracker().pageTitle())
        .arg(m_oldIndex + 1)
        .arg(m_newIndex + 1);
}

void HLDataviewOpPageMove::execPage(HLConfigDataviewPage *page, AcqError &)
{
    page->window()->pageList().move(page, m_newIndex);
}

void HLDataviewOpPageMove::undoPage(HLConfigDataviewPage *page, AcqError &)
{
    page->window()->pageList().move(page, m_oldIndex);
}

// HLDataviewOpPageChangeTitle

HLDataviewOpPageChangeTitle::HLDataviewOpPageChangeTitle(HLConfigDataviewPage *page, const QString &title)
    : HLPropertySnapshotOp([address = HLDataviewOpPageBgFinishTracker(page)](
                               HLConfig *root, AcqError &err) { return address.findPage(root, err); },
                           page, HLDataviewOpPageChangeTitle::title(), title)
{
    setUnchanged(false);
    const HLDataviewOpPageBgFinishTracker address(page);
    setDescribe([windowTitle = address.windowTitle(), pageTitle = address.pageTitle(), title] {
        return HLDataviewPagesListConfigWidget::tr("Change page of dataview window '%1' title from '%2' to '%3'")
            .arg(windowTitle, pageTitle, title);
    });
    addFinishTracker(address);
}

const HLEditProperty<HLConfigDataviewPage, QString> &HLDataviewOpPageChangeTitle::title()
{
    static const HLEditProperty<HLConfigDataviewPage, QString> p = HLEditProperty<HLConfigDataviewPage, QString>(
        QStringLiteral("Title"), &HLConfigDataviewPage::title, &HLConfigDataviewPage::setTitle);
    return p;
}
