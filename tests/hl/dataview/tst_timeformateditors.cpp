/*
 * Covers the time formats from the configuration to the plot: the widgets that edit a format's
 * parameters, the editors that change a time in that format, and the axis tickers that label a
 * plot with it. Parameter choices go through the shared modification tracker, so each test of that
 * class gets a fresh config and clears the tracker before dropping it. The editors and tickers
 * turn relative times into dates through a time resolver, and the tickers add a base time from a
 * key producer to each key. Small helpers build the times, sessions and tick lists that the
 * expected values are worked out from.
 */
#include "acq/core/acqunits.h"
#include "hl/config/hlconfig.h"
#include "hl/config/timeformats/hlconfigtimeformat.h"
#include "hl/config/timeformats/hltimeformatintervalscountconfig.h"
#include "hl/config/timeformats/hltimeformatplugin.h"
#include "hl/dataview/plot/hlplottimekeyproducer.h"
#include "hl/dataview/timeformats/hltimeformats.h"
#include "hl/dataview/timeformats/hltimeformatconfigwidgets.h"
#include "hl/dataview/timeformats/hltimeformateditwidgets.h"
#include "hl/dataview/timeformats/hltimeformatplotaxistickers.h"
#include "hl/dataview/timeformats/hltimeformatrelativetimechangevaluedialog.h"
#include "hl/dataview/timeformats/hltimeeditwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/exec/views/hltimeresolver.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/units/hlunitvalueedit.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestmodal.h"
#include "tests/common/axwtesttimeformat.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>

namespace {
// A second is 1e11 ticks, so secs(1.5) is 150000000000. Rounding to the nearest tick keeps
// fractions that a double cannot hold exactly from being cut off one tick short. A qint64 reaches
// about 92 million seconds, or 1067 days, which the saturation tests exceed.
HLRelTime secs(double s)
{
    return HLRelTime(qint64(std::llround(s * 1e11)));
}

HLConfigModificationTracker *tracker()
{
    return HLConfigModificationTracker::instance();
}

QStringList itemTexts(const HLComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QString labelAt(QGridLayout *grid, int row, int column)
{
    QLayoutItem *item = grid->itemAtPosition(row, column);
    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    // The marker differs from an empty label text, so a missing cell or a cell with another widget
    // shows up in the comparison.
    return label ? label->text() : QString("<none>");
}

// A session that started at 14:05:00 on 7 March 2024.
struct Session
{
    Session() { resolver.startInterval(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 0))); }
    HLIntervalTimeResolver resolver;
};

// The ticks, labels and the smallest distance between neighbouring ticks over range.
struct Ticks
{
    Ticks(QCPAxisTicker &ticker, const QCPRange &range, QChar format = 'g', int precision = 6)
    {
        // The labels are produced for the ticks in the same order, so one index serves both lists.
        ticker.generate(range, QLocale::c(), format, precision, ticks, &subTicks, &labels);
        for (int i = 1; i < ticks.size(); ++i)
            minStep = std::min(minStep, ticks.at(i) - ticks.at(i - 1));
    }
    QString labelOf(double key) const
    {
        // Compares doubles exactly: the key has to be the very value the ticker produces, and a
        // missed tick yields the marker rather than an empty label.
        const int at = ticks.indexOf(key);
        return at < 0 ? QString("<no tick>") : labels.at(at);
    }
    QVector<double> ticks;
    QVector<double> subTicks;
    QVector<QString> labels;
    // Stays infinite with fewer than two ticks, so a comparison with an expected step then fails.
    double minStep = std::numeric_limits<double>::infinity();
};

// An intervals-count axis ticker in the unit of an id, on keys from a base time in seconds; none for an unknown id.
struct CountsTicker
{
    CountsTicker(const QString &unitId, double base)
    {
        // Searches the units on offer by id; without a match counts stays null, no ticker is made,
        // and the tests catch this by checking ticker.
        for (const Acq::Unit *u : HLTimeFormatIntervalsCountConfig::timeUnits())
            if (u->id() == unitId)
                counts = std::make_unique<HLTimeFormatIntervalsCount>(*u);
        keys.setBaseTime(secs(base));
        if (counts)
            ticker = hlTimeFormatAxisTicker(counts.get(), &keys);
    }
    // The ticker is made from the addresses of counts and keys. Being declared last it is
    // destroyed first, or at least lets go of its share before they are gone.
    std::unique_ptr<HLTimeFormatIntervalsCount> counts;
    HLPlotTimeKeyProducer keys;
    QSharedPointer<QCPAxisTicker> ticker;
};
// The step a ticker picks for a range (too small a range holds fewer than two ticks).
class StepProbe final : public QCPAxisTicker
{
public:
    static double step(QCPAxisTicker &ticker, const QCPRange &range)
    {
        // getTickStep is protected. Naming it through the derived class is allowed and gives a
        // pointer to a member of the base, so it can be called on any ticker and still reaches
        // that ticker's own override.
        return (ticker.*(&StepProbe::getTickStep))(range);
    }
};
} // namespace

