/*
 * Drives the axis scale dialogs of the live spectrum and time graphs and checks what they show,
 * what OK and Cancel do to the plot, and that the stored script stays as it was. Each fixture
 * hands its script to the modification tracker, builds the graph and its widget, and marks the
 * script saved, so a later modified state comes from what the test did. A test calls open(), which
 * triggers the widget's action and runs a callback on the modal dialog; the callback edits and
 * then presses a button. Afterwards the test reads axis ranges and curve data from the plot.
 */
#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"
#include "hl/dataview/grapheditors/hlspectrumgraphvaluedbscaleconfigwidget.h"
#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraph.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphchannel.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphexecconfig.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphexecconfigdialog.h"
#include "hl/dataview/spectrumgraph/hlspectrumgraphplot.h"
#include "hl/dataview/timegraph/hltimegraph.h"
#include "hl/dataview/timegraph/hltimegraphexecconfig.h"
#include "hl/dataview/timegraph/hltimegraphexecconfigdialog.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphvalueaxes.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestmodal.h"
#include "tests/common/axwtestpython.h"
#include "tests/hl/dataview/graphconfigfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>
#include <memory>

namespace {

// The amplitudes lie df apart from 0 Hz on. A real transform of 2 * (n - 1) samples has n bins, so
// the two amplitudes used here give a count of 2. The list must not be empty, or the count would
// be -2.
HLChannelDataConstPtr spectrum(const QVector<double> &amplitudes, double df)
{
    return HLChannelDataConstPtr(new HLChannelSpectrumData(
        HLRelTime::fromMs(100), HLRelTime::fromMs(100), HLRelTime::fromMs(101), df, 2 * (amplitudes.size() - 1),
        DspWindowParams{}, amplitudes, QVector<double>(amplitudes.size(), 0.0)));
}

// Reads the curve's data container and not its pixels, so the values can be compared as text. Four
// decimals hide floating point noise: a point at 10 Hz of half the reference prints as
// "10:-6.0206".
QStringList drawn(const HLSpectrumGraphChannel *trace)
{
    QStringList out;
    for (auto it = trace->graph()->data()->constBegin(); it != trace->graph()->data()->constEnd(); ++it)
        out << QString("%1:%2").arg(it->key).arg(QString::number(it->value, 'f', 4));
    return out;
}

// The group is the class name of the dialog. A size kept from an earlier opening would win over
// the default one, so a test of the default size calls this before it opens the dialog.
void forgetSize(const QString &group)
{
    HLUiStateWidgetSettings settings(group);
    settings.settings()->remove(HLUiStateKeys::dialogSize());
}

// The setters take no argument, so each edit must hold its value before its setter is called.
void setScale(HLGraphAxisScaleConfigWidget *scale, double min, double max)
{
    scale->minEdit()->setValue(min);
    scale->setMinValue();
    scale->maxEdit()->setValue(max);
    scale->setMaxValue();
}

// Clicks the real button, so the dialog closes along the same path as for a user. The box is found
// by its object name, and the dialog must have the button asked for.
void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox *>("buttonBox")->button(which)->click();
}

