/*
 * Keeps one QSettings object positioned in the group of whichever widget handle used it last. A
 * handle calls openGroup before each access, which leaves the previous handle's group and enters
 * its own, and its destructor calls closeGroup. The shared state is m_groupOwner, which is null
 * when only the outer group is open. The splitter functions at the end build on the handle's value
 * and setValue.
 */
#include "hl/edit/hluistatesettings.h"

#include <QSplitter>

// The default QSettings constructor takes the organization and application names from
// QCoreApplication, so these must be set before the first call of instance().
HLUiStateSettings::HLUiStateSettings()
{
    beginGroup(QStringLiteral("HLUiState"));
}

HLUiStateSettings::~HLUiStateSettings()
{
    // Groups end in reverse order: first a widget group that is still open, then the outer one
    // from the constructor.
    if (m_groupOwner)
        endGroup();
    endGroup();
}

HLUiStateSettings &HLUiStateSettings::instance()
{
    static HLUiStateSettings store;
    return store;
}

void HLUiStateSettings::openGroup(const HLUiStateWidgetSettings *w)
{
    // Handles are compared by address, so repeated access through the same handle does not reopen
    // its group.
    if (m_groupOwner == w)
        return;
    if (m_groupOwner)
        endGroup();
    m_groupOwner = w;
    beginGroup(w->group());
}

void HLUiStateSettings::closeGroup(const HLUiStateWidgetSettings *w)
{
    // A handle that lost its turn to another must not end the other's group.
    if (m_groupOwner != w)
        return;
    endGroup();
    m_groupOwner = nullptr;
}

HLUiStateWidgetSettings::HLUiStateWidgetSettings(const QString &group)
    : m_group(group)
    , m_store(&HLUiStateSettings::instance())
{}

HLUiStateWidgetSettings::~HLUiStateWidgetSettings()
{
    // Without this, m_groupOwner would keep a dead address, and a later handle created at the same
    // address would be taken for the owner and use the wrong group.
    m_store->closeGroup(this);
}

void HLUiStateWidgetSettings::setValue(const QString &key, const QVariant &value)
{
    m_store->openGroup(this);
    m_store->QSettings::setValue(key, value);
}

QVariant HLUiStateWidgetSettings::value(const QString &key, const QVariant &defaultValue) const
{
    m_store->openGroup(this);
    return m_store->QSettings::value(key, defaultValue);
}

bool HLUiStateWidgetSettings::contains(const QString &key) const
{
    m_store->openGroup(this);
    return m_store->QSettings::contains(key);
}

QSettings *HLUiStateWidgetSettings::settings()
{
    // The returned object stays in this group only until another handle is used or this one is
    // destroyed, so use it at once.
    m_store->openGroup(this);
    return m_store;
}

const QSettings *HLUiStateWidgetSettings::settings() const
{
    m_store->openGroup(this);
    return m_store;
}

void HLProcModuleConfigWidgetStateSettings::restoreInChSplitter(QSplitter *splitter)
{
    restoreSplitter(splitter, QStringLiteral("InChSplitterState"), {400, 500});
}

void HLProcModuleConfigWidgetStateSettings::saveInChSplitter(const QSplitter *splitter)
{
    saveSplitter(splitter, QStringLiteral("InChSplitterState"));
}

void HLProcModuleConfigWidgetStateSettings::restoreOutChSplitter(QSplitter *splitter)
{
    restoreSplitter(splitter, QStringLiteral("OutChSplitterState"), {200, 400});
}

void HLProcModuleConfigWidgetStateSettings::saveOutChSplitter(const QSplitter *splitter)
{
    saveSplitter(splitter, QStringLiteral("OutChSplitterState"));
}

void HLProcModuleConfigWidgetStateSettings::restoreSplitter(QSplitter *splitter, const QString &key,
                                                            const QList<int> &defaultSizes)
{
    if (!splitter)
        return;
    const QByteArray state = value(key).toByteArray();
    // A missing key gives an empty array; that and a state the splitter rejects both lead to the
    // default sizes.
    if (state.isEmpty() || !splitter->restoreState(state))
        splitter->setSizes(defaultSizes);
}

void HLProcModuleConfigWidgetStateSettings::saveSplitter(const QSplitter *splitter, const QString &key)
{
    if (splitter)
        setValue(key, splitter->saveState());
}