class TestTimeFormatParamsWidgets : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Runs before each test function and each data row, so history and config start empty
        // every time.
        m_root = std::make_unique<HLConfig>();
        tracker()->setConfig(m_root.get());
    }
    void cleanup()
    {
        // The tracker was given a plain pointer to the config, so it is cleared before the config
        // is destroyed.
        tracker()->clear();
        m_root.reset();
    }

    void choice_data()
    {
        QTest::addColumn<QString>("kindId");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QStringList>("items");
        // The index shown for a newly made format, and below it the index the test chooses; the
        // two must differ for the choice to be a change.
        QTest::addColumn<int>("initial");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("description");

        QTest::newRow("absolute") << HLTimeFormatPlugin::absDateTimeId() << "HLTimeFormatAbsDateTimeConfigWidget"
                                  << "datetimeFmt" << QStringList({"Full date and time", "Full time only"}) << 0 << 1
                                  << "Time panel 'T1' time: datetime format change from 'Full date and time' to "
                                     "'Full time only'";
        // A new format counts in seconds, index 2; picking index 3 gives "minute", and the step's
        // text names both.
        QTest::newRow("intervals") << HLTimeFormatPlugin::intervalsCountId() << "HLTimeFormatIntervalsCountConfigWidget"
                                   << "units"
                                   << QStringList({"microsecond", "millisecond", "second", "minute", "hour"}) << 2 << 3
                                   << "Time panel 'T1' time: time units change from 'second' to 'minute'";
        QTest::newRow("relative") << HLTimeFormatPlugin::relativeTimeId() << "HLTimeFormatRelativeTimeConfigWidget"
                                  << "fmt"
                                  << QStringList({"Hours:minutes:seconds.milliseconds", "Hours:minutes:seconds",
                                                  "Days hours:minutes:seconds", "Minutes:seconds",
                                                  "Seconds.milliseconds"})
                                  << 0 << 2
                                  << "Time panel 'T1' time: time format change from "
                                     "'Hours:minutes:seconds.milliseconds' to 'Days hours:minutes:seconds'";
    }
    // A choice is one operation; a refresh, the same choice and a read-only editor make none.
    void choice()
    {
        QFETCH(QString, kindId);
        QFETCH(QString, className);
        QFETCH(QString, boxName);
        QFETCH(QStringList, items);
        QFETCH(int, initial);
        QFETCH(int, pick);
        QFETCH(QString, description);

        HLConfigTimeFormat format(m_root.get(), HLTimeFormatPlugin::find(kindId));
        // Saved before any widget exists, as the state that undo has to restore exactly.
        const QJsonObject initialJson = AxwTest::saved(format);
        const AxwTestTimeFormatProvider provider(m_root.get(), &format);
        // The editor is made through the hook of the plugin, as the time format editor gets it, so
        // this also checks that each kind has one attached.
        const auto make = HLPluginFamily<HLTimeFormatPlugin>::instance().hook<HLTimeFormatEditorHook>(kindId);
        QVERIFY(make);
        // Made without a parent, so the unique_ptr is the only owner.
        std::unique_ptr<HLTimeFormatParamsWidget> w(make(format.params(), &provider, true, nullptr));
        QCOMPARE(w->objectName(), className);
        QCOMPARE(w->metaObject()->className(), qPrintable(className));
        auto *box = w->findChild<HLComboBox *>(boxName);
        QVERIFY(box);
        QCOMPARE(itemTexts(box), items);
        QCOMPARE(box->currentIndex(), initial);
        QCOMPARE(w->findChild<QLabel *>("label")->text(), kindId == HLTimeFormatPlugin::intervalsCountId()
                                                              ? QString("Units")
                                                              : QString("Format"));
        // Filling the box with the current value while the widget is built must not count as a
        // choice.
        QCOMPARE(tracker()->historySize(), 0);

        box->setCurrentIndex(pick);
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(tracker()->undoAction()->text(), "Undo: " + description);
        const QJsonObject changed = AxwTest::saved(format);
        QVERIFY(changed != initialJson);

        // The undo refreshes the editor, which makes no operation of it.
        QVERIFY(tracker()->undo());
        QCOMPARE(AxwTest::saved(format), initialJson);
        QCOMPARE(box->currentIndex(), initial);
        QVERIFY(tracker()->redo());
        QCOMPARE(box->currentIndex(), pick);
        // Undo and redo move through the history without adding to it, although both change the
        // box.
        QCOMPARE(tracker()->historySize(), 1);

        w->setEditEnabled(false);
        QVERIFY(!box->isEnabled());
        // A disabled box still accepts an index from the program, so this shows that the widget
        // itself drops the change and does not merely rely on the box being greyed out.
        box->setCurrentIndex(initial);
        QCOMPARE(tracker()->historySize(), 1);
        QCOMPARE(AxwTest::saved(format), changed);

        // Without a provider the choice goes straight to the parameters.
        std::unique_ptr<HLTimeFormatParamsWidget> direct(make(format.params(), nullptr, true, nullptr));
        // The format still holds the picked value here, so choosing the initial one is a real
        // change; it reaches the parameters without a step in the history.
        direct->findChild<HLComboBox *>(boxName)->setCurrentIndex(initial);
        QCOMPARE(AxwTest::saved(format), initialJson);
        QCOMPARE(tracker()->historySize(), 1);
    }

    // The time format editor shows the chosen kind's parameter editor.
    void inTimeFormatEditor()
    {
        HLConfigTimeFormat format(m_root.get(), HLTimeFormatPlugin::find(HLTimeFormatPlugin::relativeTimeId()));
        HLTimeFormatConfigWidget editor;
        editor.setConfig(m_root.get(), AxwTestTimeFormatProvider(m_root.get(), &format));
        QVERIFY(qobject_cast<HLTimeFormatRelativeTimeConfigWidget *>(editor.paramsWidget()));
        // Index 0 of the type box is the intervals count, so the parameter editor has to be
        // replaced by that of the new kind.
        editor.typeBox()->setCurrentIndex(0);
        QVERIFY(qobject_cast<HLTimeFormatIntervalsCountConfigWidget *>(editor.paramsWidget()));
    }

