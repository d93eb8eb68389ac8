/*
 * Drives the application's main window through one continuous user session, from an empty script
 * list to a recording that is exported and opened again. Helpers near the top act on item views
 * and kind dialogs, and an embedded Python script reads the exported files with independent
 * libraries. The test class owns the window, the task launcher and two temporary directories;
 * init() builds them and cleanup() takes them down. Modal dialogs are answered by objects that are
 * set up before the action that opens the dialog is triggered. The stages of the walk depend on
 * each other: each one uses the script, channels or experiment left by those before it.
 */
#include "acq/devices/acqdevicenetsvcrecord.h"
#include "acq/devices/acqdevicenetworkbrowser.h"
#include "app/axwdbcontrol.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/configurator/axwconfiguratordevsync.h"
#include "app/configurator/axwconfiguratormode.h"
#include "app/configurator/axwconfiguratorprocessdatapage.h"
#include "app/configurator/axwconfiguratorwidget.h"
#include "app/configurator/axwscriptinfoconfigpage.h"
#include "app/dataviewer/axwdataviewscheme.h"
#include "app/dataviewer/axwstoragedataviewer.h"
#include "app/experiment/axwexperimentexecution.h"
#include "app/experimentscontrolwidget.h"
#include "app/mainwindow.h"
#include "app/opselectiondialog.h"
#include "app/recording/experimentfinishdialog.h"
#include "app/recording/experimentstorecontrol.h"
#include "app/scriptrenamedialog.h"
#include "app/scriptscontrolwidget.h"
#include "hl/chui/chrefs/hlchannelsrefmanualsingleparamswidget.h"
#include "hl/chui/framesel/hlframeselectorparamwidget.h"
#include "hl/chui/framesel/hlframeselectorspanel.h"
#include "hl/chui/hlprocesschannelmoduleparamwidget.h"
#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/conv/hladdnewdataconverterdialog.h"
#include "hl/conv/hldataconverterschainconfigwidget.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/runtime/hldataviewrefreshtimer.h"
#include "hl/devui/channels/hladcdataconverterconfigdelegate.h"
#include "hl/devui/channels/hladcdataconverterconfigdialog.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/devsync/hldeviceconbasemodel.h"
#include "hl/devui/devsync/hldevicelistsyncdialog.h"
#include "hl/devui/hldevicesconfigpanel.h"
#include "hl/devui/mbxadc/mbx310configwidget.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storageui/export/hldataexportdialog.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlstoragedatareader.h"
#include "hl/storageui/pages/hlstoragechannelsconfigmodel.h"
#include "hl/storageui/pages/hlstoragechannelsconfigpage.h"
#include "hl/storageui/pages/hlstorageconfigpanel.h"
#include "hl/storageui/pages/hlstoragedirconfigwidget.h"
#include "hl/widgets/channels/hlchannelsmodel.h"
#include "hl/widgets/channels/hlchannelsrefconfigdialog.h"
#include "hl/widgets/channels/hlconfigchannelselectionwidget.h"
#include "hl/widgets/channels/hlinputchannelrefconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/hlkindchoicedialog.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apprecording.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"
#include "tests/common/axwtestmessagebox.h"
#include "tests/common/axwtestmodal.h"
#include "tests/common/axwtestpython.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

// Every row of a tree model, pre-order, for the failure messages.
QStringList treeRows(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    // Children are appended directly after their parent, and only column 0 is read, so the list
    // reads top to bottom like a fully expanded tree. An empty model gives an empty list.
    QStringList rows;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        rows << index.data().toString();
        rows << treeRows(model, index);
    }
    return rows;
}

