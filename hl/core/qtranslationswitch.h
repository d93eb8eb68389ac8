#ifndef QTRANSLATIONSWITCH_H
#define QTRANSLATIONSWITCH_H

#include <QLocale>
#include <QObject>
#include <QString>

// The program's user-interface language: empty for the system language, else a language name ("ru", "en").
// Texts of configurations and editors format numbers with its locale. One instance, main thread.
class QTranslationSwitch : public QObject
{
    Q_OBJECT
public:
    static QTranslationSwitch *instance();

    QString language() const { return m_language; }
    // The locale of the chosen language, or the system locale while none is chosen.
    QLocale locale() const;

signals:
    void languageChanged(const QString &name);

public slots:
    void setLanguage(const QString &name);

private:
    QTranslationSwitch() = default;

    QString m_language;
};

#endif // QTRANSLATIONSWITCH_H