private:
    std::unique_ptr<HLConfig> m_root;
};
AXW_TEST_CLASS(TestTimeFormatParamsWidgets)

class TestTimeFormatEditWidgets : public QObject
{
    Q_OBJECT
private slots:
    // The signal spies below record HLRelTime arguments.
    void initTestCase() { HLRelTime::registerMetaType(); }

    void changeValueWidget()
    {
        HLTimeFormatRelativeTimeChangeValueWidget w;
        w.setFormat(HLTimeFormatRelativeTimeParsedFmt("%h:%m:%s"));
        QList<int> maxima;
        for (const HLSpinBox *box : w.partBoxes())
            maxima << box->maximum();
        // The largest part of the pattern takes up to 9999, while the parts below it stop at 60.
        QCOMPARE(maxima, QList<int>({9999, 60, 60}));
        QGridLayout *grid = w.partsGrid();
        // Row 0 holds the titles and row 1 the boxes. Column 1 is a spacer, the boxes start at
        // column 2, and each separator of the pattern takes the column between two boxes.
        QVERIFY(grid->itemAtPosition(0, 1)->spacerItem());
        QCOMPARE(grid->itemAtPosition(1, 2)->widget(), w.partBoxes().at(0));
        QCOMPARE(labelAt(grid, 1, 3), QString(":"));
        QCOMPARE(grid->itemAtPosition(1, 4)->widget(), w.partBoxes().at(1));
        QCOMPARE(labelAt(grid, 1, 5), QString(":"));
        QCOMPARE(labelAt(grid, 0, 6), QString("seconds"));
        QCOMPARE(labelAt(grid, 0, 2), QString("hours"));

        // 90061 s is 25 h, 1 min and 1 s: without a days part the hours run past 24. Setting the
        // minutes from 1 to 2 adds 60 s, which gives 90121 s.
        w.setValue(secs(90061));
        QCOMPARE(w.partBoxes().at(0)->value(), 25);
        QCOMPARE(w.partBoxes().at(2)->value(), 1);
        w.partBoxes().at(1)->setValue(2);
        QCOMPARE(w.value(), secs(90121));

        // Text after the last part is not shown; the boxes follow the pattern's order.
        w.setFormat(HLTimeFormatRelativeTimeParsedFmt("%s s after %m min"));
        // partBoxes() stays sorted from the largest part down, so minutes are 0 and seconds 1,
        // while the grid places seconds first because the pattern does.
        QCOMPARE(w.partBoxes().size(), 2);
        QCOMPARE(grid->itemAtPosition(1, 2)->widget(), w.partBoxes().at(1));
        QCOMPARE(labelAt(grid, 1, 3), QString(" s after "));
        QCOMPARE(grid->itemAtPosition(1, 4)->widget(), w.partBoxes().at(0));
        QVERIFY(!grid->itemAtPosition(1, 5));

        // The largest values of every box saturate instead of overflowing.
        w.setFormat(HLTimeFormatRelativeTimeParsedFmt("%d %h:%m:%s"));
        // Days are the largest part here, and 9999 of them are far more than the roughly 1067 days
        // that fit into the tick count.
        for (HLSpinBox *box : w.partBoxes())
            box->setValue(box->maximum());
        QCOMPARE(w.value().fractCnt(), std::numeric_limits<qint64>::max());

        // Without a pattern there are no boxes to add up, and the value is a valid zero.
        HLTimeFormatRelativeTimeChangeValueWidget empty;
        QCOMPARE(empty.value(), HLRelTime(0));
    }

