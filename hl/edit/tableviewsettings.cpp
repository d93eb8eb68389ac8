/*
 * Supplies shared brushes and stores or restores the layout of a table header. Saving writes the
 * layout twice, once as the latest and once under its column count, so a table whose number of
 * columns varies gets back the layout that fits.
 */
#include "hl/edit/tableviewsettings.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QSettings>

namespace {
QString countKey()
{
    return QStringLiteral("ColumnCnt");
}
QString stateKey()
{
    return QStringLiteral("ColumnsState");
}
} // namespace

TableViewSettings::TableViewSettings()
    : m_lightGray(Qt::lightGray, Qt::SolidPattern)
    , m_red(Qt::red, Qt::SolidPattern)
{}

TableViewSettings *TableViewSettings::instance()
{
    static TableViewSettings settings;
    return &settings;
}

QBrush TableViewSettings::inactiveWindowBrush()
{
    return QGuiApplication::palette().brush(QPalette::Inactive, QPalette::Window);
}

QBrush TableViewSettings::disabledWindowBrush()
{
    return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Window);
}

void TableViewSettings::saveHeaderState(const QHeaderView *header, QSettings *settings, const QString &prefix)
{
    const int n = header->count();
    // A header without columns is skipped, so it does not replace a useful saved layout.
    if (n == 0 || !settings)
        return;
    const QByteArray state = header->saveState();
    settings->setValue(prefix + countKey(), n);
    settings->setValue(prefix + stateKey(), state);
    // With 7 columns this writes "ColumnsState7" after the prefix, which a later save with 5
    // columns leaves alone.
    settings->setValue(prefix + stateKey() + QString::number(n), state);
}

void TableViewSettings::restoreHeaderState(QHeaderView *header, QSettings *settings, const QString &prefix)
{
    const int n = header->count();
    if (n == 0 || !settings)
        return;
    // The default 0 never equals n here, so a missing count leads to the numbered key.
    const int stored = settings->value(prefix + countKey(), 0).toInt();
    const QByteArray state = stored == n ? settings->value(prefix + stateKey()).toByteArray()
                                         : settings->value(prefix + stateKey() + QString::number(n)).toByteArray();
    if (!state.isEmpty())
        header->restoreState(state);
}