// The first row (pre-order) whose text contains the given one.
QModelIndex findRow(const QAbstractItemModel &model, const QString &text, const QModelIndex &parent = QModelIndex())
{
    // Matching is by case-sensitive substring in column 0. A parent that matches is returned
    // before its children are looked at, so the text must not also occur in a heading above the
    // wanted row.
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        if (index.data().toString().contains(text))
            return index;
        // The whole subtree of a row is searched before its next sibling. An invalid index means
        // that nothing below matched, and the loop goes on.
        const QModelIndex below = findRow(model, text, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// Chooses the kind of that name in a kind dialog and presses OK.
void chooseKind(HLKindChoiceDialog *dialog, const QString &name)
{
    // Exactly one entry has to match, so a renamed kind or two kinds of the same name fail here
    // with the name in the message. A failed check returns from this function only; OK is then not
    // pressed.
    const QList<QListWidgetItem *> items = dialog->list()->findItems(name, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(name));
    dialog->list()->setCurrentItem(items.first());
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
}

// A click on the cell, as the user picks a row.
void clickCell(QAbstractItemView *view, const QModelIndex &index)
{
    // The click goes to viewport coordinates, so the row has to be scrolled into view before its
    // rectangle is taken.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Runs python3 on the script with the arguments; its standard output, or empty with a warning.
QByteArray runPython(const QString &script, const QStringList &args)
{
    // With "-c" Python puts "-c" itself in sys.argv[0], so the first entry of args arrives as
    // sys.argv[1].
    QProcess p;
    p.start(AxwTest::python3(), QStringList{QStringLiteral("-c"), script} + args);
    // Three outcomes count as failure: no end within 120 seconds, a crash, and a non-zero exit
    // code. An uncaught Python exception exits with code 1, so a file the reader cannot parse also
    // ends up here and gives an empty result.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("python3 failed: %s", p.readAllStandardError().constData());
        return {};
    }
    return p.readAllStandardOutput();
}

// Rows, columns and the time column of an exported file as the Python libraries read it: {"rows", "cols",
// "timeok"} ("timeok": row r's time is r times the grid step given as the third argument, to the precision the
// file writes), "bad" counts values that are no finite number.
const char *readerScript = R"(
import json, math, os, sys
kind, path, step = sys.argv[1], sys.argv[2], float(sys.argv[3])
def timeok(times, tol):
    return all(math.isfinite(t) and abs(t - r * step) <= tol for r, t in enumerate(times))
if kind == "csv":
    import pandas as pd
    df = pd.read_csv(path, sep=None, engine="python", dtype=str, keep_default_na=False)
    texts = list(df.iloc[:, 0])
    decimals = max((len(t.split(".")[1]) if "." in t else 0) for t in texts)
    values = [v for c in range(1, df.shape[1]) for v in df.iloc[:, c] if v.strip()]
    bad = [v for v in values if not math.isfinite(float(v))]
    peaks = [max(abs(float(v)) for v in df.iloc[:, c] if v.strip()) for c in (1, 2)]
    print(json.dumps({"rows": len(texts), "cols": int(df.shape[1]), "bad": len(bad), "peaks": peaks,
                      "timeok": timeok([float(t) for t in texts], 0.5 * 10 ** -decimals + 1e-9)}))
elif kind == "xlsx":
    import openpyxl
    ws = openpyxl.load_workbook(path, read_only=True).worksheets[0]
    rows = [r for r in ws.iter_rows(values_only=True)]
    data = [r for r in rows if isinstance(r[0], (int, float))]
    bad = [v for r in data for v in r if isinstance(v, float) and not math.isfinite(v)]
    bad += [v for r in rows for v in r if isinstance(v, str) and v.strip().lower() in ("inf", "-inf", "nan")]
    print(json.dumps({"rows": len(data), "cols": len(rows[0]) if rows else 0, "bad": len(bad),
                      "timeok": timeok([float(r[0]) for r in data], 1e-9)}))
elif kind == "lvm":
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    ends = [i for i, l in enumerate(lines) if l.startswith("***End_of_Header***")]
    body = [l for l in lines[ends[1] + 2:] if l.strip()]
    header = dict(l.split("\t", 1) for l in lines[ends[0] + 1:ends[1]] if "\t" in l)
    delta = float(header["Delta_X"].split("\t")[0])
    print(json.dumps({"rows": len(body), "cols": len(lines[ends[1] + 1].split("\t")),
                      "timeok": abs(delta - step) <= 1e-6 * step, "samples": int(header["Samples"].split("\t")[0])}))
elif kind == "mera":
    import numpy as np
    # A directory of its own by default: the header and one sample file per channel.
    folder = path if os.path.isdir(path) else os.path.dirname(path)
    if os.path.isdir(path):
        path = os.path.join(folder, [n for n in os.listdir(folder) if n.endswith(".mera")][0])
    counts = []
    bad = 0
    for name in sorted(os.listdir(folder)):
        if name.endswith(".dat"):
            values = np.fromfile(os.path.join(folder, name), dtype="<f8")
            counts.append(int(values.size))
            # No value is a NaN, only before the channel's first value; an infinity is never written.
            finite = np.flatnonzero(np.isfinite(values))
            lead = int(finite[0]) if finite.size else int(values.size)
            bad += int(np.count_nonzero(np.isinf(values))) + int(np.count_nonzero(np.isnan(values[lead:])))
    with open(path, encoding="cp1251") as f:
        text = f.read()
    steps = [float(l.split("=", 1)[1]) for l in text.splitlines() if l.startswith("Step=")]
    print(json.dumps({"rows": counts[0] if counts and len(set(counts)) == 1 else -1, "cols": len(counts),
                      "timeok": len(steps) == len(counts) and all(abs(s - step) <= 1e-9 * step for s in steps),
                      "bad": bad, "header": text}))
)";

} // namespace

// The first path of a new user through the real main window on the demo rig: a script configured from the
// detected devices, saved, cloned, run for three seconds, viewed, stored, exported in every format and opened
// again, the configuration reloaded in the experiment window.
class FirstPath : public QObject
{
    Q_OBJECT

    AppTest::DbFixture m_db{QStringLiteral("axwtapp_firstpath")};
    // init() has the launcher and the window filled in together, and cleanup() hands both back to
    // be closed. The accessors below go through the window, so they work only between those two
    // calls.
    std::unique_ptr<HLBgTaskLauncher> m_launcher;
    std::unique_ptr<MainWindow> m_window;
    // The recording is stored here: the path is typed into the storage page during the walk. The
    // directory disappears with the object, so it must outlive the window that uses it.
    std::unique_ptr<QTemporaryDir> m_root;
    // Target of the exported files, kept apart from the recording's own directory.
    std::unique_ptr<QTemporaryDir> m_exports;

    AXWDbControl *db() const { return m_window->dbControl(); }
    // Null while the window shows another mode, such as a running experiment or the data viewer.
    // Checks on configurator() or widget() in the walk therefore also prove that the mode has
    // changed.
    AXWConfiguratorMode *configurator() const { return qobject_cast<AXWConfiguratorMode *>(m_window->mode()); }
    AXWConfiguratorWidget *widget() const { return configurator() ? configurator()->widget() : nullptr; }
    // Has no null check, unlike widget(), so it may be called only while the configurator is open.
    // It follows the current mode: once the clone is being configured, it returns the clone's
    // document and no longer the first script's.
    HLConfig *document() const { return configurator()->config()->config(); }
    // The execution and viewer accessors also look at the window's present state at each call; the
    // walk waits until viewer() is non-null to learn that a stopped experiment has given way to
    // the viewer.
    AXWExperimentExecution *execution() const { return AppTest::executionMode(m_window.get()); }
    AXWStorageDataViewer *viewer() const { return AppTest::dataViewer(m_window.get()); }
    // The statement has to contain %1, which is replaced by the fixture's database name: "FROM
    // %1.AXW_Scripts" is sent with that name in front of the table. The answer is read from the
    // database and not through the window's own objects.
    QVariant value(const QString &sql) { return m_db.adminValue(sql.arg(m_db.dbName)); }

    // A screenshot kept under the build tree.
    void keepScreenshot(const QString &name)
    {
        // A new central widget shows at the next turn of the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->centralWidget() && m_window->centralWidget()->isVisible(), 60000);
        // Relative to the current directory of the process, so the place depends on where the test
        // is started. The file suffix in the name decides the image format.
        const QString dir = QDir::current().filePath(QStringLiteral("screenshots"));
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(m_window->grab().save(QDir(dir).filePath(name)));
    }

