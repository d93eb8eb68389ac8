#include "hl/core/qtranslationswitch.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QTranslator>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initTranslationSwitchResources()
{
    Q_INIT_RESOURCE(qtranslationswitch);
}

QTranslationSwitch *QTranslationSwitch::instance()
{
    static QTranslationSwitch sw;
    return &sw;
}

QTranslationSwitch::QTranslationSwitch()
    : m_group(new QActionGroup(this))
{
    initTranslationSwitchResources();
    m_group->setExclusive(true);
    const auto make = [this](const QString &lang, const QString &icon) {
        auto *a = new QAction(m_group);
        a->setCheckable(true);
        a->setData(lang);
        if (!icon.isEmpty())
            a->setIcon(QIcon(icon));
        return a;
    };
    m_system = make(QString(), QString());
    m_russian = make(QStringLiteral("ru"), QStringLiteral(":/qtranslationswitch/lang/ru.png"));
    m_english = make(QStringLiteral("en"), QStringLiteral(":/qtranslationswitch/lang/en.png"));
    m_system->setChecked(true);
    connect(m_group, &QActionGroup::triggered, this, &QTranslationSwitch::onLanguageChanged);
    retranslateActions();
}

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

QList<QAction *> QTranslationSwitch::actions() const
{
    return {m_system, m_russian, m_english};
}

void QTranslationSwitch::setLanguage(const QString &name)
{
    const bool changed = name != m_language;
    m_language = name;
    const QLocale loc = locale();
    for (QAction *a : actions()) {
        if (a->data().toString() == name)
            a->setChecked(true);
    }
    for (const Module &m : m_modules) {
        QCoreApplication::removeTranslator(m.translator.get());
        // A missing file is no error: the translator stays empty and the source texts show.
        m.translator->load(loc, m.name, QStringLiteral("_"), m.dir);
        QCoreApplication::installTranslator(m.translator.get());
    }
    retranslateActions();
    if (changed)
        emit languageChanged(name);
}

void QTranslationSwitch::onLanguageChanged(QAction *action)
{
    const QString name = action->data().toString();
    if (name != m_language)
        setLanguage(name);
}

void QTranslationSwitch::retranslateActions()
{
    m_system->setText(tr("System"));
    m_system->setToolTip(tr("Set system language"));
    m_russian->setText(tr("Russian"));
    m_russian->setToolTip(tr("Set russian language"));
    m_english->setText(tr("English"));
    m_english->setToolTip(tr("Set english language"));
}