// A script with the spectrum channels S1 and S2 and a spectrum graph of both; the graph's widget as a live data
// view makes it, each trace showing the amplitudes [2, 1] at 10 Hz steps. The script is the tracker's.
struct SpectrumDialogFixture
{
    SpectrumDialogFixture()
    {
        // The tracker is a singleton that outlives the fixture, so the destructor has to take the
        // script away from it again.
        HLConfigModificationTracker::instance()->setConfig(&f.g.cfg);
        for (const char *id : {"S1", "S2"})
            f.src->add(id, HLConfigChannelDirections::input(), HLChannelDataTypes::spectrum(), 10.0)
                ->descr.setRange(-10, 10);
        TstChGraph::flush();
        graph = f.add<HLSpectrumGraphConfig>(HLDataviewPlugins::spectrumGraphId());
        GraphConfigFixture::selectAll(graph->input());
        // Taken before the widget exists, so anything that the widget or the dialog writes into
        // the graph's configuration shows as a difference.
        stored = AxwTest::saved(*graph);
        widget = std::make_unique<HLSpectrumGraphWidget>(*graph, &HLExecModes::devAcq());
        widget->resize(640, 400);
        // Called once the widget is built, so that nothing done during construction counts as a
        // modification.
        HLConfigModificationTracker::instance()->saveDone();
        // The traces belong to the plot and exist only after the widget is made. Each gets a
        // spectrum object of its own.
        for (HLSpectrumGraphChannel *trace : plot()->traces())
            trace->setSpectrum(spectrum({2, 1}, 10.0));
        QCoreApplication::processEvents();
    }
    ~SpectrumDialogFixture()
    {
        // The widget refers to the graph's configuration and goes first; the tracker then drops
        // the script while f still holds it.
        widget.reset();
        HLConfigModificationTracker::instance()->clear();
    }
    HLSpectrumGraphPlot *plot() const { return widget->plot(); }
    // One string for each trace, in the plot's order, with its points joined by spaces.
    QStringList allDrawn() const
    {
        QStringList out;
        for (HLSpectrumGraphChannel *trace : plot()->traces())
            out << drawn(trace).join(' ');
        return out;
    }
    // Opens the dialog from the plot's action and runs answer on it.
    void open(const std::function<void(HLSpectrumGraphExecConfigDialog *)> &answer)
    {
        // The callback is registered before the action is triggered, because trigger() returns
        // only when the dialog has closed. The answer must therefore press a button. If no dialog
        // opens, the flag stays false and the test fails instead of passing without a check.
        bool answered = false;
        whenModal([&](QDialog *d) {
            answered = true;
            auto *dialog = qobject_cast<HLSpectrumGraphExecConfigDialog *>(d);
            QVERIFY(dialog);
            answer(dialog);
        });
        widget->configAction()->trigger();
        QVERIFY(answered);
        // Lets work queued by the accepted dialog, such as a replot, run before the test reads the
        // plot.
        QCoreApplication::processEvents();
    }

    // Declared first and so destroyed last: the graph and the widget both depend on it.
    GraphConfigFixture f;
    HLSpectrumGraphConfig *graph;
    QJsonObject stored;
    std::unique_ptr<HLSpectrumGraphWidget> widget;
};

// A script of three analog inputs with a time graph of all of them and the given axes (ids from 0, names as given);
// widget() makes its widget as a live data view does.
struct TimeDialogFixture
{
    // Builds the axes before the widget, since the widget takes its starting scales from them.
    explicit TimeDialogFixture(const QStringList &axisNames = {"Axis 1"})
    {
        HLConfigModificationTracker::instance()->setConfig(&f.g.cfg);
        graph = f.add<HLTimeGraphConfig>(HLDataviewPlugins::timeGraphId());
        GraphConfigFixture::selectAll(graph->input());
        HLConfigGraphValueAxes *axes = graph->valueAxes();
        // Inserts or removes axes at the end until the count fits, whatever number a new graph
        // starts with. From one axis, two names lead to one insertion and an empty list to one
        // removal.
        while (axes->count() < axisNames.size())
            axes->insertNewAxis();
        while (axes->count() > axisNames.size())
            axes->removeAxis(axes->count() - 1);
        for (int i = 0; i < axisNames.size(); ++i) {
            axes->axis(i)->setName(axisNames.at(i));
            // Every axis starts from the same limits, so a range other than "-10..10" shows that a
            // dialog changed it.
            axes->axis(i)->scale().setScaleMin(-10);
            axes->axis(i)->scale().setScaleMax(10);
        }
        TstChGraph::flush();
        makeWidget();
        HLConfigModificationTracker::instance()->saveDone();
    }
    ~TimeDialogFixture()
    {
        widget.reset();
        HLConfigModificationTracker::instance()->clear();
    }
    void makeWidget()
    {
        // The old widget is destroyed before the new one is constructed; a plain assignment would
        // have both alive on the same graph for a moment.
        widget.reset();
        widget = std::make_unique<HLTimeGraphWidget>(*graph, &HLExecModes::devAcq());
        widget->resize(640, 400);
    }
    HLTimeGraphPlot *plot() const { return widget->plot(); }
    // The plot axis's range as "lo..hi", by configured axis id.
    QString range(int id) const
    {
        // Looked up by id and not by position or name. A missing axis gives "none", which a failed
        // comparison can print.
        HLTimeGraphValueAxis *axis = plot()->valueAxes()->axisById(id);
        if (!axis)
            return QStringLiteral("none");
        // Taken from the drawn axis itself, so it proves that a setting reached the plot and not
        // just its execution configuration.
        const QCPRange r = axis->axis()->range();
        return QString("%1..%2").arg(r.lower).arg(r.upper);
    }
    void open(const std::function<void(HLTimeGraphExecConfigDialog *)> &answer)
    {
        // As for the spectrum dialog, the flag tells a dialog that never opened from one that was
        // answered.
        bool answered = false;
        whenModal([&](QDialog *d) {
            answered = true;
            auto *dialog = qobject_cast<HLTimeGraphExecConfigDialog *>(d);
            QVERIFY(dialog);
            answer(dialog);
        });
        widget->configAction()->trigger();
        QVERIFY(answered);
        QCoreApplication::processEvents();
    }
    // Static, so that the tests' callbacks can use it without capturing the fixture.
    static HLTimeGraphValueAxisExecConfigWidget *axes(HLTimeGraphExecConfigDialog *dialog)
    {
        return dialog->configWidget()->axesWidget();
    }

