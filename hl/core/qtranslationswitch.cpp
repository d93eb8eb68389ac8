/*
 * Keeps the interface language and a list of translators, one per module, and swaps their texts
 * when a language is set. Registering a module loads nothing: its file is read by the next
 * setLanguage, so the directory and the modules come first. Listeners are told after the whole
 * list has been reloaded.
 */
#include "hl/core/qtranslationswitch.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

QTranslationSwitch *QTranslationSwitch::instance()
{
    static QTranslationSwitch sw;
    return &sw;
}

QTranslationSwitch::QTranslationSwitch() = default;

QTranslationSwitch::~QTranslationSwitch()
{
    // The application may already be gone at program exit; a translator left installed would dangle.
    if (QCoreApplication::instance()) {
        for (const Module &m : m_modules)
            QCoreApplication::removeTranslator(m.translator.get());
    }
}

QLocale QTranslationSwitch::locale() const
{
    return m_language.isEmpty() ? QLocale::system() : QLocale(m_language);
}

void QTranslationSwitch::setTranslationsDir(const QString &dir)
{
    m_dir = QDir::isAbsolutePath(dir) ? dir : QCoreApplication::applicationDirPath() + QLatin1Char('/') + dir;
    addModule(QStringLiteral("qt"), m_dir);
    addModule(QStringLiteral("qtranslationswitch"), m_dir);
}

void QTranslationSwitch::addModule(const QString &module, const QString &dir)
{
    m_modules.push_back(Module{std::make_unique<QTranslator>(), module, dir.isEmpty() ? m_dir : dir});
}

void QTranslationSwitch::setLanguage(const QString &name)
{
    const bool changed = name != m_language;
    m_language = name;
    // locale() reads m_language, so the new name is stored first. For "ru" the module "qt" then
    // looks for files such as qt_ru.qm.
    const QLocale loc = locale();
    for (const Module &m : m_modules) {
        // Qt asks the translator installed last first, so reinstalling in list order lets later
        // modules win.
        QCoreApplication::removeTranslator(m.translator.get());
        // A missing file is no error: the translator stays empty and the source texts show.
        m.translator->load(loc, m.name, QStringLiteral("_"), m.dir);
        QCoreApplication::installTranslator(m.translator.get());
    }
    emit languageApplied(name);
    if (changed)
        emit languageChanged(name);
}
