/*
 * Checks how the connection parameters dialog reacts to edits, without ever showing it. Each test
 * builds a dialog from the same complete parameters and reaches its widgets by object name. The
 * settings group of the dialog is the one state the tests share, so it is cleared before each of
 * them.
 */
#include "app/dbconparamsconfigdialog.h"
#include "tests/common/axwtest.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

namespace {
// With every field filled in, Connect starts enabled, and a numeric loopback address rather than
// "localhost" keeps the port field enabled.
DbConnectionParams params()
{
    DbConnectionParams p;
    p.setType(QStringLiteral("MySQL"));
    p.setServer(QStringLiteral("127.0.0.1"));
    p.setPort(11119);
    p.setUser(QStringLiteral("root"));
    p.setPassword(QStringLiteral("pw"));
    p.setDbName(QStringLiteral("axwdb"));
    return p;
}
} // namespace

// The connection parameters dialog.
class TestDbConParamsConfigDialog : public QObject
{
    Q_OBJECT
    static QLineEdit *edit(QDialog &d, const char *name) { return d.findChild<QLineEdit *>(QLatin1String(name)); }
    static QPushButton *connectButton(QDialog &d)
    {
        return d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    }

private slots:
    // Runs before every test and data row; without it a size stored earlier would break the 500 x
    // 300 check in sizeRemembered().
    void init() { QSettings().remove(QStringLiteral("HLUiState/DbConParamsConfigDialog")); }

    void enabling_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("connectEnabled");
        QTest::addColumn<bool>("portEnabled");
        QTest::newRow("localhost") << "host"
                                   << "localhost" << true << false;
        // The port depends on the whole host text: "localhost2" begins with "localhost" but keeps
        // the port enabled.
        QTest::newRow("localhost plus one") << "host"
                                            << "localhost2" << true << true;
        QTest::newRow("no server") << "host"
                                   << "" << false << true;
        // An empty password blocks Connect, while an empty user or database name does not.
        QTest::newRow("no password") << "passwd"
                                     << "" << false << true;
        QTest::newRow("no user") << "user"
                                 << "" << true << true;
        QTest::newRow("no database") << "dbname"
                                     << "" << true << true;
    }
    void enabling()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, connectEnabled);
        QFETCH(bool, portEnabled);
        DbConParamsConfigDialog d(nullptr, params());
        QVERIFY(connectButton(d)->isEnabled());
        QCOMPARE(connectButton(d)->text(), QStringLiteral("Connect"));
        edit(d, qPrintable(field))->setText(text);
        QCOMPARE(connectButton(d)->isEnabled(), connectEnabled);
        QCOMPARE(d.findChild<QSpinBox *>(QStringLiteral("port"))->isEnabled(), portEnabled);
    }

    void editsOnlyItsCopy()
    {
        const DbConnectionParams original = params();
        DbConParamsConfigDialog d(nullptr, original);
        QCOMPARE(edit(d, "passwd")->echoMode(), QLineEdit::Password);
        auto *port = d.findChild<QSpinBox *>(QStringLiteral("port"));
        // The spin box clamps to its range: 0 becomes 1 and 70000 becomes 65535, which params()
        // then returns.
        port->setValue(0);
        QCOMPARE(port->value(), 1);
        port->setValue(70000);
        QCOMPARE(port->value(), 65535);
        edit(d, "host")->setText(QStringLiteral("db.lan"));
        edit(d, "dbname")->setText(QStringLiteral("other"));
        QCOMPARE(d.params().server(), QStringLiteral("db.lan"));
        QCOMPARE(d.params().port(), 65535);
        QCOMPARE(d.params().dbName(), QStringLiteral("other"));
        d.reject();
        QCOMPARE(original.server(), QStringLiteral("127.0.0.1"));
    }

    void sizeRemembered()
    {
        {
            // The inner scope destroys the first dialog, so its size must be stored by then for
            // the second one to start at 620 x 340.
            DbConParamsConfigDialog d(nullptr, params());
            QCOMPARE(d.size(), QSize(500, 300));
            d.resize(620, 340);
        }
        DbConParamsConfigDialog again(nullptr, params());
        QCOMPARE(again.size(), QSize(620, 340));
    }
};
AXW_TEST_CLASS(TestDbConParamsConfigDialog)

#include "tst_dbconparamsconfigdialog.moc"
