#include "hl/core/qtranslationswitch.h"

QTranslationSwitch *QTranslationSwitch::instance()
{
    static QTranslationSwitch sw;
    return &sw;
}

QLocale QTranslationSwitch::locale() const
{
    return m_language.isEmpty() ? QLocale::system() : QLocale(m_language);
}

void QTranslationSwitch::setLanguage(const QString &name)
{
    if (name == m_language)
        return;
    m_language = name;
    emit languageChanged(name);
}