    void relativeEditor()
    {
        // The icon comes from the resources built into the program; a missing one would otherwise
        // go unnoticed.
        QVERIFY(QFile::exists(":/hlicons/dots.png"));
        HLTimeFormatRelativeTime format("%h:%m:%s");
        HLTimeEditWidget container;
        container.setTimeFormat(&format);
        auto *editor = qobject_cast<HLTimeFormatRelativeTimeEditWidget *>(container.specEditor());
        QVERIFY(editor);
        // 3723 s is 1 h, 2 min and 3 s. The spy is created after this call, so it counts only what
        // the dialog changes.
        container.setRelTime(secs(3723));
        QSignalSpy changed(&container, &HLTimeEditWidget::relTimeChanged);
        QCOMPARE(editor->view()->text(), QString("01:02:03"));
        QCOMPARE(editor->changeValueAction()->text(), QString("Change value"));
        QVERIFY(editor->view()->actions().contains(editor->changeValueAction()));

        // The handler is set up first because changeValue() does not return until the dialog is
        // closed. A rejected dialog leaves the time as it was.
        whenModal([](QDialog *dialog) { dialog->reject(); });
        editor->changeValue();
        QCOMPARE(container.relTime(), secs(3723));

        whenModal([](QDialog *dialog) {
            auto *value = dialog->findChild<HLTimeFormatRelativeTimeChangeValueWidget *>("value");
            // Box 0 holds the hours; going from 1 to 2 adds 3600 s to 3723 s and gives 7323 s. The
            // new time reaches the container as one change.
            value->partBoxes().at(0)->setValue(2);
            dialog->accept();
        });
        QTest::mouseDClick(editor->view(), Qt::LeftButton);
        QCOMPARE(container.relTime(), secs(7323));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(editor->view()->text(), QString("02:02:03"));

        QSignalSpy requests(editor, &HLTimeFormatRelativeTimeEditWidget::startChangeRequest);
        // No dialog handler is set up from here on: neither the double click nor the direct call
        // may get as far as asking for a change.
        container.setReadOnly(true);
        QVERIFY(!editor->changeValueAction()->isEnabled());
        QTest::mouseDClick(editor->view(), Qt::LeftButton);
        editor->changeValue();
        QCOMPARE(requests.count(), 0);
        QCOMPARE(container.relTime(), secs(7323));
    }

    // The largest part takes what the editor's maximum needs beyond 9999, so a long recording's time is kept.
    void relativeEditorLargestPartReachesTheMaximum_data()
    {
        // A negative value means that no maximum is set at all.
        QTest::addColumn<double>("maxSecs");
        QTest::addColumn<double>("time");
        QTest::addColumn<int>("largest");
        QTest::newRow("no maximum") << -1.0 << 125.5 << 9999;
        QTest::newRow("short maximum") << 100.0 << 99.5 << 9999;
        // 12000.25 s does not fit into a seconds box that ends at 9999. The maximum of 13000 s
        // raises the box to 13000, whereas the 100 s of the row above does not lower it.
        QTest::newRow("past 9999 s") << 13000.0 << 12000.25 << 13000;
    }

