/*
 * Links one checkable tool action to the storage write control of the current scheme. init finds
 * the control and wires the request signals to it, and setSession then decides whether the action
 * can be used. A click becomes a timed start or stop request, while notices from the storage side
 * set the check mark. Both paths share m_writing, which stops either from repeating what the other
 * has already done.
 */
#include "hl/dataview/runtime/hldataviewstoragemanualwritectrl.h"

#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlstorage.h"
#include "hl/storage/hlstoragewritectrl.h"

#include <QAction>
#include <QIcon>

HLDataviewStorageManualWriteCtrl::HLDataviewStorageManualWriteCtrl(QObject *parent)
    : QObject(parent)
{
    HLRelTime::registerMetaType();
}

HLDataviewStorageManualWriteCtrl::~HLDataviewStorageManualWriteCtrl() = default;

void HLDataviewStorageManualWriteCtrl::init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &,
                                            HLDataviewExecUI *ui)
{
    // A scheme of an earlier run keeps nothing of this item.
    disconnect(this, &HLDataviewStorageManualWriteCtrl::writeStartRequest, nullptr, nullptr);
    disconnect(this, &HLDataviewStorageManualWriteCtrl::writeStopRequest, nullptr, nullptr);
    // init may run again for another scheme, so the action of the former run goes first; the
    // QPointer then reads null, also when this run returns early below.
    delete m_action.data();
    m_scheme = scheme;
    auto *storage = scheme ? dynamic_cast<HLStorage *>(scheme->storage()) : nullptr;
    HLStorageWriteCtrl *ctrl = storage ? storage->writeCtrl() : nullptr;
    m_enabled = ctrl && scheme->execMode() && scheme->execMode()->isAcquisition();
    if (!m_enabled)
        return;
    connect(this, &HLDataviewStorageManualWriteCtrl::writeStartRequest, ctrl, &HLStorageWriteCtrl::writeStart);
    connect(this, &HLDataviewStorageManualWriteCtrl::writeStopRequest, ctrl, &HLStorageWriteCtrl::writeStop);
    m_action = new QAction(this);
    m_action->setCheckable(true);
    // Stays disabled until setSession brings a session with storage enabled.
    m_action->setEnabled(false);
    m_action->setIcon(QIcon(QStringLiteral(":/hlicons/recording.png")));
    m_action->setShortcut(QKeySequence(tr("Ctrl+Shift+W")));
    if (ui)
        ui->addToolAction(m_action, QString(), true);
    connect(m_action, &QAction::triggered, this, &HLDataviewStorageManualWriteCtrl::onActionActivated);
    retranslate();
}

void HLDataviewStorageManualWriteCtrl::setSession(const HLExecSessionInfo *session)
{
    if (m_enabled && m_action)
        m_action->setEnabled(session && session->isStorageEnabled());
}

void HLDataviewStorageManualWriteCtrl::storageWriteStarted(HLRelTime)
{
    if (m_writing)
        return;
    m_writing = true;
    // setChecked emits toggled but not triggered, so a notice does not come back through
    // onActionActivated as a new request.
    if (m_action)
        m_action->setChecked(true);
}

void HLDataviewStorageManualWriteCtrl::storageWriteStopped(HLRelTime)
{
    if (!m_writing)
        return;
    m_writing = false;
    if (m_action)
        m_action->setChecked(false);
}

void HLDataviewStorageManualWriteCtrl::retranslate()
{
    if (m_action)
        m_action->setText(tr("Storage Writing"));
}

void HLDataviewStorageManualWriteCtrl::clearSession()
{
    if (m_action)
        m_action->setEnabled(false);
}

void HLDataviewStorageManualWriteCtrl::cleanup()
{
    // Drops only the pointer; the action remains a child of this object.
    m_action = nullptr;
}

void HLDataviewStorageManualWriteCtrl::onActionActivated(bool en)
{
    if (!m_enabled || en == m_writing || !m_scheme)
        return;
    // Set before the request goes out, so the notice that answers it finds the state already
    // current and returns early; the click itself has already changed the check mark.
    m_writing = en;
    const HLRelTime time = m_scheme->acqTracker()->currentTime();
    if (en)
        emit writeStartRequest(time);
    else
        emit writeStopRequest(time);
}
