#ifndef QTRANSLATIONSWITCH_H
#define QTRANSLATIONSWITCH_H

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QTranslator;

// The program's user-interface language: empty for the system language, else a language name ("ru", "en").
// Owns one translator per translation module and the three language actions of the Language menu; texts of
// configurations and editors format numbers with its locale. One instance, created on first use, main thread.
class QTranslationSwitch : public QObject
{
    Q_OBJECT
public:
    static QTranslationSwitch *instance();
    ~QTranslationSwitch() override;

    QString language() const { return m_language; }
    // The locale of the chosen language, or the system locale while none is chosen.
    QLocale locale() const;

    // A relative dir is taken below the program's directory; registers the modules "qt" and
    // "qtranslationswitch" there.
    void setTranslationsDir(const QString &dir);
    QString translationsDir() const { return m_dir; }
    // Registers a module with a translator of its own; an empty dir means the translations directory now.
    void addModule(const QString &module, const QString &dir = QString());
    // System, Russian, English, checkable and exclusive.
    QList<QAction *> actions() const;

signals:
    void languageChanged(const QString &name);

public slots:
    // Reloads every module's translation for the language (a missing file leaves the source texts).
    void setLanguage(const QString &name);
    void onLanguageChanged(QAction *action);

private:
    QTranslationSwitch();

    struct Module
    {
        std::unique_ptr<QTranslator> translator;
        QString name;
        QString dir;
    };

    void retranslateActions();

    QString m_language;
    QString m_dir;
    std::vector<Module> m_modules;
    QActionGroup *m_group;
    QAction *m_system;
    QAction *m_russian;
    QAction *m_english;
};

#endif // QTRANSLATIONSWITCH_H
