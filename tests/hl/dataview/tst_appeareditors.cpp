/*
 * Drives the small value editors for fonts, colours, pens and alignments as a user would and reads
 * back their state. The font and colour editors are subclassed so that their virtual selection
 * step returns a prepared answer, which lets a test count questions and change signals without a
 * dialog. One test leaves the standard dialogs in place and inspects and rejects them from a timer
 * while their modal loop runs. The others measure a pen preview on a rendered image and hold the
 * alignment boxes against a table of expected entries.
 */
#include "hl/dataview/model/hlconfigappearvalues.h"
#include "hl/dataview/values/hlalignmentboxes.h"
#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/dataview/values/hlfontconfigwidget.h"
#include "hl/dataview/values/hlpenparamsviewwidget.h"
#include "hl/widgets/edits/hllineedit.h"
#include "tests/common/axwtest.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {
// Answers the font selection with a prepared font (or a cancel) and counts the questions.
class PickFont : public HLFontConfigWidget
{
    Q_OBJECT
public:
    // False plays a cancelled dialog: selectFont() leaves the font untouched and returns false.
    bool accept = true;
    QFont answer;
    int asked = 0;

protected:
    bool selectFont(QFont &font) override
    {
        // Counted before the outcome is decided, so a cancelled question counts too.
        ++asked;
        if (accept)
            font = answer;
        return accept;
    }
};

// Answers the colour selection with a prepared colour. There is no accept flag as in PickFont: an
// invalid QColor, which is also the initial answer, plays the cancel.
class PickColor : public HLColorConfigWidget
{
    Q_OBJECT
public:
    QColor answer;
    int asked = 0;

protected:
    QColor selectColor(const QColor &) override
    {
        ++asked;
        return answer;
    }
};

// Runs check on the modal dialog that opens next, then rejects it.
void rejectNextDialog(const std::function<void(QDialog *)> &check)
{
    // Lives on the heap because it has to outlast this function: the dialog opens only when the
    // caller goes on to configure().
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        // A tick that comes before the dialog is up finds no visible modal dialog and returns; the
        // next one tries again 5 ms later.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before check runs, so that events processed during the check cannot start a
        // second round. deleteLater() instead of delete, because this lambda is running from the
        // timer's own signal.
        timer->stop();
        timer->deleteLater();
        check(dialog);
        // Ends the dialog's modal loop, so the blocked configure() call returns as after a cancel.
        dialog->reject();
    });
    timer->start();
}

enum class Box { Horizontal, Vertical, Adjacent };
} // namespace

// Lets the enum travel through addColumn and QFETCH. The macro has to stand at global scope, hence
// after the unnamed namespace.
Q_DECLARE_METATYPE(Box)

class TestAppearEditors : public QObject
{
    Q_OBJECT
private slots:
    void fontText_data()
    {
        // A 0 here means a font sized in points, not a size of zero.
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("text");
        QTest::newRow("pixel size") << 14 << "Sans Serif, 14";
        // The test sets 11.5 points for this row and expects 11, so the fraction is cut off and
        // not rounded up to 12.
        QTest::newRow("point size") << 0 << "Sans Serif, 11";
    }
    void fontText()
    {
        QFETCH(int, pixelSize);
        QFETCH(QString, text);
        QFont qfont(QStringLiteral("Sans Serif"));
        if (pixelSize > 0)
            qfont.setPixelSize(pixelSize);
        else
            qfont.setPointSizeF(11.5);
        // Strike-out tells the two parts of the widget apart: the text takes it over, the button
        // must not.
        qfont.setStrikeOut(true);
        HLConfigFont font;
        font.setQtFont(qfont);
        HLFontConfigWidget w;
        w.setFontConfig(font);
        QCOMPARE(w.text(), text);
        // Drawn in the font; the button without the strike-out.
        QCOMPARE(w.textEdit()->font().family(), qfont.family());
        // QFont gives -1 as the pixel size of a font sized in points, so the second row compares
        // -1 with -1.
        QCOMPARE(w.textEdit()->font().pixelSize(), qfont.pixelSize());
        QVERIFY(w.textEdit()->font().strikeOut());
        QVERIFY(!w.configButton()->font().strikeOut());
        QVERIFY(w.textEdit()->minimumWidth() >= 100);
        QVERIFY(!w.configButton()->icon().isNull());
        // The widget holds an object of its own, so an edit cannot write into the caller's font.
        QVERIFY(w.fontConfig() != &font);
    }