    void relativeEditorLargestPartReachesTheMaximum()
    {
        QFETCH(double, maxSecs);
        QFETCH(double, time);
        QFETCH(int, largest);
        HLTimeFormatRelativeTime format("%s.%z");
        HLTimeEditWidget container;
        container.setTimeFormat(&format);
        if (maxSecs >= 0)
            container.setMaxTime(secs(maxSecs));
        container.setRelTime(secs(time));
        auto *editor = qobject_cast<HLTimeFormatRelativeTimeEditWidget *>(container.specEditor());
        QVERIFY(editor);
        QList<int> maxima;
        // The boxes exist only while the dialog is open, so their maxima are collected inside the
        // handler.
        whenModal([&maxima](QDialog *dialog) {
            auto *value = dialog->findChild<HLTimeFormatRelativeTimeChangeValueWidget *>("value");
            for (const HLSpinBox *box : value->partBoxes())
                maxima << box->maximum();
            dialog->accept();
        });
        editor->changeValue();
        QCOMPARE(maxima, QList<int>({largest, 1000}));
        // Accepting without an edit must give back the same time: 12000.25 s is split into 12000 s
        // and 250 ms and put together again.
        QCOMPARE(container.relTime(), secs(time));
    }

    void changeValueDialog()
    {
        HLTimeFormatRelativeTimeParsedFmt fmt("%m:%s");
        {
            HLTimeFormatRelativeTimeChangeValueDialog dialog(nullptr, fmt, secs(125));
            QCOMPARE(dialog.windowTitle(), QString("Change relative time value"));
            QCOMPARE(dialog.value(), secs(125));
            // The dialog's size is kept when it is destroyed at the end of this block, and the
            // next one opens with it. The block is needed so that this happens before the second
            // dialog is made.
            dialog.resize(410, 140);
        }
        HLTimeFormatRelativeTimeChangeValueDialog again(nullptr, fmt, secs(0));
        QCOMPARE(again.size(), QSize(410, 140));
    }

    void intervalsCountEditor()
    {
        HLTimeFormatIntervalsCount format(Acq::Units::Time::minute());
        // The factory is called without a parent here, so the test owns the widget.
        std::unique_ptr<QWidget> made(hlTimeFormatEditWidget(&format));
        auto *editor = qobject_cast<HLTimeFormatIntervalsCountEditWidget *>(made.get());
        QVERIFY(editor);
        HLUnitValueEdit *edit = editor->timeEdit();
        QCOMPARE(edit->unit(), &Acq::Units::Time::minute());
        QCOMPARE(edit->decimals(), 3);
        QCOMPARE(edit->maximum(), 999999.0);
        // With keyboard tracking off, a half-typed number is not reported as a value.
        QVERIFY(!edit->keyboardTracking());
        QSignalSpy changed(editor, &HLTimeFormatSpecEditWidget::relTimeChanged);

        editor->setRelTime(secs(90));
        // 90 s is 1.5 min. In the other direction 2.5 min gives 150 s, and each of the two is
        // reported once.
        QCOMPARE(edit->value(), 1.5);
        QCOMPARE(changed.count(), 1);
        edit->setValue(2.5);
        QCOMPARE(editor->relTime(), secs(150));
        QCOMPARE(changed.count(), 2);

        // 600 s is 10 min, so the limit is converted to the unit shown. An invalid maximum
        // afterwards leaves the last limit in place.
        editor->setMaxTime(secs(600));
        QCOMPARE(edit->maximum(), 10.0);
        editor->setMaxTime(HLRelTime::invalid());
        QCOMPARE(edit->maximum(), 10.0);
        editor->setReadOnly(true);
        QVERIFY(edit->isReadOnly());

        // 999999 hours lie beyond the tick range: the time saturates.
        HLTimeFormatIntervalsCount hours(Acq::Units::Time::hour());
        HLTimeFormatIntervalsCountEditWidget big(nullptr, &hours);
        // At 1e11 ticks per second a qint64 ends at roughly 25600 hours, so the largest entry has
        // to stop at the maximum instead of wrapping round to a negative time.
        big.timeEdit()->setValue(999999);
        QCOMPARE(big.relTime().fractCnt(), std::numeric_limits<qint64>::max());
    }

