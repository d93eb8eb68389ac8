/*
 * Drives the address and name line edits, the interface model with its dialog and edit, and the
 * file selection widget through their public interface. The line edits are data driven: a row
 * gives a text and the expected verdict, and the verdict must agree in isValid() and the colour,
 * for IPv4 also in the signal count and the parsed address. The interface tests work on the real
 * interfaces of the machine, so two of them skip when none is up. Modal dialogs are answered by a
 * handler registered before configure() is called, and the file dialog is replaced by an override.
 */
#include "tests/common/axwtest.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfignetworkiface.h"
#include "hl/config/values/hltextverifier.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableviewsettings.h"
#include "hl/widgets/hlconfigfileselectionwidget.h"
#include "hl/widgets/edits/hlipv4addredit.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hlmacaddredit.h"
#include "hl/widgets/network/hlnetworkinterfaceconfigdialog.h"
#include "hl/widgets/network/hlnetworkinterfaceedit.h"
#include "hl/widgets/edits/hlserviceinstnameedit.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "tests/hl/widgets/widgetstesthelpers.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

namespace {
// Compared with the widget's style sheet as whole strings, so a change of spacing or colour name
// in the widget needs the same change here.
const QString green = QStringLiteral("QLineEdit { color: darkGreen }");
const QString red = QStringLiteral("QLineEdit { color: darkRed }");

// Returns the first interface whose IsUp flag equals the argument. If there is none the result is
// a default, invalid interface, so callers test isValid() before using it.
QNetworkInterface firstInterface(bool up)
{
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : all)
        if (iface.flags().testFlag(QNetworkInterface::IsUp) == up)
            return iface;
    return QNetworkInterface();
}

// Stands in for the real file dialog: the override returns a prepared answer at once, so no window
// blocks the test, and the counter shows whether a click reached it.
class PickFile : public HLConfigFileSelectionWidget
{
public:
    using HLConfigFileSelectionWidget::HLConfigFileSelectionWidget;
    // Left empty, it plays the part of a cancelled dialog.
    QString answer;
    int asked = 0;

protected:
    QString selectFile(QWidget *, const QString &) override
    {
        ++asked;
        return answer;
    }
};
} // namespace

