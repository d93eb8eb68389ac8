/*
 * Puts a single-instance guard inside the GUI application object: the constructor creates the
 * guard, passes its messages on as the application's own signal, and the other methods hand their
 * calls to it.
 */
#include "platform/singleapp/qtsingleapplication.h"

#include "platform/singleapp/singleappguard.h"

QtSingleApplication::QtSingleApplication(const QString &id, int &argc, char **argv)
    : QApplication(argc, argv)
    , m_guard(new SingleAppGuard(id, this))
{
    // Connecting signal to signal re-emits each text without a slot in between.
    connect(m_guard, &SingleAppGuard::messageReceived, this, &QtSingleApplication::messageReceived);
}

QtSingleApplication::~QtSingleApplication() = default;

bool QtSingleApplication::isRunning() const
{
    return m_guard->isRunning();
}

bool QtSingleApplication::sendMessage(const QString &message, int timeoutMs)
{
    return m_guard->sendMessage(message, timeoutMs);
}
