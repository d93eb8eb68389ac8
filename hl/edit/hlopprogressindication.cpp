#include "hl/edit/hlopprogressindication.h"

#include "hl/core/hlerrorindication.h"
#include "hl/edit/esckeyfilter.h"
#include "hl/edit/hleditlog.h"
#include "hl/edit/hlmainwindowtracker.h"
#include "hl/edit/hlmessagebox.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QTimer>

#include <climits>

HLOpProgressIndication::HLOpProgressIndication(QObject *parent)
    : QObject(parent)
    , m_escFilter(new EscKeyFilter(this))
{
    static const bool registered = [] {
        qRegisterMetaType<HLProgressState>("HLProgressState");
        qRegisterMetaType<HLFinishState>("HLFinishState");
        qRegisterMetaType<HLOpInfo>("HLOpInfo");
        return true;
    }();
    Q_UNUSED(registered)
}

HLOpProgressIndication::~HLOpProgressIndication() = default;

HLOpProgressIndication *HLOpProgressIndication::instance()
{
    static HLOpProgressIndication *const indication = [] {
        static HLOpProgressIndication object;
        // It works in the GUI thread whichever thread asks first.
        if (QCoreApplication *app = QCoreApplication::instance())
            object.moveToThread(app->thread());
        return &object;
    }();
    return indication;
}

void HLOpProgressIndication::setEnabled(bool en)
{
    m_enabled = en;
}

void HLOpProgressIndication::setShowDelays(int showMs, int unblockedShowMs)
{
    m_showDelayMs = showMs;
    m_unblockedShowDelayMs = unblockedShowMs;
}

void HLOpProgressIndication::blockIndication(bool block)
{
    if (!m_dialog)
        return;
    m_dialog->setMinimumDuration(block ? INT_MAX : m_unblockedShowDelayMs);
    // A hidden dialog past its first value would still pop up when the delay given at the start runs out, and a
    // new delay would never start: restart the delay from now and put the value back.
    if (!m_dialog->isVisible() && !m_dialog->wasCanceled() && m_dialog->maximum() > m_dialog->minimum() &&
        m_dialog->value() > m_dialog->minimum()) {
        const int value = m_dialog->value();
        m_dialog->reset();
        m_dialog->setValue(m_dialog->minimum());
        m_dialog->setValue(value);
    }
}

void HLOpProgressIndication::showOpStart(HLOpInfo opInfo)
{
    qCDebug(lcHlEdit) << "op start";
    if (m_currentOp.type || !m_enabled)
        return;
    m_currentOp = opInfo;
    delete m_dialog.data();

    auto *dialog = new QProgressDialog(HLMainWindowTracker::instance()->topWindow(),
                                       Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_dialog = dialog;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumWidth(300);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    const QString name = opInfo.type ? opInfo.type->name() : QString();
    // Progress texts may name files and records: shown as written.
    dialog->setLabel(HLMessageBox::messageLabel(QString(), dialog));
    dialog->setWindowTitle(name);
    dialog->setLabelText(name);
    // A busy bar until the task reports how far it is.
    dialog->setRange(0, 0);
    dialog->setValue(0);
    dialog->setMinimumDuration(m_showDelayMs);
    if (opInfo.cancelTrigger)
        connect(dialog, &QProgressDialog::canceled, this, &HLOpProgressIndication::onOpCancelRequest);
    else
        dialog->setCancelButton(nullptr);
    dialog->installEventFilter(m_escFilter);
    emit stateChanged(true);
}

void HLOpProgressIndication::showOpProgress(QString id, HLProgressState progr)
{
    if (!m_dialog || id != m_currentOp.id || !m_currentOp.type)
        return;
    // Cancelled: the dialog hid itself, and a value set now would show it again until the task stops.
    if (m_dialog->wasCanceled())
        return;
    if (!progr.text.isEmpty())
        m_dialog->setLabelText(progr.text);
    // Without a total the bar stays busy.
    if (progr.total <= 0)
        return;
    // QProgressDialog works in int; larger counts are scaled down together.
    qint64 done = progr.done;
    qint64 total = progr.total;
    while (total > INT_MAX || done > INT_MAX) {
        total /= 2;
        done /= 2;
    }
    m_dialog->setMaximum(int(total));
    m_dialog->setValue(int(done < total ? done : total - 1));
}

void HLOpProgressIndication::showOpFinish(QString id, HLFinishState state)
{
    qCDebug(lcHlEdit) << "op finish" << id;
    if (!m_waitedId.isEmpty() && id == m_waitedId) {
        m_waitedId.clear();
        m_waitedResult = state;
    }
    if (!m_currentOp.type || id != m_currentOp.id)
        return;
    if (m_dialog) {
        // Closing a progress dialog emits canceled: that must not reach the finished operation.
        disconnect(m_dialog.data(), &QProgressDialog::canceled, this, &HLOpProgressIndication::onOpCancelRequest);
        m_dialog->close();
        m_dialog->deleteLater();
    }
    const HLOpTypeDescription *type = m_currentOp.type;
    const bool ok = state.error.isSuccess();
    if (ok && type->reportSuccess())
        emit opSuccessFinished(tr("%1:%2").arg(type->name(), tr("Operation finished successfully")));
    else if (!ok && type->reportError())
        HLErrorIndication::msgBoxIndication()->showErrorMsg(
            tr("%1: %2").arg(type->name(), tr("Operation finished with error")), state.error);
    m_currentOp = HLOpInfo();
    emit stateChanged(false);
}

void HLOpProgressIndication::showOpFinish(QString id)
{
    showOpFinish(id, HLFinishState());
}

void HLOpProgressIndication::onOpCancelRequest()
{
    if (m_currentOp.cancelTrigger)
        m_currentOp.cancelTrigger->cancel();
}

bool HLOpProgressIndication::waitOpStart(const QString &id, HLFinishState &result)
{
    result = HLFinishState();
    qCDebug(lcHlEdit) << "op start wait" << id;
    m_waitedId = id;
    m_waitedResult = HLFinishState();
    // Wakes the loop at least every 100 ms.
    QTimer wake;
    wake.start(100);
    while (!m_waitedId.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    result = m_waitedResult;
    return true;
}