class TestAddressEdits : public QObject
{
    Q_OBJECT
private slots:
    void ipv4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mcastOnly");
        QTest::addColumn<bool>("valid");
        for (const char *ok : {"192.168.0.1", "0.0.0.0", "255.255.255.255", "010.001.000.099"})
            QTest::newRow(ok) << QString::fromLatin1(ok) << false << true;
        for (const char *bad : {"256.1.1.1", "259.0.0.1", "1.2.3", "1.2.3.4.5", "1.2.3.4 ", "a.b.c.d", ""})
            QTest::newRow(bad) << QString::fromLatin1(bad) << false << false;
        // The same address is valid in the first group, so here the refusal comes from the
        // additional verifier alone.
        QTest::newRow("unicast refused for multicast") << "192.168.0.1" << true << false;
        QTest::newRow("multicast") << "239.1.2.3" << true << true;
        QTest::newRow("multicast, leading zeros") << "239.001.002.003" << true << true;
    }
    void ipv4()
    {
        QFETCH(QString, text);
        QFETCH(bool, mcastOnly);
        QFETCH(bool, valid);
        HLIPv4AddrEdit edit;
        // The colour has to be right from construction on, before any text change has run the
        // check.
        QCOMPARE(edit.styleSheet(), red); // the empty text
        QSignalSpy changed(&edit, &HLValidityIndicationLineEdit::validStateChanged);
        // Installed before the text is set, so that setText() is already judged by it. The edit is
        // empty and invalid at this point, and adding the verifier must not emit a change of
        // state, or the count below would be off.
        if (mcastOnly)
            edit.setAdditionalVerifier(new HLHostAddrIsMcastVerifier);
        edit.setText(text);
        QCOMPARE(edit.isValid(), valid);
        QCOMPARE(edit.styleSheet(), valid ? green : red);
        // The signal reports changes, not checks. The edit starts invalid, so a valid text flips
        // it once and an invalid text leaves it where it was, with no signal.
        QCOMPARE(changed.size(), valid ? 1 : 0);
        QCOMPARE(edit.address().isNull(), !valid);
        if (text == QLatin1String("010.001.000.099"))
            QCOMPARE(edit.address(), QHostAddress(QStringLiteral("10.1.0.99")));
    }

    void macAndServiceName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Upper and lower case hex digits may be mixed, but only colons separate the pairs and
        // each pair needs both digits.
        QTest::newRow("mac mixed case") << "mac" << "00:1a:2B:3c:4D:5e" << true;
        QTest::newRow("mac dashes") << "mac" << "00-1a-2B-3c-4D-5e" << false;
        QTest::newRow("mac one digit") << "mac" << "0:1a:2b:3c:4d:5e" << false;
        QTest::newRow("mac seven pairs") << "mac" << "00:1a:2b:3c:4d:5e:6f" << false;
        // The name rows fit a limit of 64 UTF-8 bytes rather than characters. U+0416 takes two
        // bytes, so 22 of them make 44 and pass, while 33 make 66 and fail although they are far
        // fewer than 64 characters.
        QTest::newRow("name 64 ascii") << "name" << QString(64, QLatin1Char('a')) << true;
        QTest::newRow("name 65 ascii") << "name" << QString(65, QLatin1Char('a')) << false;
        QTest::newRow("name 22 cyrillic") << "name" << QString(22, QChar(0x0416)) << true;
        QTest::newRow("name 33 cyrillic") << "name" << QString(33, QChar(0x0416)) << false;
        // An empty name is allowed, unlike an empty MAC address, which is why the two edits start
        // in different colours below.
        QTest::newRow("name empty") << "name" << QString() << true;
    }
    void macAndServiceName()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // Held by the common base class so that both kinds share the checks at the end; what is
        // special to a kind is checked in its branch first.
        std::unique_ptr<HLValidityIndicationLineEdit> edit;
        if (kind == QLatin1String("mac")) {
            auto *mac = new HLMACAddrEdit;
            QCOMPARE(mac->styleSheet(), red);
            QCOMPARE(mac->font().styleHint(), QFont::TypeWriter);
            edit.reset(mac);
        } else {
            edit.reset(new HLServiceInstNameEdit);
            QCOMPARE(edit->styleSheet(), green);
        }
        edit->setText(text);
        QCOMPARE(edit->isValid(), valid);
        QCOMPARE(edit->styleSheet(), valid ? green : red);
    }

    void macRoundTrip()
    {
        HLMACAddrEdit edit;
        edit.setMacAddress(HLMacAddr::fromBytes({0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}));
        // Formatting gives lower case digits and keeps the leading zero of each byte, so 0x00
        // becomes "00".
        QCOMPARE(edit.text(), QStringLiteral("00:1a:2b:3c:4d:5e"));
        QVERIFY(edit.macAddress().isValid());
        // An incomplete text must give an invalid address, not the last valid one that was set.
        edit.setText(QStringLiteral("00:1a"));
        QVERIFY(!edit.macAddress().isValid());
    }

    void interfacesModel()
    {
        HLNetworkInterfacesModel model;
        // Attached before the first refresh, so it watches the model through both refreshList()
        // and setInterfaces() and reports a broken model contract as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.refreshList();
        // The system is asked a second time here, so the check relies on the set of interfaces
        // staying the same between the two calls.
        QCOMPARE(model.rowCount(), QNetworkInterface::allInterfaces().size());
        QCOMPARE(model.columnDefaultWidth(0), 180);
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("IP Address"));
        // One interface of each state, where the machine has them, lets the loop see both outcomes
        // of the background check. A missing one is left out of the list.
        const QNetworkInterface down = firstInterface(false);
        const QNetworkInterface up = firstInterface(true);
        QList<QNetworkInterface> list;
        if (down.isValid())
            list << down;
        if (up.isValid())
            list << up;
        model.setInterfaces(list);
        for (int row = 0; row < model.rowCount(); ++row) {
            const bool isUp = model.interfaceAt(row)->flags().testFlag(QNetworkInterface::IsUp);
            QCOMPARE(model.index(row, 1).data().toString(), model.interfaceAt(row)->name());
            // Only interfaces that are down get a background; for the others the role returns an
            // invalid QVariant, which keeps the view's default.
            QCOMPARE(model.index(row, 0).data(Qt::BackgroundRole).isValid(), !isUp);
            QVERIFY(!(model.flags(model.index(row, 0)) & Qt::ItemIsEditable));
        }
        // The loopback name used on Linux; where no such interface exists the check is passed
        // over. The cell may list further addresses, hence contains() instead of equality.
        const QNetworkInterface lo = QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
        if (lo.isValid()) {
            model.setInterfaces({lo});
            QVERIFY(model.index(0, 3).data().toString().contains(QStringLiteral("127.0.0.1")));
        }
    }

    void dialogSelection()
    {
        const QNetworkInterface iface = firstInterface(true);
        if (!iface.isValid())
            QSKIP("no network interface is up");
        HLConfig config;
        HLConfigNetworkIface cfg(&config);
        {
            // The inner block destroys the dialog before its stored state is read. It is neither
            // accepted nor rejected, so the state has to be kept without either.
            HLNetworkInterfaceConfigDialog dialog(nullptr, cfg);
            QVERIFY(!dialog.enabledBox()->isChecked());
            QCOMPARE(dialog.view()->selectedRow(), -1);
            QVERIFY(!dialog.view()->isEnabled());
            // A disabled configuration is complete without an interface, so OK is available. Once
            // the box is checked with no row selected, OK must go off and the edit turn red.
            QVERIFY(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
            dialog.enabledBox()->setChecked(true);
            QCOMPARE(dialog.selectedIfaceEdit()->styleSheet(), red);
            QVERIFY(!dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
            // The items are pointers, so the interface is found by name first and its pointer then
            // turned into a row. The search must succeed because its result is dereferenced; the
            // interface comes from the same system list.
            const int row = dialog.model()->items.indexOf(
                *std::find_if(dialog.model()->items.begin(), dialog.model()->items.end(),
                              [&](QNetworkInterface *i) { return i->name() == iface.name(); }));
            dialog.view()->selectRow(row);
            // The selection reaches the dialog's configuration at once, without waiting for
            // accept().
            QCOMPARE(dialog.netIface()->ifaceName(), iface.name());
            QVERIFY(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
            QCOMPARE(dialog.selectedIfaceEdit()->text(), dialog.netIface()->displayText());
            dialog.resize(640, 320);
        }
        // Size and header are kept.
        HLUiStateWidgetSettings state(QStringLiteral("HLNetworkInterfaceConfigDialog"));
        // The group name above has to match the one the dialog saves under. The expected size is
        // the one set by resize(), and 4 is the number of columns in the view.
        QCOMPARE(state.value(QStringLiteral("DialogSize")).toSize(), QSize(640, 320));
        QCOMPARE(state.value(QStringLiteral("NetIfaceViewColumnCnt")).toInt(), 4);
    }

    void interfaceEdit()
    {
        const QNetworkInterface iface = firstInterface(true);
        if (!iface.isValid())
            QSKIP("no network interface is up");
        HLConfig config;
        HLConfigNetworkIface cfg(&config);
        HLNetworkInterfaceEdit edit;
        QVERIFY(edit.text().isEmpty());
        QVERIFY(edit.textEdit()->isReadOnly());
        QSignalSpy changed(&edit, &HLNetworkInterfaceEdit::netIfaceConfigChanged);
        edit.setNetIface(cfg);
        // The first assignment is announced; assigning an equal configuration again is not, so the
        // count stays at 1.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(edit.text(), cfg.displayText());
        edit.setNetIface(cfg);
        QCOMPARE(changed.size(), 1);

        // Accepting the same configuration changes nothing.
        whenModal([](QDialog *d) { d->accept(); });
        // The call returns only after the dialog has closed, so the handler must be registered
        // beforehand and the count can be read right after.
        edit.configure();
        QCOMPARE(changed.size(), 1);

        whenModal([&iface](QDialog *d) {
            // The cast is unchecked and relies on configure() opening exactly this dialog type.
            auto *dialog = static_cast<HLNetworkInterfaceConfigDialog *>(d);
            dialog->enabledBox()->setChecked(true);
            for (int row = 0; row < dialog->model()->rowCount(); ++row)
                if (dialog->model()->interfaceAt(row)->name() == iface.name())
                    dialog->view()->selectRow(row);
            dialog->accept();
        });
        edit.configure();
        QCOMPARE(changed.size(), 2);
        QVERIFY(edit.netIface()->isEnabled());
        QCOMPARE(edit.netIface()->ifaceName(), iface.name());
        QCOMPARE(edit.text(), edit.netIface()->displayText());
        // With the cursor at the start, a text wider than the edit shows its beginning.
        QCOMPARE(edit.textEdit()->cursorPosition(), 0);
    }

    void configurableLineEdit()
    {
        QWidget top;
        PickFile pick(&top);
        QSignalSpy names(&pick, &HLConfigFileSelectionWidget::fileNameChanged);
        QVERIFY(!pick.textEdit()->isReadOnly());
        // isHidden() reads the explicit hide flag, so it works although the parent is not shown
        // yet; isVisible() would be false here in any case.
        QVERIFY(!pick.configButton()->isHidden());
        pick.setReadOnly(true);
        QVERIFY(pick.configButton()->isHidden());
        QVERIFY(pick.textEdit()->isReadOnly());
        pick.setReadOnly(false);
        QVERIFY(!pick.configButton()->isHidden());

        // Cancelled: the text stays and nothing is emitted.
        pick.setFileName(QStringLiteral("old"));
        // Drops what the preceding setup may have emitted, so that only the cancelled click is
        // counted.
        names.clear();
        pick.configButton()->click();
        QCOMPARE(pick.asked, 1);
        QCOMPARE(pick.fileName(), QStringLiteral("old"));
        QCOMPARE(names.size(), 0);

        // At 216 characters the path is wider than the edit, which makes the cursor position below
        // matter.
        const QString longPath = QStringLiteral("/very/long/path/") + QString(200, QLatin1Char('x'));
        pick.answer = longPath;
        pick.configButton()->click();
        QCOMPARE(pick.fileName(), longPath);
        QCOMPARE(names.size(), 1);
        QCOMPARE(pick.textEdit()->cursorPosition(), 0);

        // A click into the text opens the dialog when asked to, only with the left button.
        top.show();
        // Hides the button but does not block opening by a click into the text, which is switched
        // separately.
        pick.setConfigurable(false);
        QVERIFY(pick.configButton()->isHidden());
        pick.setConfigureOnClick(true);
        // Two button clicks have brought the counter to 2. The right click leaves it there and the
        // left click makes it 3.
        QTest::mouseClick(pick.textEdit(), Qt::RightButton);
        QCOMPARE(pick.asked, 2);
        QTest::mouseClick(pick.textEdit(), Qt::LeftButton);
        QCOMPARE(pick.asked, 3);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated moc source must be included after
// its definition.
AXW_TEST_CLASS(TestAddressEdits)
#include "tst_addressedits.moc"
