/*
 * Checks that the program finds Russian translations for the texts it asks for. A recording
 * translator sits behind the real ones and notes the lookups that reach it; the test cases open
 * windows or call name functions to cause lookups, then take the recorded list and require it to
 * be empty. Some texts are also compared word for word. The recorder and the current language are
 * shared by all cases, so the recorder is emptied before each one. Cases that open the script
 * database start the fixture themselves and stop it once their windows are gone.
 */
#include "acq/core/acqlog.h"
#include "acq/core/acqstderrors.h"
#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/acqdevicetypeseries.h"
#include "acq/devices/adc/acqdevadctare.h"
#include "acq/devices/signals/acqanalogsignalmultipointconfig.h"
#include "acq/devices/signals/acqsignaltype.h"
#include "acq/z780/acqz780.h"
#include "app/configurator/axwconfiguratormode.h"
#include "app/configurator/axwscriptinfoconfigpage.h"
#include "app/dbconparamsconfigdialog.h"
#include "app/experiment/axwexperimentexecution.h"
#include "app/experiment/experimentmodeselectionwidget.h"
#include "app/mainwindow.h"
#include "app/opselectiondialog.h"
#include "app/recording/experimentfinishdialog.h"
#include "db/dbconnectionparams.h"
#include "db/dbstderrors.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconverterrtdconfig.h"
#include "hl/config/converters/hldataconvertertcconfig.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/dsp/hlconfigmathwindowtypes.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/config/setpoints/hlconfigsetpointlevel.h"
#include "hl/config/signals/hlsignalplugin.h"
#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/config/timeformats/hltimeformatplugin.h"
#include "hl/config/timeformats/hltimeformatrelativetimeconfig.h"
#include "hl/config/values/hlconfigdecimalpointsymbols.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "hl/config/values/hlconfigrealvalueformattypes.h"
#include "hl/config/values/hlconfigsinvaluetypes.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/dataview/model/hlconfigappearenums.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlconfiggraphcursorappear.h"
#include "hl/dataview/model/hlconfiggraphlineappear.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/dataview/timeformats/hltimeformats.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/export/hldataexportmera.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstoragefileaccess.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/qtranslationswitchactions.h"
#include "tests/app/appdbfixture.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmessagebox.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QMutex>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTranslator>

namespace {
// Installed before the program's translators, so asked last: it records every text that none of them knows.
class MissedTexts final : public QTranslator
{
public:
    // A QTranslator without a loaded file counts as empty, and installTranslator() then reports
    // failure and sends no LanguageChange event. This one has no file but must still count as a
    // working translator.
    bool isEmpty() const override { return false; }
    // Returning a null string tells Qt that there is no answer here, so Qt falls back to the
    // source text and recording does not change what is shown. The plural count is ignored, so all
    // forms of one text share an entry.
    QString translate(const char *context, const char *source, const char *disambiguation, int) const override
    {
        // Qt asks for its layout direction on every switch; no catalogue answers it and left-to-right is right.
        if (source && *source && qstrcmp(source, "QT_LAYOUT_DIRECTION") != 0) {
            // Qt allows translation from any thread, so the set is guarded. Both members are
            // mutable because translate() is const in QTranslator.
            QMutexLocker lock(&m_mutex);
            // Context Dialog, source Open and disambiguation menu are stored as Dialog: "Open"
            // (menu); without a disambiguation the entry ends at the closing quote. Being a set,
            // it keeps a text that is asked for many times as one entry.
            m_missed.insert(QString::fromUtf8(context) + QStringLiteral(": \"") + QString::fromUtf8(source) +
                            (disambiguation && *disambiguation
                                 ? QStringLiteral("\" (") + QString::fromUtf8(disambiguation) + QLatin1Char(')')
                                 : QStringLiteral("\"")));
        }
        return QString();
    }
    // Hands over the recorded texts and empties the set under one lock, so no text is lost in
    // between. QSet has no fixed order; sorting makes failure messages comparable between runs.
    QStringList take()
    {
        QMutexLocker lock(&m_mutex);
        QStringList list = m_missed.values();
        m_missed.clear();
        list.sort();
        return list;
    }

private:
    mutable QMutex m_mutex;
    mutable QSet<QString> m_missed;
};

// Asks every kind registered in one plugin family for two texts. The results are not used: the
// lookup is what counts, as an untranslated text ends up in the recorder.
template <class Base> void askFamily()
{
    for (const Base *kind : HLPluginFamily<Base>::instance().plugins()) {
        kind->displayName();
        kind->description();
    }
}

// Takes any list of pointers to objects with displayName(); a list of plain values would not
// compile. As in askFamily, the returned text is not used.
template <class List> void askNames(const List &values)
{
    for (const auto *value : values)
        value->displayName();
}

// Looks the menu up by object name, which stays the same in every language, at any depth below the
// menu bar. A missing menu gives a marker such as <no menuFile>, so the comparison fails with a
// readable message instead of a null pointer access.
QString menuTitle(QMainWindow &window, const char *name)
{
    auto *menu = window.menuBar()->findChild<QMenu *>(QLatin1String(name));
    return menu ? menu->title() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}
} // namespace

