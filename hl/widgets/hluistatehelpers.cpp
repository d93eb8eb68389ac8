/*
 * Moves view state between widgets and a settings store. Sizes, splitters, tabs and the main
 * window are written and read here value by value, with the caller's defaults for what is not
 * stored. For headers, tables, unit selections and frequency widgets the functions just pass on
 * the underlying settings object and a prefix, and the called code does the storing. Each restore
 * reads what its save wrote, so the two must be changed together.
 */
#include "hl/widgets/hluistatehelpers.h"

#include "acq/core/acqunit.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableviewsettings.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QSplitter>
#include <QTabWidget>

// For example, "left" and "width" give "left_width", so two widgets of one kind can share a
// settings group under different prefixes.
QString HLUiStateHelpers::prefixedKey(const QString &prefix, const QString &key)
{
    return prefix + QLatin1Char('_') + key;
}

void HLUiStateHelpers::saveSize(const QWidget *widget, HLUiStateSettingsStoreIface &settings, const QString &key)
{
    settings.setValue(key, widget->size());
}

void HLUiStateHelpers::restoreSize(QWidget *widget, const HLUiStateSettingsStoreIface &settings, const QString &key,
                                   const QSize &defaultSize)
{
    widget->resize(settings.value(key, defaultSize).toSize());
}

void HLUiStateHelpers::saveSplitter(const QSplitter *splitter, HLUiStateSettingsStoreIface &settings,
                                    const QString &key)
{
    settings.setValue(key, splitter->saveState());
}

void HLUiStateHelpers::restoreSplitter(QSplitter *splitter, const HLUiStateSettingsStoreIface &settings,
                                       const QString &key, const QList<int> &defaultSizes)
{
    // An absent key reads as an empty array, which selects the defaults. setSizes() treats them as
    // weights: {200, 600} in a splitter with 400 pixels for its panes gives about 100 and 300,
    // minimum widths permitting.
    const QByteArray state = settings.value(key).toByteArray();
    if (!state.isEmpty())
        splitter->restoreState(state);
    else if (!defaultSizes.isEmpty())
        splitter->setSizes(defaultSizes);
}

void HLUiStateHelpers::saveTabIndex(const QTabWidget *tabs, HLUiStateSettingsStoreIface &settings, const QString &key)
{
    settings.setValue(key, tabs->currentIndex());
}

void HLUiStateHelpers::restoreTabIndex(QTabWidget *tabs, const HLUiStateSettingsStoreIface &settings,
                                       const QString &key, int defaultIndex)
{
    // With three tabs, a stored 2 selects the last tab and a stored 4 falls back to defaultIndex.
    // So does the -1 that a tab widget without tabs saves.
    const int index = settings.value(key).toInt();
    tabs->setCurrentIndex(index >= 0 && index < tabs->count() ? index : defaultIndex);
}

void HLUiStateHelpers::saveMainWindow(const QMainWindow *window, HLUiStateSettingsStoreIface &settings)
{
    // The 0 is the layout version: restoreState() refuses data saved under another number, so
    // change both together. Qt finds docks and tool bars by object name, so each needs a unique
    // one.
    settings.setValue(HLUiStateKeys::winState(), window->saveState(0));
    settings.setValue(HLUiStateKeys::winSize(), window->size());
    settings.setValue(HLUiStateKeys::winPos(), window->pos());
    settings.setValue(HLUiStateKeys::winMaximized(), window->isMaximized());
    settings.setValue(HLUiStateKeys::winFullScreen(), window->isFullScreen());
}

void HLUiStateHelpers::restoreMainWindow(QMainWindow *window, const HLUiStateSettingsStoreIface &settings,
                                         const QPoint &defaultPos, const QSize &defaultSize,
                                         Qt::WindowStates defaultState)
{
    // Size and position are set before the window state so that leaving maximized or full-screen
    // mode has a normal geometry to return to.
    window->resize(settings.value(HLUiStateKeys::winSize(), defaultSize).toSize());
    window->move(settings.value(HLUiStateKeys::winPos(), defaultPos).toPoint());
    Qt::WindowStates state = defaultState;
    // A stored layout marks an earlier save, and then defaultState no longer counts: with both
    // flags false the window opens normal even if the default is maximized. If both are true,
    // maximized wins because it is tested first.
    if (settings.contains(HLUiStateKeys::winState())) {
        window->restoreState(settings.value(HLUiStateKeys::winState()).toByteArray(), 0);
        if (settings.value(HLUiStateKeys::winMaximized()).toBool())
            state = Qt::WindowMaximized;
        else if (settings.value(HLUiStateKeys::winFullScreen()).toBool())
            state = Qt::WindowFullScreen;
        else
            state = Qt::WindowNoState;
    }
    window->setWindowState(state);
}

void HLUiStateHelpers::saveHeader(const QHeaderView *header, HLUiStateSettingsStoreIface &settings,
                                  const QString &prefix)
{
    TableViewSettings::saveHeaderState(header, settings.settings(), prefix);
}

void HLUiStateHelpers::restoreHeader(QHeaderView *header, HLUiStateSettingsStoreIface &settings, const QString &prefix)
{
    TableViewSettings::restoreHeaderState(header, settings.settings(), prefix);
}

void HLUiStateHelpers::saveTableView(TableParamsView *view, HLUiStateSettingsStoreIface &settings,
                                     const QString &prefix)
{
    view->saveState(settings.settings(), prefix);
}

void HLUiStateHelpers::restoreTableView(TableParamsView *view, HLUiStateSettingsStoreIface &settings,
                                        const QString &prefix)
{
    view->restoreState(settings.settings(), prefix);
}

void HLUiStateHelpers::saveUnitSelection(const HLUnitSelectionWidget *widget, HLUiStateSettingsStoreIface &settings,
                                         const QString &prefix)
{
    widget->saveUiState(settings.settings(), prefix);
}

void HLUiStateHelpers::restoreUnitSelection(HLUnitSelectionWidget *widget, HLUiStateSettingsStoreIface &settings,
                                            const QString &prefix)
{
    widget->restoreUiState(settings.settings(), prefix);
}

void HLUiStateHelpers::saveFreqWidget(const HLFreqConfigWidget *widget, HLUiStateSettingsStoreIface &settings,
                                      const QString &prefix)
{
    widget->saveUiState(settings.settings(), prefix);
}

void HLUiStateHelpers::restoreFreqWidget(HLFreqConfigWidget *widget, HLUiStateSettingsStoreIface &settings,
                                         const QString &prefix, const Acq::Unit &defaultUnit)
{
    // Just the multiplier of defaultUnit is handed on, as an int; nothing else of the unit is
    // used.
    widget->restoreUiState(settings.settings(), prefix, static_cast<int>(defaultUnit.multiplier()));
}