    void absoluteEditor()
    {
        Session session;
        HLTimeFormatAbsDateTime format(HLConfigStdAbsDateTimeFormats::fullDateTime());
        std::unique_ptr<QWidget> made(hlTimeFormatEditWidget(&format));
        auto *editor = qobject_cast<HLTimeFormatAbsDateTimeEditWidget *>(made.get());
        QVERIFY(editor);
        QDateTimeEdit *edit = editor->dateTimeEdit();
        QCOMPARE(edit->displayFormat(), QString("dd.MM.yyyy hh:mm:ss"));
        QCOMPARE(edit->buttonSymbols(), QAbstractSpinBox::NoButtons);
        // Without a resolver there is no start to count a date from, so the editor cannot be
        // edited, although nobody has set it read-only.
        QVERIFY(edit->isReadOnly());
        // The time is set before there is a resolver. It is kept and shows as 14:05:09 once the
        // session's start is known.
        editor->setRelTime(secs(9));

        format.setTimeResolver(&session.resolver);
        QVERIFY(!edit->isReadOnly());
        QCOMPARE(edit->dateTime(), QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)));
        edit->setDateTime(QDateTime(QDate(2024, 3, 7), QTime(14, 6, 9)));
        // 14:06:09 lies 69 s after the start at 14:05:00.
        QCOMPARE(editor->relTime(), secs(69));

        // A new start of the session moves the shown date.
        HLIntervalTimeResolver later;
        later.startInterval(QDateTime(QDate(2024, 3, 8), QTime(10, 0, 0)));
        // Loading replaces the start inside the resolver that the format already uses. The
        // relative time stays at 69 s, so the date shown becomes 10:00:00 plus 69 s on the new
        // day.
        session.resolver.load(AxwTest::saved(later));
        QCOMPARE(edit->dateTime(), QDateTime(QDate(2024, 3, 8), QTime(10, 1, 9)));

        editor->setReadOnly(true);
        QVERIFY(edit->isReadOnly());
        editor->setReadOnly(false);
        // Editing needs both a resolver and read-only off; taking away the resolver is enough to
        // lock the editor again.
        format.resetTimeResolver();
        QVERIFY(edit->isReadOnly());
    }
};
AXW_TEST_CLASS(TestTimeFormatEditWidgets)

class TestTimeAxisTickers : public QObject
{
    Q_OBJECT
private slots:
    void absoluteSteps_data()
    {
        using Ticker = HLTimeFormatAbsDateTimePlotAxisTicker;
        QTest::addColumn<double>("range");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("strategy");
        QTest::newRow("10 minutes") << 600.0 << 150.0 << int(Ticker::None);
        // The expected steps are round in calendar terms: 43200 s is half a day, 172800 s in the
        // next row is two days, and 5259600 s in the last is two average months of 2629800 s.
        QTest::newRow("3 days") << 259200.0 << 43200.0 << int(Ticker::None);
        QTest::newRow("10 days") << 864000.0 << 172800.0 << int(Ticker::UniformTimeInDay);
        QTest::newRow("one year") << 31557600.0 << 5259600.0 << int(Ticker::UniformDayInMonth);
    }
    void absoluteSteps()
    {
        QFETCH(double, range);
        QFETCH(double, step);
        QFETCH(int, strategy);
        Session session;
        HLTimeFormatAbsDateTime format(HLConfigStdAbsDateTimeFormats::fullDateTime());
        format.setTimeResolver(&session.resolver);
        HLPlotTimeKeyProducer keys;
        const QSharedPointer<QCPAxisTicker> made = hlTimeFormatAxisTicker(&format, &keys);
        auto *ticker = dynamic_cast<HLTimeFormatAbsDateTimePlotAxisTicker *>(made.data());
        QVERIFY(ticker);
        QCOMPARE(ticker->tickCount(), 5);
        // Generating the ticks also chooses the date strategy, so dateStrategy() is read only
        // after this line.
        const Ticks t(*ticker, QCPRange(0, range));
        QCOMPARE(int(ticker->dateStrategy()), strategy);
        QVERIFY(t.ticks.size() >= 4);
        for (int i = 0; i < t.ticks.size(); ++i) {
            const QDateTime at = ticker->keyToDateTime(t.ticks.at(i));
            // Steps of days or more keep the session's time of day, and steps of months also its
            // day of the month, so the ticks count from the start at 14:05 on the 7th.
            if (strategy != HLTimeFormatAbsDateTimePlotAxisTicker::None)
                QCOMPARE(at.time(), QTime(14, 5, 0));
            if (strategy == HLTimeFormatAbsDateTimePlotAxisTicker::UniformDayInMonth)
                QCOMPARE(at.date().day(), 7);
            // Equal distances hold only without a strategy: months differ in length, and days may
            // contain a clock change.
            if (strategy == HLTimeFormatAbsDateTimePlotAxisTicker::None && i > 0)
                QCOMPARE(t.ticks.at(i) - t.ticks.at(i - 1), step);
        }
        // One hour of tolerance covers a change to or from daylight saving time in the local time
        // zone.
        if (strategy == HLTimeFormatAbsDateTimePlotAxisTicker::UniformTimeInDay)
            QVERIFY(std::abs(t.minStep - step) <= 3600);
    }