// The program in Russian: the compiled translations beside the program answer each module's texts, and every
// text the program asks for at run time is found under the context it asks with.
class TestRussian : public QObject
{
    Q_OBJECT
    MissedTexts m_missed;
    // Used by the cases that need a database, which call initCase() and init() in their own
    // bodies; the text-only cases make no call on it.
    AppTest::DbFixture m_db{QStringLiteral("axwtapp_russian")};

private slots:
    void initTestCase()
    {
        // Qt searches the newest translator first, so the recorder has to go in before any window
        // brings in the real ones. Qt does not take ownership; the member stays installed until
        // cleanupTestCase() removes it.
        QCoreApplication::installTranslator(&m_missed);
        // Russian chosen in an earlier run: the first window registers the program's modules, from "translations"
        // beside the program, and switches to the stored language.
        HLUiStateWidgetSettings(QStringLiteral("AXWMainWindow"))
            .setValue(HLUiStateKeys::language(), QStringLiteral("ru"));
        MainWindow window;
        // A failure here makes Qt Test skip the cases, which all rely on Russian being active.
        QCOMPARE(QTranslationSwitch::instance()->language(), QStringLiteral("ru"));
    }
    void cleanupTestCase()
    {
        HLUiStateWidgetSettings(QStringLiteral("AXWMainWindow")).setValue(HLUiStateKeys::language(), QString());
        QTranslationSwitch::instance()->setLanguage(QString());
        QCoreApplication::removeTranslator(&m_missed);
    }
    // Drops what initTestCase() recorded, and what was left by a case that stopped at a failed
    // check before it reached its own take().
    void init() { m_missed.take(); }

    // Compares known texts from each module, so a catalogue that did not load shows up at its own
    // line. The check at the end covers all lookups made since init(), including those of building
    // the window, which is never shown.
    void everyModuleSpeaksRussian()
    {
        MainWindow window;
        // axw
        QCOMPARE(menuTitle(window, "menuFile"), QStringLiteral("&Файл"));
        QCOMPARE(menuTitle(window, "menuLanguage"), QStringLiteral("&Язык"));
        // qtranslationswitch
        QCOMPARE(QTranslationSwitchActions::instance()->actions().at(1)->text(), QStringLiteral("Русский"));
        // acq: a standard error, a unit and a log level
        QCOMPARE(Acq::StdErrors::outGenRunning().text(), QStringLiteral("Генерация вывода уже запущена"));
        QCOMPARE(Acq::Units::Voltage::mV().symbol(), QStringLiteral("мВ"));
        QCOMPARE(Acq::Units::Frequency::kHz().symbol(), QStringLiteral("кГц"));
        QCOMPARE(Acq::Units::Time::month().symbol(), QStringLiteral("мес"));
        // The expected letter is the Cyrillic one; it looks like the Latin m but compares as
        // different.
        QCOMPARE(Acq::Units::Displacement::m().symbol(), QStringLiteral("м"));
        QCOMPARE(Acq::Log::instance()->level(Acq::LogLevel::Error).name, QStringLiteral("Ошибки"));
        // acq: a device library's error, made by its family
        QCOMPARE(Acq::z780::libError(Z780_ERR_BUSY).text(), QStringLiteral("Устройство уже открыто"));
        // acqhl: the error catalogue and file-local kinds of a family, translated under the family's context
        QCOMPARE(HLErrors::deviceAlreadyPresent().text(), QStringLiteral("Устройство уже есть в текущей конфигурации"));
        const HLTimeFormatPlugin *relative =
            HLPluginFamily<HLTimeFormatPlugin>::instance().find(HLTimeFormatPlugin::relativeTimeId());
        QVERIFY(relative);
        QCOMPARE(relative->displayName(), QStringLiteral("Относительное время"));
        // qdbhelpers
        QCOMPARE(DbStdErrors::dbNotExists(QStringLiteral("axw")).text(),
                 QStringLiteral("База данных axw не существует"));
        // qt: Qt's own buttons
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
        // take() empties the recorder, so its result is kept for both the test and the message,
        // which lists one text per line.
        const QStringList missed = m_missed.take();
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
    }