    // A cancel, or the held font again, is no change; only a new font is announced.
    void fontChoice()
    {
        PickFont w;
        QSignalSpy changed(&w, &HLFontConfigWidget::fontConfigChanged);
        // No font is set yet, so configure() has nothing to edit and must return without asking.
        w.configure();
        QCOMPARE(w.asked, 0);

        QFont start(QStringLiteral("Sans Serif"));
        start.setPixelSize(12);
        HLConfigFont font;
        font.setQtFont(start);
        w.setFontConfig(font);
        // Set after the font, so the next call tests the lock and not the absence of a font.
        w.setReadOnly(true);
        w.configure();
        QCOMPARE(w.asked, 0);
        w.setReadOnly(false);

        // Two questions that must stay silent: a cancel, then an accepted font equal to the held
        // one. Both count in asked, neither emits.
        w.accept = false;
        w.configure();
        w.accept = true;
        w.answer = start;
        w.configure();
        QCOMPARE(w.asked, 2);
        QCOMPARE(changed.count(), 0);

        QFont bigger = start;
        bigger.setPixelSize(20);
        w.answer = bigger;
        // Goes through the button this time, to show that its click leads to the same selection as
        // configure().
        w.configButton()->click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(w.fontConfig()->qtFont().pixelSize(), 20);
        QCOMPARE(w.text(), QStringLiteral("Sans Serif, 20"));
        QCOMPARE(font.qtFont().pixelSize(), 12);
    }