    GraphConfigFixture f;
    HLTimeGraphConfig *graph;
    std::unique_ptr<HLTimeGraphWidget> widget;
};

} // namespace

class TestGraphExecDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tstRegisterChTypes(); }

    // "Change axes scale..." shows: the dialog opens at 600 x 500, later at its last size; a change cancelled leaves
    // the plot's axes and traces, and the next opening shows the plot's settings again.
    void spectrumCancel()
    {
        forgetSize("HLSpectrumGraphExecConfigDialog");
        SpectrumDialogFixture t;
        QVERIFY(t.widget->configAction()->isVisible());
        QVERIFY(t.plot()->actions().contains(t.widget->configAction()));
        QCOMPARE(t.widget->configAction()->text(), QStringLiteral("Change axes scale..."));
        const QStringList before = t.allDrawn();
        // In decibels relative to the larger amplitude, 2: 20 * log10(2 / 2) = 0 and 20 * log10(1
        // / 2) = -6.0206.
        QCOMPARE(before.first(), QStringLiteral("0:0.0000 10:-6.0206"));
        t.open([](HLSpectrumGraphExecConfigDialog *dialog) {
            QCOMPARE(dialog->size(), QSize(600, 500));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Spectrum Graph Configuration"));
            setScale(dialog->configWidget()->valueAxisScale(), -80, 5);
            dialog->configWidget()->valueAxisDbScale()->enabledBox()->setChecked(false);
            // The dialog's own settings follow the edits at once, before a button is pressed. The
            // checks after open() show that the plot does not.
            QCOMPARE(dialog->settings().valueAxis.scale->scaleMin(), -80.0);
            QVERIFY(!dialog->settings().valueAxis.dbScale->isEnabled());
            // Resized before Cancel, because the size is kept for the next opening even when the
            // settings are dropped.
            dialog->resize(700, 600);
            press(dialog, QDialogButtonBox::Cancel);
        });
        QCOMPARE(t.plot()->yAxis->range(), QCPRange(-150, 0));
        QCOMPARE(t.allDrawn(), before);
        QVERIFY(t.plot()->execConfig()->valueAxis.dbScale->isEnabled());
        t.open([](HLSpectrumGraphExecConfigDialog *dialog) {
            QCOMPARE(dialog->size(), QSize(700, 600));
            QCOMPARE(dialog->configWidget()->valueAxisScale()->minEdit()->value(), -150.0);
            QVERIFY(dialog->configWidget()->valueAxisDbScale()->enabledBox()->isChecked());
            press(dialog, QDialogButtonBox::Cancel);
        });
    }

    // Accepted: the decibel scale off redraws every trace linear, a new zero type redraws with the new reference
    // (one valueDbScaleChaned each), a value scale change alone emits none; the script stays as stored and saved.
    void spectrumAccept()
    {
        SpectrumDialogFixture t;
        // Created after the fixture, so signals from building the plot are not counted.
        QSignalSpy changed(t.plot(), &HLSpectrumGraphPlot::valueDbScaleChaned);
        t.open([](HLSpectrumGraphExecConfigDialog *dialog) {
            dialog->configWidget()->valueAxisDbScale()->enabledBox()->setChecked(false);
            press(dialog, QDialogButtonBox::Ok);
        });
        QCOMPARE(changed.count(), 1);
        // With decibels off the amplitudes are drawn as they are, 2 and 1.
        QCOMPARE(t.allDrawn(), (QStringList{"0:2.0000 10:1.0000", "0:2.0000 10:1.0000"}));

        // Switching decibels on and choosing another zero type are two edits in one dialog, yet
        // accepting them emits a single signal.
        t.open([](HLSpectrumGraphExecConfigDialog *dialog) {
            dialog->configWidget()->valueAxisDbScale()->enabledBox()->setChecked(true);
            dialog->configWidget()->valueAxisDbScale()->zeroTypeBox()->setCurrentType(
                HLSpectrumGraphDbScaleZeroPointTypes::customValue());
            press(dialog, QDialogButtonBox::Ok);
        });
        QCOMPARE(changed.count(), 2);
        // The channels' own level, 10.
        QCOMPARE(t.allDrawn(), (QStringList{"0:-13.9794 10:-20.0000", "0:-13.9794 10:-20.0000"}));

        t.open([](HLSpectrumGraphExecConfigDialog *dialog) {
            setScale(dialog->configWidget()->valueAxisScale(), -60, 0);
            setScale(dialog->configWidget()->freqAxisScale(), 0, 500);
            // With autoscale on, the limits just entered would not fix the range.
            dialog->configWidget()->freqAxisScale()->autoscaleBox()->setChecked(false);
            press(dialog, QDialogButtonBox::Ok);
        });
        QCOMPARE(changed.count(), 2);
        QCOMPARE(t.plot()->yAxis->range(), QCPRange(-60, 0));
        QCOMPARE(t.plot()->xAxis->range(), QCPRange(0, 500));
        QCOMPARE(AxwTest::saved(*t.graph), t.stored);
        QVERIFY(!HLConfigModificationTracker::instance()->isModified());
    }

    // "Change y scale..." shows; without value axes the list is empty, the scale editor disabled and OK changes
    // nothing.
    void timeNoAxes()
    {
        // The empty list is passed explicitly; without an argument the fixture would make its
        // default axis.
        TimeDialogFixture t{QStringList()};
        QVERIFY(t.widget->configAction()->isVisible());
        QCOMPARE(t.widget->configAction()->text(), QStringLiteral("Change y scale..."));
        QCOMPARE(t.plot()->execConfig()->axes().size(), 0);
        t.open([](HLTimeGraphExecConfigDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Time Graph Configuration"));
            QCOMPARE(TimeDialogFixture::axes(dialog)->axesView()->model()->rowCount(), 0);
            QVERIFY(!TimeDialogFixture::axes(dialog)->scaleEditor()->isEnabled());
            press(dialog, QDialogButtonBox::Ok);
        });
        QCOMPARE(t.plot()->execConfig()->axes().size(), 0);
    }

    // Two axes of one name: the second row's scale goes to its axis only (matched by id); Cancel leaves the axes;
    // two accepts keep the second, also after the data is cleared; a widget made anew starts from the configured
    // scales, and the script stays unmodified.
    void timeAccept()
    {
        TimeDialogFixture t({"Same", "Same"});
        const QJsonObject stored = AxwTest::saved(*t.graph);
        QCOMPARE(t.range(0), QStringLiteral("-10..10"));
        QCOMPARE(t.range(1), QStringLiteral("-10..10"));
        t.open([](HLTimeGraphExecConfigDialog *dialog) {
            HLTimeGraphValueAxisExecConfigWidget *axes = TimeDialogFixture::axes(dialog);
            QCOMPARE(axes->axesView()->model()->rowCount(), 2);
            QCOMPARE(axes->axesView()->model()->index(1, 0).data().toString(), QStringLiteral("Same"));
            // The first row is selected on opening, so the scale editor has an axis to edit from
            // the start.
            QCOMPARE(axes->axesView()->selectionModel()->selectedRows().first().row(), 0);
            QVERIFY(axes->scaleEditor()->isEnabled());
            // The second row is edited because a match by name could find the first axis instead,
            // which the check of axis 0 would reveal.
            axes->selectRow(1);
            setScale(axes->scaleEditor(), -3, 3);
            press(dialog, QDialogButtonBox::Cancel);
        });
        QCOMPARE(t.range(1), QStringLiteral("-10..10"));

        t.open([](HLTimeGraphExecConfigDialog *dialog) {
            HLTimeGraphValueAxisExecConfigWidget *axes = TimeDialogFixture::axes(dialog);
            QCOMPARE(axes->scaleEditor()->minEdit()->value(), -10.0);
            axes->selectRow(1);
            setScale(axes->scaleEditor(), -3, 3);
            press(dialog, QDialogButtonBox::Ok);
        });
        QCOMPARE(t.range(0), QStringLiteral("-10..10"));
        QCOMPARE(t.range(1), QStringLiteral("-3..3"));
        t.open([](HLTimeGraphExecConfigDialog *dialog) {
            HLTimeGraphValueAxisExecConfigWidget *axes = TimeDialogFixture::axes(dialog);
            axes->selectRow(1);
            QCOMPARE(axes->scaleEditor()->minEdit()->value(), -3.0);
            setScale(axes->scaleEditor(), -2, 2);
            // There is no row 5 of two, so the selection is cleared and the editor disabled. The
            // -2 to 2 just entered for row 1 must survive that and be applied by OK.
            axes->selectRow(5);
            QVERIFY(axes->axesView()->selectionModel()->selectedRows().isEmpty());
            QVERIFY(!axes->scaleEditor()->isEnabled());
            press(dialog, QDialogButtonBox::Ok);
        });
        QCOMPARE(t.range(1), QStringLiteral("-2..2"));
        t.plot()->clearSession();
        QCOMPARE(t.range(1), QStringLiteral("-2..2"));
        QCOMPARE(t.range(0), QStringLiteral("-10..10"));

        // The accepted scales lived in the old widget's plot, so the new one is back at the
        // configured limits.
        t.makeWidget();
        QCOMPARE(t.range(1), QStringLiteral("-10..10"));
        QCOMPARE(AxwTest::saved(*t.graph), stored);
        QVERIFY(!HLConfigModificationTracker::instance()->isModified());
    }

    // The dialog's size and the axes widget's table and splitter are where the settings file keeps them, as Python's
    // configparser reads it.
    void timeUiStateInSettings()
    {
        {
            // The inner block destroys the fixture before the settings are synced, so state saved
            // on closing is included.
            TimeDialogFixture t;
            t.open([](HLTimeGraphExecConfigDialog *dialog) {
                dialog->resize(640, 480);
                press(dialog, QDialogButtonBox::Cancel);
            });
        }
        // Another process reads the file next, so pending changes have to be written out first.
        HLUiStateSettings::instance().sync();
        const QString file = HLUiStateSettings::instance().fileName();
        QProcess p;
        // A separate parser shows what is really in the file and not in a cache. Option names keep
        // their case through optionxform, and without interpolation a percent sign is plain text.
        // Four backslashes here become two in the Python source and one in the key.
        p.start(AxwTest::python3(),
                {"-c",
                 "import configparser, sys\n"
                 "c = configparser.ConfigParser(interpolation=None)\n"
                 "c.optionxform = str\n"
                 "c.read(sys.argv[1])\n"
                 "s = c['HLUiState']\n"
                 "print(s['HLTimeGraphExecConfigDialog\\\\DialogSize'])\n"
                 "print('HLTimeGraphValueAxisExecConfigWidget\\\\SplitterState' in s)\n"
                 "print(any(k.startswith('HLTimeGraphValueAxisExecConfigWidget\\\\AxesView') for k in s))\n",
                 file});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // A QSize is stored by QSettings as "@Size(width height)". The empty part after the last
        // line break is skipped.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 (QStringList{"@Size(640 480)", "True", "True"}));
    }
};

AXW_TEST_CLASS(TestGraphExecDialogs)

#include "tst_graphexecdialogs.moc"