    // Units, the kinds of every family and the enumerations: each text asked for has its translation.
    void everyCatalogueTextIsTranslated()
    {
        for (const Acq::UnitGroup *group : Acq::UnitsStorage::allGroups()) {
            group->displayName();
            for (const Acq::Unit *unit : group->units()) {
                unit->symbol();
                unit->name();
                unit->pluralName();
                unit->asciiSymbol();
            }
        }
        // Levels are reached by number here, 1 to 8 with both ends included. A level outside that
        // range would not be asked for its name.
        for (int level = 1; level <= 8; ++level)
            Acq::Log::instance()->level(Acq::LogLevel::Number(level));
        askNames(Acq::DeviceInterfaces::list());
        askNames(Acq::DeviceRefMethods::list());
        askNames(Acq::DevAdcTarePoints::list());
        askNames(Acq::AnalogSignalMultiPointConnectors::all());
        for (const Acq::DeviceTypeSeries *series : Acq::DeviceTypeStdSeries::list()) {
            series->displayName();
            series->description();
        }
        for (const Acq::SignalType *type : Acq::SignalTypes::all())
            type->displayName();

        // askFamily walks what is registered, so a new kind in one of these families is covered
        // without a change, while a new family needs its own line here.
        askFamily<HLTimeFormatPlugin>();
        askFamily<HLTimeDataProviderPlugin>();
        askFamily<HLChannelsFreqPlugin>();
        askFamily<HLConfigChannelsRefPlugin>();
        askFamily<HLDataSpecMeasModePlugin>();
        askFamily<HLDevicePlugin>();
        askFamily<HLDataConverterPlugin>();
        askFamily<HLFrameSelectorPlugin>();
        askFamily<HLProcChModulePlugin>();
        askFamily<HLSignalPlugin>();
        askFamily<HLVisualElementPlugin>();
        askFamily<HLDataviewSharedObjectPlugin>();
        askFamily<HLDataExportFormatPlugin>();
        askFamily<HLStorageDataAccessPlugin>();
        askFamily<HLStorageFileAccessPlugin>();
        for (const HLProcChModulePlugin *kind : HLPluginFamily<HLProcChModulePlugin>::instance().plugins())
            kind->shortName();
        for (const HLDataConverterRTDType *type : HLDataConverterRTDTypes::list())
            type->fullName();
        for (const HLDataConverterTCType *type : HLDataConverterTCTypes::list())
            type->displayName();

        askNames(HLChannelDataTypes::all());
        askNames(HLConfigChannelDirections::all());
        askNames(HLConfigEventTypes::all());
        askNames(HLConfigMathWindowTypes::all());
        askNames(HLConfigSetpointConditionTypes::all());
        askNames(HLConfigSetpointLevelTypes::all());
        askNames(HLConfigStdAbsDateTimeFormats::all());
        askNames(HLTimeFormatRelativeTimePredefFmts::all());
        askNames(HLConfigDecimalPointSymbols::all());
        askNames(HLConfigEdgeTypes::all());
        askNames(HLConfigRealValueFormatTypes::all());
        askNames(HLConfigSinValueTypes::all());
        askNames(HLConfigLineStyles::all());
        askNames(HLConfigWidgetBorderStyles::all());
        askNames(HLConfigHorizontalAlignments::all());
        askNames(HLConfigVerticalAlignments::all());
        askNames(HLConfigAdjacentPositions::all());
        askNames(HLConfigGraphAxisTickLabelSides::all());
        askNames(HLConfigGraphLineEndingStyles::all());
        askNames(HLConfigGraphTracePointStyles::all());
        askNames(HLConfigGraphValueAxisPositions::all());
        askNames(HLConfigVisGroupTitleOverlayPositions::all());
        askNames(HLSpectrumGraphDbScaleZeroPointTypes::types());
        askNames(HLConfigTextFieldsDelimiters::all());
        askNames(HLAdcStdSeq32ChModes::modes());
        askNames(HLDataExportFormatMeraValueFormats::all());

        // Nothing is compared before this point, so one run reports the gaps of all the lists
        // above together.
        const QStringList missed = m_missed.take();
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
    }

