#ifndef QTRANSLATIONSWITCHACTIONS_H
#define QTRANSLATIONSWITCHACTIONS_H

#include <QList>
#include <QObject>

class QAction;
class QActionGroup;

// The three checkable, exclusive actions of the Language menu (system, Russian, English) over the process-wide
// QTranslationSwitch: triggering one sets its language; the checked action and the texts follow every language
// the switch applies. One instance, created on first use, main thread.
class QTranslationSwitchActions : public QObject
{
    Q_OBJECT
public:
    static QTranslationSwitchActions *instance();
    ~QTranslationSwitchActions() override;

    // System, Russian, English; each carries its language name as data.
    QList<QAction *> actions() const;

public slots:
    // Sets the action's language unless it is the current one already.
    void onLanguageChanged(QAction *action);

private:
    QTranslationSwitchActions();

    void applied(const QString &name);
    void retranslateActions();

    QActionGroup *m_group;
    QAction *m_system;
    QAction *m_russian;
    QAction *m_english;
};

#endif // QTRANSLATIONSWITCHACTIONS_H
