#ifndef QTSINGLEAPPLICATION_H
#define QTSINGLEAPPLICATION_H

#include <QApplication>
#include <QString>

class SingleAppGuard;

// The GUI application object that keeps one instance per user: see SingleAppGuard. Constructed in main with the
// application id and the command line; the guard is taken at construction.
class QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleApplication(const QString &id, int &argc, char **argv);
    ~QtSingleApplication() override;

    bool isRunning() const;
    bool sendMessage(const QString &message, int timeoutMs);

signals:
    void messageReceived(const QString &message);

private:
    SingleAppGuard *m_guard;
};

#endif // QTSINGLEAPPLICATION_H