    // The windows a user meets first: the main window, the connection dialog and the operation selection.
    void firstWindowsAreTranslated()
    {
        m_db.initCase();
        m_db.init();
        {
            // The inner scope destroys the windows before the database is taken down below, as the
            // selection dialog works on m_db.control. The dialogs are declared after the main
            // window they are given, so they go before it.
            MainWindow window;
            window.show();
            DbConParamsConfigDialog connection(&window, DbConnectionParams());
            connection.show();
            QCOMPARE(connection.windowTitle(), QStringLiteral("Параметры подключения к базе данных сценариев"));
            OpSelectionDialog selection(&window, m_db.control.get(), nullptr);
            selection.show();
            QCOMPARE(selection.windowTitle(), QStringLiteral("Выбор операции"));
            // A language switch while they are open retranslates them from the program's files.
            QTranslationSwitch::instance()->setLanguage(QStringLiteral("en"));
            // The new title arrives through the event loop, so the check repeats while events are
            // processed. The 60000 ms are an upper limit; the wait ends once the text matches.
            QTRY_COMPARE_WITH_TIMEOUT(selection.windowTitle(), QStringLiteral("Operation selection"), 60000);
            QTranslationSwitch::instance()->setLanguage(QStringLiteral("ru"));
            QTRY_COMPARE_WITH_TIMEOUT(menuTitle(window, "menuExperiment"), QStringLiteral("&Эксперимент"), 60000);
            // Drops everything recorded so far in this case, including lookups made while English
            // was active, which say nothing about the Russian texts. What counts from here on is
            // the repeated switch to Russian with the windows open.
            m_missed.take();
            QTranslationSwitch::instance()->setLanguage(QStringLiteral("ru"));
            // Qt passes a language change on to windows as posted events. They are delivered here
            // while the windows exist; events still pending for a destroyed object are discarded,
            // and its texts would not be asked for.
            QCoreApplication::sendPostedEvents();
        }
        m_db.cleanup();
        m_db.cleanupCase();
        // Taken after the database is down, so texts asked for during the teardown are judged too.
        const QStringList missed = m_missed.take();
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
    }

    // The configurator: its tabs, an operation's description in the title and the Undo action, its question.
    void configuratorIsTranslated()
    {
        m_db.initCase();
        m_db.init();
        {
            MainWindow window;
            window.show();
            AcqError err;
            AXWDbExperimentScript *script = AppTest::newScript(m_db.control.get(), QStringLiteral("A"), err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            // setMode() tells whether the window accepted the mode. The static_cast on the next
            // line depends on that, as it checks nothing at run time.
            QVERIFY(window.setMode(new AXWConfiguratorMode(&window, m_db.control.get(), script)));
            auto *mode = static_cast<AXWConfiguratorMode *>(window.mode());
            QCOMPARE(mode->widget()->tabs()->tabText(0), QStringLiteral("Общие"));
            // The field holds A and the typed b goes behind it, giving Ab. The window title must
            // show the new name, and the Undo text both the old and the new one.
            QTest::keyClicks(mode->widget()->scriptInfoPage()->nameEdit(), QStringLiteral("b"));
            QVERIFY(window.windowTitle().endsWith(QStringLiteral("Настройка сценария 'Ab'")));
            QVERIFY(HLConfigModificationTracker::instance()->undoAction()->text().endsWith(
                QStringLiteral("Изменение имени сценария эксперимента с 'A' на 'Ab'")));
            // Has to exist before the mode is left, because the question is modal and
            // setMode(nullptr) returns only once it is answered. With No as the answer the mode
            // must still be left.
            MessageBoxAnswerer no(QMessageBox::No);
            QVERIFY(window.setMode(nullptr));
            QCOMPARE(no.boxes.size(), 1);
            QCOMPARE(no.boxes.at(0).title, QStringLiteral("Несохранённые изменения"));
        }
        m_db.cleanup();
        m_db.cleanupCase();
        const QStringList missed = m_missed.take();
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
    }

    // The experiment execution: its actions, title, mode choice and the finish dialog.
    void experimentExecutionIsTranslated()
    {
        m_db.initCase();
        m_db.init();
        {
            MainWindow window;
            window.show();
            AcqError err;
            AXWDbExperimentScript *script = AppTest::newScript(m_db.control.get(), QStringLiteral("A"), err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QVERIFY(window.setMode(new AXWExperimentExecution(&window, m_db.control.get(), script)));
            auto *mode = static_cast<AXWExperimentExecution *>(window.mode());
            QVERIFY(window.windowTitle().endsWith(QStringLiteral("Выполнение эксперимента по сценарию 'A'")));
            QCOMPARE(mode->startAction()->text(), QStringLiteral("&Запустить эксперимент"));
            QCOMPARE(mode->modeSelection()->actions().at(1)->text(), QStringLiteral("Предпросмотр"));
            // Waits with events running until the mode reports state 2, for at most 60 seconds, so
            // that the dialog and the leaving below do not run in an earlier state.
            QTRY_COMPARE_WITH_TIMEOUT(mode->state(), 2, 60000);
            HLExecSessionInfo session;
            ExperimentFinishDialog finish(&window, session);
            QCOMPARE(finish.windowTitle(), QStringLiteral("Сохранение результатов эксперимента"));
            // No answerer is waiting here, unlike in the configurator case. Leaving must therefore
            // ask nothing, as a modal question would hold the test up.
            QVERIFY(window.setMode(nullptr));
        }
        m_db.cleanup();
        m_db.cleanupCase();
        const QStringList missed = m_missed.take();
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(TestRussian)
#include "tst_russian.moc"
