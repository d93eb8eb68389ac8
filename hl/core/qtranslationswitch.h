#ifndef QTRANSLATIONSWITCH_H
#define QTRANSLATIONSWITCH_H

#include <QLocale>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QTranslator;

// The program's user-interface language: empty for the system language, else a language name ("ru", "en").
// Owns one translator per translation module; texts of configurations and editors format numbers with its locale.
// The menu actions that choose the language are QTranslationSwitchActions (hl/widgets). One instance, created on
// first use, main thread.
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

signals:
    // The language name changed.
    void languageChanged(const QString &name);
    // Every setLanguage, changed or not, once the translators are loaded again.
    void languageApplied(const QString &name);

public slots:
    // Reloads every module's translation for the language (a missing file leaves the source texts).
    void setLanguage(const QString &name);

private:
    QTranslationSwitch();

    struct Module
    {
        std::unique_ptr<QTranslator> translator;
        QString name;
        QString dir;
    };

    QString m_language;
    QString m_dir;
    std::vector<Module> m_modules;
};

#endif // QTRANSLATIONSWITCH_H