    // "Select operation" from the main window; body acts in the dialog.
    void selectOperation(const std::function<void(OpSelectionDialog *)> &body)
    {
        // The action is found by its object name, which therefore has to stay as it is. Being
        // enabled is part of the check.
        auto *action = m_window->findChild<QAction *>(QStringLiteral("actionSelectOperation"));
        QVERIFY(action && action->isEnabled());
        // Once: the dialog comes to the front again after each box its operations show.
        int runs = 0;
        // Has to exist before the action is triggered: the dialog is handled while trigger() is
        // still running, and the count is compared directly after it returns.
        ModalAnswerer<OpSelectionDialog> selection([&](OpSelectionDialog *d) {
            if (runs++)
                return;
            // The body may trigger an operation that closes and destroys the dialog. The QPointer
            // becomes null then, and the raw pointer is not touched again.
            const QPointer<OpSelectionDialog> dialog(d);
            body(d);
            // Covers a body that left the dialog open, for instance because one of its checks
            // failed and returned early. Without the reject the modal dialog would stay open and
            // trigger() would not come back.
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        action->trigger();
        QCOMPARE(runs, 1);
    }

    // The device list synchronisation of the Devices tab: the MBX310 in slot 1 of the crate "CN16-0001" and the
    // U240 of the network are checked in the detected list and added.
    void addDetectedDevices()
    {
        // The U240 is found by the main window's network browsing: the list asked for once it was announced.
        const auto announced = [this] {
            // The browsers are asked again at each call, as records turn up while the event loop
            // runs. The instance name has to be equal as a whole; a record that merely contains it
            // does not count.
            for (Acq::DeviceNetworkBrowser *browser : m_window->networkBrowser()->browsers()) {
                for (const QSharedPointer<Acq::DeviceNetSvcRecord> &record : browser->records()) {
                    if (record->instanceName() == QLatin1String("U240-bench"))
                        return true;
                }
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(announced(), 60000);
        HLDevicesConfigPanel *panel = widget()->devicesPanel();
        widget()->showPage(panel);
        // Makes the polling act once. It is 0 until the dialog is first seen visible and is
        // compared with 1 at the end, which also catches a dialog that never came up.
        int seen = 0;
        QTimer poll;
        // A timer keeps firing inside the nested event loop of a modal dialog, so the handler can
        // work on the dialog although trigger() below has not returned yet.
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            const QPointer<HLDeviceListSyncDialog> dialog = AXWConfiguratorDevsync::instance()->dialog();
            if (!dialog || !dialog->isVisible() || seen)
                return;
            // Raised before the waiting below, because that wait runs the event loop and the timer
            // fires again during it. Those later ticks see a non-zero count and return instead of
            // adding the devices twice.
            ++seen;
            // The checks sit in a lambda of their own because a failing one returns from the
            // function around it. Only the inner lambda is left then, and the dialog is still
            // accepted below.
            [&] {
                HLDeviceConAppendModel *model = dialog->appendModel();
                // Rows are looked up only after the list has become valid; indexes taken earlier
                // could point at rows that the detection still changes.
                QTRY_VERIFY_WITH_TIMEOUT(dialog->isListValid(), 60000);
                const QModelIndex module = findRow(*model, QStringLiteral("MBX310 (310-0001)"));
                const QModelIndex u240 = findRow(*model, QStringLiteral("U240"));
                // On failure the message holds the detected rows one per line, which shows whether
                // a device was missing or just named differently.
                QVERIFY2(module.isValid() && u240.isValid(), qPrintable(treeRows(*model).join(QLatin1Char('\n'))));
                QVERIFY(model->setData(module, Qt::Checked, Qt::CheckStateRole));
                QVERIFY(model->setData(u240, Qt::Checked, Qt::CheckStateRole));
                // The action has to have become available through the two check marks set above.
                QVERIFY(dialog->actionAddSelected()->isEnabled());
                dialog->actionAddSelected()->trigger();
            }();
            // Adding the devices may already have closed the dialog, so the guarded pointer is
            // asked again.
            if (dialog)
                dialog->accept();
        });
        poll.start();
        panel->actionDevListSync()->trigger();
        QCOMPARE(seen, 1);
    }

    HLConfigDevice *deviceOfType(const QString &typeName) const
    {
        // Compares the type name exactly and returns the first device that has it, or null. A
        // device without a reference or without type information is passed over, so the chained
        // calls are not made on null.
        for (HLConfigDevice *device : HLConfigDevicesCtl::fromRoot(document())->allDevices()) {
            if (device->ref() && device->ref()->devInfo().typeInfo() &&
                device->ref()->devInfo().typeInfo()->typeName() == typeName)
                return device;
        }
        return nullptr;
    }

    // Chooses "Selected channel" for the input of the editor shown in the panel and picks the channel whose
    // name contains sourceName and "Frame" in the dialog that follows.
    void selectSingleFrameChannel(QWidget *editor, const QString &sourceName)
    {
        // A failed check in here returns to the caller, which goes on; the checks on the chosen
        // channels at the end are what report a wrong selection.
        QVERIFY(editor);
        auto *ref = editor->findChild<HLInputChannelRefConfigWidget *>();
        QVERIFY(ref);
        // A missing entry gives -1. Entry 0 is refused as well, so "Selected channel" has to stand
        // somewhere after the first entry of the box.
        const int item = ref->refTypeBox()->findText(QStringLiteral("Selected channel"));
        QVERIFY(item > 0);
        // Collects the names on offer, for the message of the check after the dialog has closed.
        QStringList offered;
        // Changing the box further down opens the channel dialog, so the answerer has to be in
        // place before that line.
        ModalAnswerer<HLChannelsRefConfigDialog> answer([&](HLChannelsRefConfigDialog *d) {
            auto *params = qobject_cast<HLChannelsRefManualSingleParamsWidget *>(d->paramsWidget());
            QVERIFY(params);
            TableParamsView *view = params->channelWidget()->channelsView();
            auto *model = static_cast<HLChannelsModel *>(view->model());
            int row = -1;
            for (int r = 0; r < model->rowCount(); ++r) {
                const QString name = model->rowChannel(r)->displayFullName();
                offered << name;
                // The first match wins, yet the loop runs on to gather the remaining names.
                // "Frame" is required too, since the source's name alone would also fit the source
                // channel itself.
                if (row < 0 && name.contains(sourceName) && name.contains(QStringLiteral("Frame")))
                    row = r;
            }
            if (row >= 0)
                clickCell(view, model->index(row, 0));
            // OK is pressed even if no row matched, so that the dialog closes and the test
            // continues. The missing choice then shows as a failed check on the resulting
            // channels, with the offered names in the message.
            d->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
        ref->refTypeBox()->setCurrentIndex(item);
        QCOMPARE(answer.seen, 1);
        QVERIFY(ref->currentRef());
        // Read back from the configuration and not from the dialog, so this proves that the choice
        // has reached the input's reference.
        const QList<HLConfigChannel *> chosen = ref->currentRef()->channels();
        QVERIFY2(chosen.size() == 1, qPrintable(offered.join(QStringLiteral(", "))));
        QVERIFY2(chosen.first()->displayFullName().contains(sourceName), qPrintable(chosen.first()->displayFullName()));
    }

    // Exports the viewed recording in the format into target through "Export data..."; every channel, the
    // default grid. The export's rate comes back in freq.
    void exportAs(const QString &formatId, const QString &target, double *freq)
    {
        // Answers the message boxes of the export with Yes and keeps their texts; the last one has
        // to be the success message.
        MessageBoxAnswerer ok(QMessageBox::Yes);
        int files = 0;
        // The name is split because the file dialog takes directory and file separately. The cast
        // is needed as QFileDialog declares accept() protected while QDialog has it public; the
        // call is virtual, so the file dialog's own version still runs.
        ModalAnswerer<QFileDialog> chooser([&](QFileDialog *f) {
            ++files;
            f->setDirectory(QFileInfo(target).absolutePath());
            f->selectFile(QFileInfo(target).fileName());
            static_cast<QDialog *>(f)->accept();
        });
        int runs = 0;
        // Only the first call does the work. A second call for the same dialog would set it up and
        // accept it again, so it returns at once, and the count is compared with 1 only to tell
        // that the dialog was met.
        ModalAnswerer<HLDataExportDialog> answer([&](HLDataExportDialog *d) {
            if (runs++)
                return;
            HLConfigDataExport *settings = d->exportConfig();
            // The format is looked up by its id and set before the channels are chosen.
            settings->setFormatType(HLPluginFamily<HLDataExportFormatPlugin>::instance().find(formatId));
            AcqError err;
            // A reference of the "all" type needs nothing but its type key, so a JSON object with
            // that one entry is enough. A failure is reported through err, which is checked next.
            settings->input()->setChannelsRef(HLConfigChannelsRefPlugins::configFromJson(
                settings->input()->candidatesRef(), {{"TypeKey", HLConfigChannelsRefPlugins::allId()}}, err));
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            // The channel lists settle before a user could press OK.
            QTRY_VERIFY_WITH_TIMEOUT(settings->input()->channels().size() >= 9 && settings->freq() > 0, 60000);
            *freq = settings->freq();
            // The rate was copied out just before, while the dialog and its settings are still
            // there.
            d->accept();
        });
        QVERIFY(viewer()->exportAction()->isEnabled());
        viewer()->exportAction()->trigger();
        QCOMPARE(runs, 1);
        // Each export asks for its target exactly once; a second file dialog or none at all is a
        // failure.
        QCOMPARE(files, 1);
        QVERIFY(!ok.boxes.isEmpty());
        QCOMPARE(ok.boxes.last().text, QStringLiteral("Data export done successfully"));
    }

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }

    void init()
    {
        // Fresh directories for each test function, so earlier recordings and exports cannot be
        // mistaken for new ones.
        m_root = std::make_unique<QTemporaryDir>();
        m_exports = std::make_unique<QTemporaryDir>();
        // The rig's real time: the recorded intervals span the acquired data.
        AppTest::openRecordingWindow(m_db, HwSim::Clock::RealTime, m_launcher, m_window);
    }

    void cleanup()
    {
        // Faults set on the simulated rig are shared state outside this object and would otherwise
        // reach the next test function.
        HwSim::clearFaults();
        AppTest::closeRunningWindow(m_window, m_launcher);
        // The spy is connected before the request, so a finish signal that comes at once is
        // counted as well. The window is closed earlier so that it no longer holds devices when
        // the unused ones are asked to close.
        QSignalSpy closed(HLDevicesMonitor::instance(), &HLDevicesMonitor::closeUnusedFinish);
        HLDevicesMonitor::instance()->requestCloseUnused({});
        QTRY_VERIFY_WITH_TIMEOUT(!closed.isEmpty(), 30000);
        // The directories go last, after the window that reads and writes there has been closed.
        m_exports.reset();
        m_root.reset();
    }

    // One long test, because each stage needs the state left by the one before. A failed check
    // written directly in this function ends it, but one inside a helper or a lambda only leaves
    // that helper or lambda. Results are therefore checked again here after such calls, and these
    // repeated checks should stay.
    void walk()
    {
        // A new script from "Operation selection".
        selectOperation([](OpSelectionDialog *d) { d->scriptsCtl()->addAction()->trigger(); });
        QVERIFY(widget());
        // Kept for the rest of the walk: later dialogs select the script by this pointer, and the
        // configurator and the experiment window are compared with it by identity, not by name.
        AXWDbExperimentScript *script = configurator()->script();
        QVERIFY(script);
        widget()->showPage(widget()->scriptInfoPage());
        HLLineEdit *name = widget()->scriptInfoPage()->nameEdit();
        // Selects the proposed name so that the typed text replaces it instead of being added to
        // it.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("First path"));
        // The name has to arrive in the configuration while typing; nothing has been saved yet.
        QCOMPARE(configurator()->config()->info()->name(), QStringLiteral("First path"));

        // Devices from the detected list; four channels of the MBX310, the first with a linear conversion.
        addDetectedDevices();
        HLConfigDevice *mbx = deviceOfType(QStringLiteral("MBX310"));
        // Found by its display text, while the MBX310 is found by its type name. If several
        // devices matched, the last one would be taken.
        HLConfigDevice *u240 = nullptr;
        for (HLConfigDevice *device : HLConfigDevicesCtl::fromRoot(document())->allDevices()) {
            if (device->ref() && device->ref()->displayText().contains(QStringLiteral("U240")))
                u240 = device;
        }
        QVERIFY(mbx);
        QVERIFY(u240);
        // Copied as text because the device belongs to this script's document. The clone is opened
        // later with a document and devices of its own, and only the text can be compared with
        // those.
        const QString u240Name = u240->ref()->displayText();
        widget()->devicesPanel()->selectDevice(mbx);
        auto *mbxWidget = qobject_cast<MBX310ConfigWidget *>(widget()->devicesPanel()->currentDeviceWidget());
        QVERIFY(mbxWidget);
        HLAdcStdSeq32ChannelsModel *channels = mbxWidget->adcPage()->channelsModel();
        for (int ch = 0; ch < 4; ++ch)
            QVERIFY(channels->setData(channels->index(ch, 0), Qt::Checked, Qt::CheckStateRole));
        // Entries 0 and 1 serve as the two source channels from here on: the first gets the
        // conversion and the Average, the second stays unconverted and gets the Spectrum. The
        // pointers belong to the document and are used only while it is open.
        QList<HLConfigChannelAdc *> adc = mbx->channelsOf<HLConfigChannelAdc>();
        QCOMPARE(mbx->enabledChannelsCount(HLDeviceChannelKindId::Adc), 4);
        {
            HLDevChannelsConfigView *view = mbxWidget->adcPage()->channelsView();
            // Counted from 0: En is 0 and Data conversion is 5. If the model gains a column before
            // it, the number has to follow, or the delegate found below is not the converter's and
            // the check on it fails.
            const int conversion = 5; // En, Channel, Custom name, Mode, Range, Data conversion
            const QModelIndex cell = channels->index(0, conversion);
            view->scrollTo(cell);
            const QPoint at = view->visualRect(cell).center();
            // A single click first makes the cell current; the double click then opens its editor.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            auto *delegate = qobject_cast<HLAdcDataConverterConfigDelegate *>(view->itemDelegateForColumn(conversion));
            QVERIFY(delegate);
            // The double click has returned with this dialog still open, so it is reached through
            // the delegate and worked on directly, without an answerer.
            auto *dialog = qobject_cast<HLAdcDataConverterConfigDialog *>(delegate->openDialog());
            QVERIFY(dialog);
            // Registered before the add action is triggered, because the dialog for choosing a
            // converter is modal and is handled during that call.
            whenModal([](QDialog *modal) {
                auto *add = qobject_cast<HLAddNewDataConverterDialog *>(modal);
                QVERIFY(add);
                QStringList offered;
                for (const HLDataConverterPlugin *plugin : add->offeredPlugins())
                    offered << plugin->typeId();
                // The position in the plugin list is used as the row of the list widget, so the
                // dialog has to show the plugins in the same order. A missing "linear" gives row
                // -1, which selects nothing.
                add->findChild<QListWidget *>(QStringLiteral("list"))->setCurrentRow(offered.indexOf("linear"));
                add->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
            });
            dialog->chainEditor()->addAction()->trigger();
            // Twice the input.
            QVERIFY(dialog->chainEditor()->shownParamsWidget());
            auto *k = dialog->chainEditor()->shownParamsWidget()->findChild<HLDoubleSpinBox *>(QStringLiteral("k"));
            QVERIFY(k);
            // The peak check on the CSV export rests on this factor: a sine of amplitude 1 has to
            // come out with a peak near 2.
            k->setValue(2);
            dialog->buttonBox()->button(QDialogButtonBox::Close)->click();
            // The delegate lets go of its dialog some time after Close, so this is polled. The
            // converter chain is read only after that.
            QTRY_VERIFY_WITH_TIMEOUT(!delegate->openDialog(), 60000);
        }
        QCOMPARE(adc.at(0)->converterChain()->converters().size(), 1);
        {
            auto *linear =
                qobject_cast<HLDataConverterLinearConfig *>(adc.at(0)->converterChain()->converters().first());
            QVERIFY(linear);
            QCOMPARE(linear->coefK(), 2.0);
        }
        // Names and key are copied as strings because they are needed after the document has been
        // closed. The key is looked up in the recorded channel table later, the names in the
        // channel dialogs.
        const QString first = adc.at(0)->displayName();
        const QString firstKey = adc.at(0)->configKey();
        const QString second = adc.at(1)->displayName();

        // A periodic frame selector over every channel.
        HLFrameSelectorsPanel *frames = widget()->processDataPage()->frameSelectorsPanel();
        widget()->showPage(frames);
        {
            // Lives only in this block, so it cannot answer the kind dialogs of the processing
            // modules that follow.
            ModalAnswerer<HLKindChoiceDialog> kind(
                [](HLKindChoiceDialog *d) { chooseKind(d, QStringLiteral("Periodic Frame Sampling")); });
            frames->addAction()->trigger();
            QCOMPARE(kind.seen, 1);
        }
        QCOMPARE(frames->selectorList()->count(), 1);
        // The parameter widget of the new selector may appear only at a later turn of the event
        // loop.
        QTRY_VERIFY_WITH_TIMEOUT(frames->currentParamWidget(), 60000);
        {
            auto *ref = frames->currentParamWidget()->findChild<HLInputChannelRefConfigWidget *>();
            QVERIFY(ref);
            ref->refTypeBox()->setCurrentIndex(ref->refTypeBox()->findText(QStringLiteral("All channels")));
            QVERIFY(ref->currentRef());
            // Four is a lower bound given by the MBX310 channels enabled above; what the U240
            // contributes is left open.
            QVERIFY(ref->currentRef()->channels().size() >= 4);
        }

        // An Average over the frames of the first channel, a Spectrum over those of the second.
        HLProcessChannelsPanel *modules = widget()->processDataPage()->procChannelsPanel();
        widget()->showPage(modules);
        // Both modules take the same path: choose the kind, wait for the parameter widget, then
        // pick the frames of the paired source channel. The frame selector has to exist by now,
        // since the channel looked for carries "Frame" in its name.
        for (const auto &kindAndSource :
             {std::make_pair(QStringLiteral("Average"), first), std::make_pair(QStringLiteral("Spectrum"), second)}) {
            {
                ModalAnswerer<HLKindChoiceDialog> kind(
                    [&](HLKindChoiceDialog *d) { chooseKind(d, kindAndSource.first); });
                modules->addModuleAction()->trigger();
                QCOMPARE(kind.seen, 1);
            }
            QTRY_VERIFY_WITH_TIMEOUT(modules->currentParamWidget(), 60000);
            selectSingleFrameChannel(modules->currentParamWidget(), kindAndSource.second);
        }
        QCOMPARE(modules->moduleList()->count(), 2);

        // The default window's time graph shows two channels (its editor is still to come).
        {
            auto *views = dynamic_cast<HLConfigDataviewCtl *>(document()->module(HLConfig::moduleDataview()));
            QVERIFY(views);
            HLConfigDataview *view = views->defaultDataview();
            HLTimeGraphConfig *graph = nullptr;
            // Looks only at the first page of the first window, which the default view has to
            // contain. With several time graphs there the last one would be used.
            for (HLConfigDataviewLayoutElement *element :
                 view->windows().first()->pages().first()->layout()->elements()) {
                if (auto *g = qobject_cast<HLTimeGraphConfig *>(element->elementConfig()))
                    graph = g;
            }
            QVERIFY(graph);
            auto *ref = new HLChannelsRefManualMultipleConfig(graph->input()->candidatesRef());
            ref->addChannels(0, {adc.at(0), adc.at(1)});
            graph->input()->setChannelsRef(ref);
            // The reference was replaced in code and not through an editor, so the change is
            // reported explicitly.
            graph->input()->setModified();
            QCOMPARE(graph->input()->channels().size(), 2);
        }

        // Storage of every channel below the test's root.
        HLStorageConfigPanel *storage = widget()->storagePanel();
        widget()->showPage(storage);
        {
            // Takes the first line edit found inside the directory widget, without a name to go
            // by.
            auto *dirEdit = storage->storeDir()->findChild<QLineEdit *>();
            QVERIFY(dirEdit);
            dirEdit->setFocus();
            dirEdit->selectAll();
            QTest::keyClicks(dirEdit, m_root->path());
            // Return commits the typed path; the configuration is compared right after it.
            QTest::keyClick(dirEdit, Qt::Key_Return);
            // Both sides are normalised, so "/tmp/a/" and "/tmp/a" count as the same directory.
            QCOMPARE(QDir::cleanPath(HLConfigStorage::fromRoot(document())->storeDir()),
                     QDir::cleanPath(m_root->path()));
            HLStorageChannelsConfigModel *stored = storage->channelsPage()->model();
            // A lower bound and not an exact count, so further derived channels do not break the
            // test.
            QVERIFY(stored->rowCount() >= 6);
            for (int row = 0; row < stored->rowCount(); ++row) {
                const QModelIndex en = stored->index(row, 0);
                // Rows that are stored by default are left alone; the comparison below then holds
                // for each row. The same index is read again after the change, so setting a check
                // mark must not reset the model.
                if (en.data(Qt::CheckStateRole).toInt() != Qt::Checked)
                    QVERIFY(stored->setData(en, Qt::Checked, Qt::CheckStateRole));
                QCOMPARE(en.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            }
        }
        keepScreenshot(QStringLiteral("first-path-configurator.png"));

        // Save.
        QVERIFY(widget()->saveAction()->isEnabled());
        widget()->saveAction()->trigger();
        // The action doubles as the sign of unsaved changes: available before saving, unavailable
        // directly after it. The same sign is used later to show that the clone opens unmodified.
        QVERIFY(!widget()->saveAction()->isEnabled());
        // Counted in the database itself. It held no script before, so one row means that saving
        // inserted one script and no duplicate.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Scripts")).toInt(), 1);
        // Leave the configurator through "Operation selection": clone the script, configure the clone (its document
        // comes from the database), leave it again for a new experiment of the saved script.
        AXWDbExperimentScript *clone = nullptr;
        // Does two things in one visit to the dialog: it clones the script, which leaves the
        // dialog open, and then configures the clone, which leaves for the configurator. The clone
        // is handed out through the captured pointer.
        selectOperation([&](OpSelectionDialog *d) {
            d->scriptsCtl()->selectScript(script);
            // Collects the single message box that confirms the cloning. It and the rename
            // answerer work while the selection dialog itself is still being handled.
            MessageBoxAnswerer ok;
            // The clone would take the script's name: the user is asked for another one.
            ModalAnswerer<ScriptRenameDialog> rename([](ScriptRenameDialog *r) {
                r->nameEdit()->setText(QStringLiteral("First path copy"));
                r->accept();
            });
            d->scriptsCtl()->cloneAction()->trigger();
            QCOMPARE(rename.seen, 1);
            QCOMPARE(ok.boxes.size(), 1);
            QCOMPARE(ok.boxes.at(0).text, QStringLiteral("Script was cloned successfully"));
            // After cloning, the list has moved its selection to the new script. The configure
            // action below depends on that and acts on the clone.
            clone = d->scriptsCtl()->currentScript();
            QVERIFY(clone && clone != script);
            QCOMPARE(clone->name(), QStringLiteral("First path copy"));
            d->scriptsCtl()->configureAction()->trigger();
        });
        // Still null if something failed inside the lambda, since a failure there does not end the
        // walk.
        QVERIFY(clone);
        QVERIFY(configurator());
        QCOMPARE(configurator()->script(), clone);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Scripts")).toInt(), 2);
        // The clone's document, read from the database, holds what was configured.
        QCOMPARE(HLConfigFrameSelectorsCtl::fromRoot(document())->count(), 1);
        // One frame selector and two modules were added before saving. The same counts in the
        // clone show that they went through the database.
        QCOMPARE(HLConfigProcChModuleCtl::fromRoot(document())->count(), 2);
        {
            QStringList devices;
            for (HLConfigDevice *device : HLConfigDevicesCtl::fromRoot(document())->allDevices())
                devices << device->ref()->displayText();
            QVERIFY2(devices.contains(u240Name), qPrintable(devices.join(QStringLiteral(", "))));
        }
        // Merely loading a document must not mark it as changed.
        QVERIFY(!widget()->saveAction()->isEnabled());
        selectOperation([&](OpSelectionDialog *d) {
            d->scriptsCtl()->selectScript(script);
            // The experiments part has to follow the selection made in the scripts part, as the
            // start action uses its current script.
            QCOMPARE(d->experimentsCtl()->currentScript(), script);
            d->experimentsCtl()->startAction()->trigger();
        });
        QVERIFY(execution());
        QCOMPARE(execution()->script(), script);

        // Three seconds recorded.
        QTRY_VERIFY_WITH_TIMEOUT(AppTest::executionReady(m_window.get()), 60000);
        QVERIFY(execution()->startAction()->isEnabled());
        execution()->startAction()->trigger();
        // Starting takes time, so the state is polled for up to a minute.
        QTRY_COMPARE_WITH_TIMEOUT(execution()->state(), 5, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(execution()->dataviewUi()->refreshTimer()->lastAcqTime() >= HLRelTime::fromMs(1500),
                                 60000);
        keepScreenshot(QStringLiteral("first-path-experiment.png"));
        // Both waits go by the time of the acquired data, not by the wall clock, so a slow start
        // does not shorten the recording. The screenshot is taken at 1.5 seconds, when the graphs
        // already have something to draw.
        QTRY_VERIFY_WITH_TIMEOUT(execution()->dataviewUi()->refreshTimer()->lastAcqTime() >= HLRelTime::fromMs(3000),
                                 60000);
        execution()->stopAction()->trigger();
        // Stopping leads to the data viewer, but not within the trigger() call itself.
        QTRY_VERIFY_WITH_TIMEOUT(viewer(), 60000);

        // Remembered for the end of the walk, where the stored experiment is selected by this
        // pointer and compared with what the viewer opens.
        AXWDbExperiment *experiment = viewer()->experiment();
        QVERIFY(experiment);
        // The stop came only after 3 seconds of data had been seen, so the recording cannot be
        // shorter.
        QVERIFY(viewer()->scheme()->totalTime() >= HLRelTime::fromMs(3000));

        {
            const HLStorageSourceTable &table = viewer()->scheme()->channels();
            QVERIFY(table.size() >= 6);
            // The table is keyed by the configuration key, which therefore has to stay the same
            // from the configurator through the database into the recording.
            QVERIFY(table.contains(firstKey));
        }

        // Store the results.
        {
            MessageBoxAnswerer ok;
            // Storing asks for the experiment's final details in a dialog, which is accepted
            // unchanged.
            ModalAnswerer<ExperimentFinishDialog> finish([](ExperimentFinishDialog *d) { d->accept(); });
            viewer()->storeControl()->saveAction()->trigger();
            QCOMPARE(finish.seen, 1);
        }
        // Only one experiment has been run so far, so the query needs no condition.
        QCOMPARE(value(QStringLiteral("SELECT IsSaved FROM %1.AXW_Experiments")).toInt(), 1);

        // Export in every format; each file has one row per grid step of the recording.
        const HLRelTime total = viewer()->scheme()->totalTime();
        // One export to make: the format's plugin id, the name of the matching branch in the
        // Python reader, and the file to write. An unknown kind would make the reader print
        // nothing, which fails as an empty summary.
        struct Export
        {
            QString format;
            QString kind;
            QString target;
        };
        const QDir out(m_exports->path());
        const QList<Export> exports{
            {HLDataExportFormatPlugin::csvId(), QStringLiteral("csv"), out.filePath(QStringLiteral("run.csv"))},
            {HLDataExportFormatPlugin::xlsxId(), QStringLiteral("xlsx"), out.filePath(QStringLiteral("run.xlsx"))},
            {HLDataExportFormatPlugin::meraId(), QStringLiteral("mera"), out.filePath(QStringLiteral("mera/run"))},
            {HLDataExportFormatPlugin::lvmId(), QStringLiteral("lvm"), out.filePath(QStringLiteral("run.lvm"))},
        };
        // The mera export gets a directory of its own, because the reader counts the .dat files it
        // finds beside the header. That directory has to exist before the file dialog is pointed
        // at it.
        QVERIFY(QDir().mkpath(out.filePath(QStringLiteral("mera"))));
        for (const Export &e : exports) {
            double freq = 0;
            exportAs(e.format, e.target, &freq);
            QVERIFY2(freq > 0, qPrintable(e.format));
            // Grid step in the counts of HLRelTime, of which 1e11 make a second, as the division
            // further down shows. At 1000 Hz the step is 0.001 s, or 100000000 counts.
            const qint64 step = HLRelTime::fromSecs(1.0 / freq).fractCnt();
            // Whole steps that fit into the recording, plus the row at time 0. With a total of
            // 3.0005 s at 1000 Hz, 300050000000 / 100000000 gives 3000 in integer division, so
            // 3001 rows are expected, from 0 to 3.000 s.
            const qint64 expected = total.fractCnt() / step + 1;
            QString written = e.target;
            // A missing target lists the files that were written beside it, which shows an export
            // that chose another name or suffix.
            if (!QFileInfo::exists(written)) {
                const QStringList entries = QDir(QFileInfo(e.target).absolutePath()).entryList(QDir::Files);
                QFAIL(qPrintable(e.format + QStringLiteral(": ") + entries.join(QStringLiteral(", "))));
            }
            // Only csv and lvm are searched as text here. For the xlsx and mera exports the Python
            // reader counts the values that are not allowed.
            if (e.kind != QLatin1String("xlsx") && e.kind != QLatin1String("mera")) {
                QFile f(written);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(f.readAll());
                // The neighbours must not be letters, so ";-inf;" and "NaN" at the end of a line
                // are found, while "info" and "nanosecond" are not.
                const QRegularExpression notANumber(QStringLiteral("(^|[^a-z])(inf|nan)([^a-z]|$)"),
                                                    QRegularExpression::CaseInsensitiveOption);
                const QRegularExpressionMatch match = notANumber.match(text);
                // The message shows up to 200 characters before the match and 300 in total. The
                // qMax keeps the start at 0 when the match lies near the beginning.
                QVERIFY2(!match.hasMatch(), qPrintable(e.format + QStringLiteral(": ") +
                                                       text.mid(qMax(0, match.capturedStart() - 200), 300)));
            }
            // The step is passed in seconds with 17 significant digits, enough for Python to get
            // back the same double. If the reader fails, its output is empty and so is the parsed
            // object.
            const QJsonObject summary =
                QJsonDocument::fromJson(runPython(QString::fromLatin1(readerScript),
                                                  {e.kind, written, QString::number(double(step) / 1e11, 'g', 17)}))
                    .object();
            QVERIFY2(!summary.isEmpty(), qPrintable(e.format));
            // The lvm branch of the reader reports no "bad" entry, and a missing key reads as 0.
            // For that format the text search above is what rules out such values.
            QCOMPARE(summary.value("bad").toInt(), 0);
            // JSON numbers arrive as double, hence the conversion. For mera the reader gives -1 if
            // the channel files differ in length or there are none, which fails here too.
            QVERIFY2(qint64(summary.value("rows").toDouble()) == expected,
                     qPrintable(QStringLiteral("%1: %2 rows, %3 expected at %4 Hz")
                                    .arg(e.format)
                                    .arg(summary.value("rows").toDouble())
                                    .arg(expected)
                                    .arg(freq)));
            // For csv the allowed deviation is half a unit of the last decimal written, about
            // 0.0005 s with three decimals. For lvm and mera the step stated in the header is
            // compared instead, as no time column is read there.
            QVERIFY2(summary.value("timeok").toBool(), qPrintable(e.format));
            if (e.kind == QLatin1String("csv")) {
                // The first channel's sine of amplitude 1 comes out doubled by its converter, the ramp of the
                // second (-5 to 5) as recorded.
                const QJsonArray peaks = summary.value("peaks").toArray();
                // Index 0 is the first column after the time. The tolerance allows for samples
                // that miss the crest of the sine: 1.97 passes, while an unconverted peak near 1.0
                // fails.
                QVERIFY2(qAbs(peaks.at(0).toDouble() - 2.0) < 0.05,
                         qPrintable(QString::number(peaks.at(0).toDouble())));
                // The second channel has no converter, so a doubled value here would mean that the
                // conversion was applied to the wrong channel.
                QVERIFY2(qAbs(peaks.at(1).toDouble() - 5.0) < 0.05,
                         qPrintable(QString::number(peaks.at(1).toDouble())));
            }
            // The lvm header states its own sample count, which has to agree with the rows really
            // present.
            if (e.kind == QLatin1String("lvm"))
                QCOMPARE(qint64(summary.value("samples").toDouble()), expected);
            if (e.kind == QLatin1String("mera")) {
                // A plain substring search in the lowered text, stricter than the pattern above:
                // even a word such as "info" in the header would fail.
                const QString header = summary.value("header").toString().toLower();
                QVERIFY2(!header.contains("inf") && !header.contains("nan"), qPrintable(header));
            }
        }

        // The viewer has read and drawn the recording by now.
        keepScreenshot(QStringLiteral("first-path-data-viewer.png"));

        // A new experiment window: the configuration reloaded and the devices detected again; then the stored
        // experiment opened again with "View experiment data".
        selectOperation([&](OpSelectionDialog *d) {
            // The script is selected explicitly again, since the selection dialog is opened anew
            // and the clone is in the list as well.
            d->scriptsCtl()->selectScript(script);
            d->experimentsCtl()->startAction()->trigger();
        });
        QVERIFY(execution());
        QTRY_VERIFY_WITH_TIMEOUT(AppTest::executionReady(m_window.get()), 60000);
        QVERIFY(execution()->reloadAction()->isEnabled());
        // The configuration is loaded again within the open experiment window. The window then has
        // to become ready once more before start is available.
        execution()->reloadAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(AppTest::executionReady(m_window.get()), 60000);
        QVERIFY(execution()->startAction()->isEnabled());
        selectOperation([&](OpSelectionDialog *d) {
            // Leaves the prepared experiment without starting it and goes to the stored one,
            // chosen by the pointer kept from the first viewing.
            d->experimentsCtl()->selectExperiment(experiment);
            QVERIFY(d->experimentsCtl()->viewAction()->isEnabled());
            d->experimentsCtl()->viewAction()->trigger();
        });
        QVERIFY(viewer());
        QCOMPARE(viewer()->experiment(), experiment);
        // The length has to be exactly the one seen right after recording, so opening the stored
        // data again loses nothing at the end.
        QCOMPARE(viewer()->scheme()->totalTime(), total);
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
// The moc output is included after the class because Q_OBJECT is used in a source file: the
// generated code needs the complete class definition above it.
AXW_TEST_CLASS(FirstPath)
#include "tst_firstpath.moc"