    void colorChoice()
    {
        PickColor w;
        QSignalSpy changed(&w, &HLColorConfigWidget::colorConfigChanged);
        // Shown because a child of a hidden window is never visible, which would make the check of
        // the button below pass for nothing.
        w.show();
        QTest::mouseClick(w.textEdit(), Qt::LeftButton);
        QCOMPARE(w.asked, 0);

        w.setColorConfig(HLConfigColor(QColor(0x11, 0x22, 0x33)));
        QVERIFY(!w.configButton()->isVisible());
        QVERIFY(w.textEdit()->maximumWidth() <= 40);
        QCOMPARE(w.textEdit()->styleSheet(), QStringLiteral("background: #112233"));
        w.setReadOnly(true);
        QTest::mouseClick(w.textEdit(), Qt::LeftButton);
        QCOMPARE(w.asked, 0);
        w.setReadOnly(false);

        // An invalid colour, as QColorDialog returns it on cancel, and then the colour already
        // held: two questions, no signal.
        w.answer = QColor();
        QTest::mouseClick(w.textEdit(), Qt::LeftButton);
        w.answer = QColor(0x11, 0x22, 0x33);
        QTest::mouseClick(w.textEdit(), Qt::LeftButton);
        QCOMPARE(w.asked, 2);
        QCOMPARE(changed.count(), 0);

        w.answer = QColor(Qt::red);
        QTest::mouseClick(w.textEdit(), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(w.colorConfig()->colorName(), QStringLiteral("#ff0000"));
        QCOMPARE(w.textEdit()->styleSheet(), QStringLiteral("background: #ff0000"));
    }

    // The standard dialogs open with their titles; cancelling them changes nothing.
    void standardDialogs()
    {
        // The plain class and not PickFont, so that the real selection with its dialog runs.
        HLFontConfigWidget font;
        HLConfigFont value;
        font.setFontConfig(value);
        QSignalSpy fontChanged(&font, &HLFontConfigWidget::fontConfigChanged);
        QString title;
        // Armed before configure(), which blocks in the modal loop until the timer rejects the
        // dialog.
        rejectNextDialog([&title](QDialog *d) {
            // A failed QVERIFY returns from this lambda alone, so the dialog is still rejected and
            // the test does not hang.
            QVERIFY(qobject_cast<QFontDialog *>(d));
            title = d->windowTitle();
        });
        font.configure();
        QCOMPARE(title, QStringLiteral("Font selection"));
        QCOMPARE(fontChanged.count(), 0);

        HLColorConfigWidget color;
        color.setColorConfig(HLConfigColor(Qt::blue));
        QSignalSpy colorChanged(&color, &HLColorConfigWidget::colorConfigChanged);
        rejectNextDialog([&title](QDialog *d) {
            QVERIFY(qobject_cast<QColorDialog *>(d));
            title = d->windowTitle();
        });
        color.configure();
        // title keeps the font dialog's text until the second lambda overwrites it, so this also
        // fails if no colour dialog was handled.
        QCOMPARE(title, QStringLiteral("Color selection"));
        QCOMPARE(colorChanged.count(), 0);
    }

    void penView()
    {
        HLPenParamsViewWidget w;
        QVERIFY(w.isReadOnly());
        QCOMPARE(w.minimumWidth(), 40);
        QCOMPARE(w.maximumWidth(), 60);
        QCOMPARE(w.penParams().color().color(), QColor(Qt::black));
        // Compares addresses: solid() gives a reference to a shared style, so the same object
        // means the same style.
        QCOMPARE(&w.penParams().lineStyle(), &HLConfigLineStyles::solid());

        const HLConfigPenParams red(HLConfigColor(Qt::red), HLConfigLineStyles::solid(), 1.0);
        w.setPenParams(red);
        QCOMPARE(w.penParams(), red);
        // An odd height has one exact middle row: 21 / 2 = 10, with ten rows above it and ten
        // below.
        w.resize(60, 21);
        QImage image(w.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        w.render(&image);
        const int y = 21 / 2;
        QList<int> redColumns;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::red))
                redColumns << x;
        }
        QVERIFY(!redColumns.isEmpty());
        QCOMPARE(redColumns.first(), 5);
        QCOMPARE(redColumns.last(), 55);
        // From 5 to 55 there are 55 - 5 + 1 = 51 columns, so this count together with both ends
        // proves a line without gaps.
        QCOMPARE(redColumns.size(), 51);
    }

    void boxes_data()
    {
        QTest::addColumn<Box>("box");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("metaType");
        QTest::newRow("horizontal") << Box::Horizontal << QStringList{"halign_left", "halign_center", "halign_right"}
                                    << QStringList{"Left", "Center", "Right"} << "const HLConfigHorizontalAlignment *";
        QTest::newRow("vertical") << Box::Vertical << QStringList{"valign_top", "valign_center", "valign_bottom"}
                                  << QStringList{"Top", "Center", "Bottom"} << "const HLConfigVerticalAlignment *";
        QTest::newRow("adjacent") << Box::Adjacent
                                  << QStringList{"adjpos_left", "adjpos_top", "adjpos_right", "adjpos_bottom"}
                                  << QStringList{"Left", "Top", "Right", "Bottom"}
                                  << "const HLConfigAdjacentPosition *";
    }
    // Item 0 at construction and for a null value; an item without a value gives null.
    void boxes()
    {
        QFETCH(Box, box);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, texts);
        QFETCH(QString, metaType);
        HLComboBox *combo = nullptr;
        std::function<QString()> currentId;
        std::function<void()> setNull;
        // All three boxes are built for each row and the switch picks one. Their value() functions
        // return different pointer types, which the lambdas reduce to an id string.
        HLHorizontalAlignmentBox horizontal;
        HLVerticalAlignmentBox vertical;
        HLConfigAdjacentPosBox adjacent;
        switch (box) {
        case Box::Horizontal:
            combo = &horizontal;
            currentId = [&] { return horizontal.value() ? horizontal.value()->id() : QString(); };
            setNull = [&] { horizontal.setValue(nullptr); };
            break;
        case Box::Vertical:
            combo = &vertical;
            currentId = [&] { return vertical.value() ? vertical.value()->id() : QString(); };
            setNull = [&] { vertical.setValue(nullptr); };
            break;
        case Box::Adjacent:
            combo = &adjacent;
            currentId = [&] { return adjacent.value() ? adjacent.value()->id() : QString(); };
            setNull = [&] { adjacent.setValue(nullptr); };
            break;
        }
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        QCOMPARE(shown, texts);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(currentId(), ids.first());
        // QMetaType::type() looks the name up at run time and gives 0 for an unregistered one,
        // which cannot match the type of a stored value.
        QCOMPARE(combo->itemData(1).userType(), QMetaType::type(metaType.toLatin1()));
        // Moves away from item 0 first, so that the return to 0 after setNull() is a real change.
        combo->setCurrentIndex(ids.size() - 1);
        QCOMPARE(currentId(), ids.last());
        setNull();
        QCOMPARE(combo->currentIndex(), 0);
        // Added without user data, so value() has nothing to return and must give null instead of
        // falling back to item 0.
        combo->addItem(QStringLiteral("no value"));
        combo->setCurrentIndex(combo->count() - 1);
        QCOMPARE(currentId(), QString());
    }
};

AXW_TEST_CLASS(TestAppearEditors)

#include "tst_appeareditors.moc"