    void absoluteLabels()
    {
        Session session;
        HLTimeFormatAbsDateTime full(HLConfigStdAbsDateTimeFormats::fullDateTime());
        HLTimeFormatAbsDateTime time(HLConfigStdAbsDateTimeFormats::fullTime());
        HLPlotTimeKeyProducer keys;
        keys.setBaseTime(secs(60));
        const auto fullTicker = hlTimeFormatAxisTicker(&full, &keys);
        const auto timeTicker = hlTimeFormatAxisTicker(&time, &keys);
        // Without a resolver there is a tick at 0 but its label is empty; a missing tick would
        // give the marker text instead.
        QCOMPARE(Ticks(*fullTicker, QCPRange(0, 600)).labelOf(0), QString());

        full.setTimeResolver(&session.resolver);
        time.setTimeResolver(&session.resolver);
        // Key 150 plus the base of 60 s is 210 s, or 3 min 30 s, after 14:05:00.
        QCOMPARE(Ticks(*fullTicker, QCPRange(0, 600)).labelOf(150), QString("07.03.2024\n14:08:30"));
        QCOMPARE(Ticks(*timeTicker, QCPRange(0, 600)).labelOf(150), QString("14:08:30"));
        // Keys far beyond the tick range: no date, but no fault either.
        Ticks(*timeTicker, QCPRange(1e290, 5e290));
        Ticks(*fullTicker, QCPRange(-5e290, -1e290));
    }

