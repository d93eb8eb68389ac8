#include "hl/core/qtranslationswitch.h"
#include "tests/common/axwtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <functional>

namespace {

// Calls found for every C++ source and header under dir, build trees and hidden folders left out.
void forEachSource(const QString &dir, const std::function<void(const QString &path, const QString &text)> &found)
{
    const QDir d(dir);
    if (d.exists(QStringLiteral("CMakeCache.txt")))
        return;
    for (const QFileInfo &entry : d.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        if (entry.isDir()) {
            forEachSource(entry.filePath(), found);
            continue;
        }
        const QString suffix = entry.suffix();
        if (suffix != QLatin1String("cpp") && suffix != QLatin1String("h") && suffix != QLatin1String("ui"))
            continue;
        QFile file(entry.filePath());
        if (file.open(QIODevice::ReadOnly))
            found(QDir(QStringLiteral(AXW_SOURCE_DIR)).relativeFilePath(entry.filePath()),
                  QString::fromUtf8(file.readAll()));
    }
}

// "file: what" for every match of the pattern in the sources.
QStringList matches(const QRegularExpression &pattern, const QString &under = QString())
{
    QStringList found;
    forEachSource(QStringLiteral(AXW_SOURCE_DIR) + under, [&](const QString &path, const QString &text) {
        QRegularExpressionMatchIterator it = pattern.globalMatch(text);
        while (it.hasNext())
            found << path + QStringLiteral(": ") + it.next().captured(1);
    });
    return found;
}

} // namespace

// Rules over the whole source tree that no single test of a folder sees.
class TestSourceRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The program's resources, as the program has them: every folder's registration (the test main) and the
        // language switch's own.
        QTranslationSwitch::instance();
    }

    // Every icon a source names is in a resource and loads.
    void namedIconsLoad()
    {
        const QStringList named = matches(QRegularExpression(QStringLiteral("\"(:/[^\"%\\s]+\\.png)\"")));
        QVERIFY(named.size() > 10);
        QStringList missing;
        for (const QString &entry : named) {
            const QString path = entry.section(QStringLiteral(": "), 1);
            if (QImage(path).isNull())
                missing << entry;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // Messages go through HLMessageBox, which shows them as plain text: a name such as "Run <b>1</b>" is never
    // read as markup by QMessageBox's own functions.
    void messageBoxesArePlainText()
    {
        const QRegularExpression direct(
            QStringLiteral("(QMessageBox::(?:warning|information|critical|question|about)\\s*\\()"));
        QStringList found;
        for (const QString &folder : {QStringLiteral("/acq"), QStringLiteral("/app"), QStringLiteral("/db"),
                                      QStringLiteral("/hl"), QStringLiteral("/platform"), QStringLiteral("/tools")})
            found += matches(direct, folder);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A test that opens the script database takes the server-wide lock "axwdbupdate" of the test server: its file
    // names the CTest resource lock, so that no two such tests run at once (a 5 s lock wait fails under load).
    void scriptDatabaseTestsTakeTheUpdateLock()
    {
        const QRegularExpression opens(QStringLiteral("(DbFixture|openControl\\(|AXWDatabase\\b|\\bMainWindow\\b)"));
        const QRegularExpression lock(QStringLiteral("^AXW_TEST_RESOURCE_LOCK\\(axwdbupdate\\)"),
                                      QRegularExpression::MultilineOption);
        QStringList missing;
        forEachSource(
            QStringLiteral(AXW_SOURCE_DIR) + QStringLiteral("/tests"), [&](const QString &path, const QString &text) {
                // This file names the patterns, not the database.
                if (path.endsWith(QLatin1String(".cpp")) && !path.endsWith(QLatin1String("tst_sourcerules.cpp")) &&
                    text.contains(QLatin1String("AXW_TEST_CLASS(")) && text.contains(opens) && !text.contains(lock))
                    missing << path;
            });
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // Every wait in a test names its limit: the plain QTRY macros give up after 5 s, which a loaded CI machine
    // overruns on a wait for a thread or a server.
    void testWaitsNameTheirLimit()
    {
        const QStringList found =
            matches(QRegularExpression(QStringLiteral("\\b(QTRY_(?:COMPARE|VERIFY|VERIFY2)\\s*\\()")),
                    QStringLiteral("/tests"));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

AXW_TEST_CLASS(TestSourceRules)
#include "tst_sourcerules.moc"
