/*
 * Offers stateless functions, in save and restore pairs, that keep a widget's view state in a
 * settings store. A pair meets again when both calls use the same store scope and the same key or
 * prefix. The main window pair takes neither, as it uses fixed keys, so one scope can hold one
 * main window.
 */
#ifndef HLUISTATEHELPERS_H
#define HLUISTATEHELPERS_H

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class HLFreqConfigWidget;
class HLUiStateSettingsStoreIface;
class HLUnitSelectionWidget;
class QHeaderView;
class QMainWindow;
class QSplitter;
class QTabWidget;
class QWidget;
class TableParamsView;
namespace Acq {
class Unit;
}

// Save and restore routines of the common widget kinds, through any view-state scope.
namespace HLUiStateHelpers {
// prefix + "_" + key: one key per family of a widget's settings.
QString prefixedKey(const QString &prefix, const QString &key);
void saveSize(const QWidget *widget, HLUiStateSettingsStoreIface &settings, const QString &key);
// An absent key gives defaultSize.
void restoreSize(QWidget *widget, const HLUiStateSettingsStoreIface &settings, const QString &key,
                 const QSize &defaultSize);
void saveSplitter(const QSplitter *splitter, HLUiStateSettingsStoreIface &settings, const QString &key);
// Call it after the panes are added. With nothing stored, an empty defaultSizes leaves the
// splitter as it is.
void restoreSplitter(QSplitter *splitter, const HLUiStateSettingsStoreIface &settings, const QString &key,
                     const QList<int> &defaultSizes);
void saveTabIndex(const QTabWidget *tabs, HLUiStateSettingsStoreIface &settings, const QString &key);
// An absent key reads 0; a value outside the tabs selects the default index.
void restoreTabIndex(QTabWidget *tabs, const HLUiStateSettingsStoreIface &settings, const QString &key,
                     int defaultIndex);
void saveMainWindow(const QMainWindow *window, HLUiStateSettingsStoreIface &settings);
// Call it once the docks and tool bars exist, since the saved layout is applied to those present.
// Size and position each fall back to their own default.
void restoreMainWindow(QMainWindow *window, const HLUiStateSettingsStoreIface &settings, const QPoint &defaultPos,
                       const QSize &defaultSize, Qt::WindowStates defaultState);
void saveHeader(const QHeaderView *header, HLUiStateSettingsStoreIface &settings, const QString &prefix);
void restoreHeader(QHeaderView *header, HLUiStateSettingsStoreIface &settings, const QString &prefix);
void saveTableView(TableParamsView *view, HLUiStateSettingsStoreIface &settings, const QString &prefix);
void restoreTableView(TableParamsView *view, HLUiStateSettingsStoreIface &settings, const QString &prefix);
void saveUnitSelection(const HLUnitSelectionWidget *widget, HLUiStateSettingsStoreIface &settings,
                       const QString &prefix);
// There is no default parameter here: what shows without stored values is up to the widget.
void restoreUnitSelection(HLUnitSelectionWidget *widget, HLUiStateSettingsStoreIface &settings,
                          const QString &prefix);
void saveFreqWidget(const HLFreqConfigWidget *widget, HLUiStateSettingsStoreIface &settings, const QString &prefix);
// Without a stored multiplier the one of defaultUnit is selected.
void restoreFreqWidget(HLFreqConfigWidget *widget, HLUiStateSettingsStoreIface &settings, const QString &prefix,
                       const Acq::Unit &defaultUnit);
} // namespace HLUiStateHelpers

#endif // HLUISTATEHELPERS_H
