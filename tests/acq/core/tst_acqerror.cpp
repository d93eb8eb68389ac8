/*
 * Checks the error value: which codes and domains count as success, how the first of several
 * errors is kept, how a list of texts becomes one string, and that the Windows-1251 codec can be
 * had. The data-driven tests run once for each row that their _data method adds, and fetch the
 * columns by name.
 */
#include "acq/core/acqerror.h"
#include "tests/common/axwtest.h"

#include <QTextCodec>

class TestAcqError : public QObject
{
    Q_OBJECT
private slots:
    void successTest_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("success");
        QTest::newRow("plain success") << 0 << QString() << QString() << true;
        QTest::newRow("code 0 any text") << 0 << QString() << QStringLiteral("whatever") << true;
        // A zero code is success only without a domain; with one, the same code counts as an
        // error.
        QTest::newRow("code 0 with domain") << 0 << QStringLiteral("acq") << QString() << false;
        QTest::newRow("negative code") << -3 << QString() << QString() << false;
    }
    void successTest()
    {
        QFETCH(int, code);
        QFETCH(QString, domain);
        QFETCH(QString, text);
        QFETCH(bool, success);
        QCOMPARE(AcqError(code, text, domain).isSuccess(), success);
    }

    void defaultIsSuccess()
    {
        AcqError e;
        QVERIFY(e.isSuccess());
        // The default error holds a list with one empty text, not an empty list.
        QCOMPARE(e.texts(), QStringList(QString()));
    }

    void keepFirst()
    {
        const AcqError first(-1, QStringLiteral("first"), QStringLiteral("acq"));
        const AcqError second(-2, QStringLiteral("second"), QStringLiteral("HL"));

        AcqError e;
        e.keepFirst(AcqError());
        QVERIFY(e.isSuccess());

        // Comparing addresses shows that keepFirst returns the object itself and not a copy, so
        // calls can be chained.
        QCOMPARE(&e.keepFirst(first), &e);
        QCOMPARE(e.code(), -1);
        QCOMPARE(e.domain(), QStringLiteral("acq"));
        QCOMPARE(e.text(), QStringLiteral("first"));

        e.keepFirst(second);
        QCOMPARE(e.code(), -1);
        QCOMPARE(e.text(), QStringLiteral("first"));

        // An error merged into itself must come out unchanged.
        e.keepFirst(e);
        QCOMPARE(e.code(), -1);
        e.keepFirst(AcqError::success());
        QCOMPARE(e.code(), -1);
    }

    void textJoin_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("joined");
        QTest::newRow("one") << QStringList{"a b"} << "a b";
        QTest::newRow("two") << QStringList{"a", "b"} << "a b";
        // An empty first text leaves no leading space, but an empty middle one keeps both
        // separators, hence the two spaces in "a  b".
        QTest::newRow("empty first") << QStringList{"", "b"} << "b";
        QTest::newRow("empty middle") << QStringList{"a", "", "b"} << "a  b";
        QTest::newRow("none") << QStringList{} << "";
    }
    void textJoin()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, joined);
        QCOMPARE(AcqError(-1, texts, QStringLiteral("x")).text(), joined);
    }

    void codec1251()
    {
        QTextCodec *c = AcqError::codec1251();
        QVERIFY2(c, "the Windows-1251 codec is missing from this Qt");
        // A second call must give the same codec object.
        QCOMPARE(AcqError::codec1251(), c);
        // "Ошибка" in Windows-1251
        const QByteArray raw("\xCE\xF8\xE8\xE1\xEA\xE0");
        QCOMPARE(c->toUnicode(raw), QString::fromUtf8("Ошибка"));
    }
};

AXW_TEST_CLASS(TestAcqError)
#include "tst_acqerror.moc"
