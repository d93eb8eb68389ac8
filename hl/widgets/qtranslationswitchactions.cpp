/*
 * Keeps a group of language actions and the process-wide QTranslationSwitch in step. A triggered
 * action passes its language to the switch, and the switch's languageApplied signal comes back to
 * check the matching action and renew the texts. The check mark thus also follows language changes
 * made elsewhere.
 */
#include "hl/widgets/qtranslationswitchactions.h"

#include "hl/core/qtranslationswitch.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initTranslationSwitchResources()
{
    Q_INIT_RESOURCE(qtranslationswitch);
}

QTranslationSwitchActions *QTranslationSwitchActions::instance()
{
    // Built on the first call and destroyed at program exit.
    static QTranslationSwitchActions actions;
    return &actions;
}

QTranslationSwitchActions::QTranslationSwitchActions()
    : m_group(new QActionGroup(this))
{
    // Must come before the icons below, which are loaded from this resource.
    initTranslationSwitchResources();
    m_group->setExclusive(true);
    const auto make = [this](const QString &lang, const QString &icon) {
        // An action created with the group as its parent joins the group by itself.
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
    // triggered() does not fire for setChecked(), so the check made in applied() cannot set the
    // language again.
    connect(m_group, &QActionGroup::triggered, this, &QTranslationSwitchActions::onLanguageChanged);

    QTranslationSwitch *sw = QTranslationSwitch::instance();
    connect(sw, &QTranslationSwitch::languageApplied, this, &QTranslationSwitchActions::applied);
    // Picks up the language already in force, for which no signal will come.
    applied(sw->language());
}

QTranslationSwitchActions::~QTranslationSwitchActions() = default;

QList<QAction *> QTranslationSwitchActions::actions() const
{
    return {m_system, m_russian, m_english};
}

void QTranslationSwitchActions::onLanguageChanged(QAction *action)
{
    QTranslationSwitch *sw = QTranslationSwitch::instance();
    const QString name = action->data().toString();
    if (name != sw->language())
        sw->setLanguage(name);
}

void QTranslationSwitchActions::applied(const QString &name)
{
    // The exclusive group unchecks the previous action. A name that matches none leaves the check
    // mark where it was.
    for (QAction *a : actions()) {
        if (a->data().toString() == name)
            a->setChecked(true);
    }
    retranslateActions();
}

void QTranslationSwitchActions::retranslateActions()
{
    // The texts keep the switch's translation context.
    m_system->setText(QCoreApplication::translate("QTranslationSwitch", "System"));
    m_system->setToolTip(QCoreApplication::translate("QTranslationSwitch", "Set system language"));
    m_russian->setText(QCoreApplication::translate("QTranslationSwitch", "Russian"));
    m_russian->setToolTip(QCoreApplication::translate("QTranslationSwitch", "Set russian language"));
    m_english->setText(QCoreApplication::translate("QTranslationSwitch", "English"));
    m_english->setToolTip(QCoreApplication::translate("QTranslationSwitch", "Set english language"));
}