    // A pattern in seconds never steps below a second, one in milliseconds never below a millisecond.
    void relativeSmallestStep_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("minStep");
        QTest::newRow("seconds, 0.1 ms") << "%h:%m:%s" << 0.3 << 0.0001 << 1.0;
        // A range of half a second would call for a step well below one second, but the pattern
        // could not show the difference and would repeat its labels.
        QTest::newRow("seconds, half a second") << "%h:%m:%s" << 10.0 << 0.5 << 1.0;
        QTest::newRow("minutes:seconds, 3 s") << "%m:%s" << 5.0 << 3.0 << 1.0;
        QTest::newRow("milliseconds, 10 us") << "%s.%z" << 0.3 << 0.00001 << 0.001;
        QTest::newRow("milliseconds, 40 ms") << "%h:%m:%s.%z" << 2.0 << 0.04 << 0.01;
    }
    void relativeSmallestStep()
    {
        QFETCH(QString, pattern);
        QFETCH(double, lower);
        QFETCH(double, size);
        QFETCH(double, minStep);
        HLTimeFormatRelativeTime format(pattern);
        // No key producer is given, so there is no base time and the keys are plain seconds.
        const auto ticker = hlTimeFormatAxisTicker(&format, nullptr);
        QCOMPARE(ticker->tickCount(), 4);
        const double step = StepProbe::step(*ticker, QCPRange(lower, lower + size));
        // The small relative tolerance allows for rounding where a step such as 0.001 is computed
        // in floating point.
        QVERIFY2(step >= minStep * (1 - 1e-9), qPrintable(QString::number(step)));
    }

    void relativeSteps_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("step");
        // With four ticks wanted, 10 s gives 2.5 s, which milliseconds can show. In the row below
        // the pattern ends at seconds, so the step becomes a whole 2 s.
        QTest::newRow("milliseconds, 10 s") << "%h:%m:%s.%z" << 10.0 << 2.5;
        QTest::newRow("seconds, 10 s") << "%h:%m:%s" << 10.0 << 2.0;
        QTest::newRow("seconds, 10 min") << "%h:%m:%s" << 600.0 << 150.0;
        QTest::newRow("seconds, 2 h") << "%m:%s" << 7200.0 << 1800.0;
        // A quarter of 20 days is 5 days, or 432000 s.
        QTest::newRow("seconds, 20 days") << "%d %h:%m:%s" << 1728000.0 << 432000.0;
    }
    void relativeSteps()
    {
        QFETCH(QString, pattern);
        QFETCH(double, size);
        QFETCH(double, step);
        HLTimeFormatRelativeTime format(pattern);
        const auto ticker = hlTimeFormatAxisTicker(&format, nullptr);
        QCOMPARE(Ticks(*ticker, QCPRange(0, size)).minStep, step);
    }

    void relativeLabels()
    {
        HLTimeFormatRelativeTime format("%h:%m:%s");
        HLPlotTimeKeyProducer keys;
        const auto ticker = hlTimeFormatAxisTicker(&format, &keys);
        QCOMPARE(Ticks(*ticker, QCPRange(3600, 3610)).labelOf(3606), QString("01:00:06"));
        // Set after the ticker was made: the base is looked up whenever ticks are generated, so
        // key 6 now means 7206 s, which reads 02:00:06.
        keys.setBaseTime(secs(7200));
        QCOMPARE(Ticks(*ticker, QCPRange(0, 10)).labelOf(6), QString("02:00:06"));
        // Times far outside the tick range must still produce labels; what they say is left open.
        QVERIFY(!Ticks(*ticker, QCPRange(-5e290, 5e290)).labels.isEmpty());
    }

    void intervalsLabels_data()
    {
        QTest::addColumn<QString>("unitId");
        QTest::addColumn<double>("base");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("label");
        // Each row labels key 90, in seconds: 1.5 min, then 2.0 min once the base makes it 120 s,
        // 9.00e+01 s and 90000 ms. The number format and precision are the axis's own settings.
        QTest::newRow("minutes") << "time_min" << 0.0 << "f" << 1 << "1.5";
        QTest::newRow("minutes from a base of 30 s") << "time_min" << 30.0 << "f" << 1 << "2.0";
        QTest::newRow("seconds, exponent") << "time_sec" << 0.0 << "e" << 2 << "9.00e+01";
        QTest::newRow("milliseconds") << "time_ms" << 0.0 << "f" << 0 << "90000";
    }
    void intervalsLabels()
    {
        QFETCH(QString, unitId);
        QFETCH(double, base);
        QFETCH(QString, format);
        QFETCH(int, precision);
        QFETCH(QString, label);
        const CountsTicker axis(unitId, base);
        QVERIFY(axis.ticker);
        // The range is chosen so that one tick falls exactly on 90.
        QCOMPARE(Ticks(*axis.ticker, QCPRange(89, 91), format.at(0), precision).labelOf(90), label);
    }

    // Far from time 0 the default format's six digits no longer tell neighbouring ticks apart: labels then carry
    // the decimals the tick step needs.
    void intervalsLabelsFarFromZero_data()
    {
        QTest::addColumn<QString>("unitId");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("key");
        QTest::addColumn<QString>("label");
        // Six digits would turn 172800.2 and 172800.4 both into 172800, so a decimal is added.
        QTest::newRow("seconds, 48 h in, 1 s view") << "time_sec" << 172800.0 << 1.0 << 0.4 << "172800.4";
        QTest::newRow("milliseconds, 1000 s in, 4 ms view") << "time_ms" << 1000.0 << 0.004 << 0.002 << "1000002";
        // 1000.0004 s is 1000000.4 ms. The row above needs no decimal, as its key falls on a whole
        // millisecond, 1000002.
        QTest::newRow("milliseconds, 1000 s in, 1 ms view") << "time_ms" << 1000.0 << 0.001 << 0.0004 << "1000000.4";
        QTest::newRow("near 0 as before") << "time_sec" << 0.0 << 1.0 << 0.4 << "0.4";
    }
    void intervalsLabelsFarFromZero()
    {
        QFETCH(QString, unitId);
        QFETCH(double, base);
        QFETCH(double, size);
        QFETCH(double, key);
        QFETCH(QString, label);
        const CountsTicker axis(unitId, base);
        QVERIFY(axis.ticker);
        // Uses the default 'g' format with a precision of 6, the case in which digits run out.
        const Ticks ticks(*axis.ticker, QCPRange(0, size));
        // Makes sure that the loop below has neighbours to compare.
        QVERIFY(ticks.ticks.size() >= 3);
        QCOMPARE(ticks.labelOf(key), label);
        for (int i = 1; i < ticks.labels.size(); ++i)
            QVERIFY2(ticks.labels.at(i) != ticks.labels.at(i - 1), qPrintable(ticks.labels.at(i)));
    }
};
AXW_TEST_CLASS(TestTimeAxisTickers)

#include "tst_timeformateditors.moc"
