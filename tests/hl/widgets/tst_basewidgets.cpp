/*
 * Checks the behaviour the base widgets add to Qt: wheel and Return handling, dialog gates,
 * retranslation, a combo box tied to an action group, group box title geometry and the restoring
 * of UI state. Small subclasses expose the virtual hooks as plain fields, and events are sent
 * straight to the widgets, so results can be read at once. Where the difference from Qt matters, a
 * stock widget or the base style is measured beside the custom one.
 */
#include "tests/common/axwtest.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlactioncombobox.h"
#include "hl/widgets/hlappstyle.h"
#include "hl/widgets/hlbasewidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/hldialog.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/hlvscrolltransparentarea.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Turns the dialog's virtual questions into fields, so a test can change an answer while the
// dialog is open. The defaults let everything through.
class GateDialog : public HLDialog
{
public:
    bool allowAccept = true;
    bool enterAccepts = true;
    bool escapeRejects = true;
    int retranslations = 0;
    bool acceptOnEnter() const override { return enterAccepts; }
    bool rejectOnEscape() const override { return escapeRejects; }
    bool canAccept() override { return allowAccept; }
    void retranslateUi() override { ++retranslations; }
};

// Counts the calls of the hook, which shows that a language change arrives once and not several
// times.
class CountingWidget : public HLBaseWidget
{
public:
    int retranslations = 0;
    void retranslateUi() override { ++retranslations; }
};
} // namespace

class TestBaseWidgets : public QObject
{
    Q_OBJECT
private slots:
    // The wheel is left to the parents (a scroll area scrolls); the value stays.
    void wheelLeavesValuesAlone()
    {
        HLVScrollTransparentArea area;
        area.setObjectName(QStringLiteral("pageArea"));
        // The contents widget is addressed by the area's object name plus "WidgetContents", so the
        // style sheet has to follow setObjectName().
        QCOMPARE(area.styleSheet(), QStringLiteral("QScrollArea { background: transparent; }\n QWidget#pageAreaWidgetContents "
                                                   "{ background: transparent; }"));
        HLSpinBox spin;
        spin.setValue(5);
        HLComboBox combo;
        combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
        // The control: it proves that the event sent below really would change a value.
        QSpinBox plain;
        plain.setValue(5);
        for (QWidget *w : {static_cast<QWidget *>(&spin), static_cast<QWidget *>(&combo), static_cast<QWidget *>(&plain)}) {
            w->show();
            const QPoint at = w->rect().center();
            // An angle delta of 120 is one wheel notch upwards, a single step for a spin box. A
            // fresh event is made for each widget because its accepted flag is what gets checked.
            QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
            // An ignored event is what lets the parent scroll; a widget that kept its value but
            // accepted the event would still block the page.
            QCOMPARE(wheel.isAccepted(), w == &plain);
        }
        QCOMPARE(spin.value(), 5);
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(plain.value(), 6);
    }

    void returnStaysInTheSpinBox()
    {
        GateDialog dialog;
        auto *spin = new HLSpinBox(&dialog);
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        // With a default button present, a Return that got through to the dialog would accept it.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.show();
        spin->setFocus();
        // Selecting first makes the typed digits replace the initial value instead of being added
        // to it.
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("42"));
        // Return confirms the number and ends in the spin box, so the dialog stays open.
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), 42);
        QCOMPARE(accepted.size(), 0);
        // Enter on the keypad is a different key code and is passed on, so it does accept the
        // dialog.
        QTest::keyClick(spin, Qt::Key_Enter);
        QCOMPARE(accepted.size(), 1);
    }

    void dialogGates()
    {
        GateDialog dialog;
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.show();
        dialog.allowAccept = false;
        // accept() asks canAccept() first; on a refusal the dialog stays visible and no signal is
        // sent.
        dialog.accept();
        QCOMPARE(accepted.size(), 0);
        QVERIFY(dialog.isVisible());
        dialog.allowAccept = true;
        dialog.escapeRejects = false;
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(rejected.size(), 0);
        // The Escape gate concerns the key only, so a direct reject() still closes the dialog.
        dialog.reject();
        QCOMPARE(rejected.size(), 1);

        // Sent by hand, without installing a translator. The count of 1 also means that nothing
        // earlier, such as showing the dialog, called the hook.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&dialog, &change);
        QCOMPARE(dialog.retranslations, 1);
        CountingWidget widget;
        QApplication::sendEvent(&widget, &change);
        QCOMPARE(widget.retranslations, 1);
    }

    void actionComboMirrorsTheGroup()
    {
        QActionGroup group(nullptr);
        QAction *a = group.addAction(QStringLiteral("A"));
        QAction *b = group.addAction(QStringLiteral("B"));
        // An action must be checkable for trigger() to leave it checked, which the test of b
        // relies on.
        a->setCheckable(true);
        b->setCheckable(true);
        QSignalSpy triggeredB(b, &QAction::triggered);
        HLActionComboBox box;
        box.setActionGroup(&group);
        QCOMPARE(box.count(), 2);
        // No action is checked yet, so the box shows no selection instead of falling to the first
        // entry.
        QCOMPARE(box.currentIndex(), -1);
        // Choosing an entry triggers its action exactly once, as if it had been picked in a menu.
        box.setCurrentIndex(1);
        QVERIFY(b->isChecked());
        QCOMPARE(triggeredB.size(), 1);
        // The other direction: a triggered action moves the box, and the box must not trigger
        // anything in return, so the count for b stays at 1.
        a->trigger();
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(triggeredB.size(), 1);
        a->setText(QStringLiteral("Alpha"));
        // Re-reads the texts of the actions, as is needed after a language change.
        box.updateItems();
        QCOMPARE(box.itemText(0), QStringLiteral("Alpha"));
    }

    void iconsAreShipped()
    {
        for (const char *name : {"undo", "redo", "restore"}) {
            const QPixmap pixmap(QStringLiteral(":/hlicons/%1.png").arg(QLatin1String(name)));
            // A path missing from the resources gives a null pixmap of size 0 x 0, so the size
            // check also proves that the icon is there.
            QCOMPARE(pixmap.size(), QSize(32, 32));
        }
    }

    // The title rect holds the whole laid-out title (Fusion clips the title to it), wherever the title sits.
    void groupBoxTitlesFit_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("checkable");
        const QString ru = QStringLiteral("Результирующие каналы");
        const QString en = QStringLiteral("Result Channels");
        // The size goes into the row name, for example "ru 9", which keeps the rows distinct.
        for (const qreal size : {9.0, 10.0, 12.0, 14.0}) {
            QTest::addRow("ru %g", size) << ru << size << int(Qt::AlignLeft) << false;
            QTest::addRow("en %g", size) << en << size << int(Qt::AlignLeft) << false;
        }
        QTest::newRow("ru centred") << ru << 12.0 << int(Qt::AlignHCenter) << false;
        QTest::newRow("ru right") << ru << 12.0 << int(Qt::AlignRight) << false;
        QTest::newRow("ru checkable") << ru << 12.0 << int(Qt::AlignLeft) << true;
    }

    void groupBoxTitlesFit()
    {
        QFETCH(QString, title);
        QFETCH(qreal, pointSize);
        QFETCH(int, alignment);
        QFETCH(bool, checkable);
        // Declared before the box so that it outlives it: setStyle() does not take ownership.
        HLAppStyle style(QStyleFactory::create(QStringLiteral("fusion")));
        QGroupBox box(title);
        box.setStyle(&style);
        QFont font(QStringLiteral("DejaVu LGC Sans"));
        font.setPointSizeF(pointSize);
        box.setFont(font);
        box.setAlignment(alignment);
        box.setCheckable(checkable);
        // Measured after the font is set, since the needed width depends on it.
        const int advance = box.fontMetrics().horizontalAdvance(title);

        // A wide box, then one at its minimum size: the layout never gives the title less than it needs.
        for (const QSize size : {QSize(600, 200), box.minimumSizeHint()}) {
            box.resize(size);
            // The option is filled in by hand because QGroupBox keeps its own initStyleOption()
            // protected. The check box must be among the subcontrols when the box is checkable, as
            // it shifts the title.
            QStyleOptionGroupBox option;
            option.initFrom(&box);
            option.text = box.title();
            option.textAlignment = box.alignment();
            option.lineWidth = 1;
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            if (checkable)
                option.subControls |= QStyle::SC_GroupBoxCheckBox;
            const QRect label = style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
            // The base style gets the very same option, so any difference between the two
            // rectangles comes from HLAppStyle.
            const QRect plain =
                style.baseStyle()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
            QVERIFY2(label.width() >= advance, qPrintable(QStringLiteral("%1 < %2").arg(label.width()).arg(advance)));
            QVERIFY(box.rect().contains(label));
            QVERIFY(label.contains(plain)); // grows only, away from the side the title keeps
            // The edge at which the title is anchored must not move. A centred title has no such
            // edge and is covered by the containment check alone.
            if (alignment == Qt::AlignLeft)
                QCOMPARE(label.left(), plain.left());
            if (alignment == Qt::AlignRight)
                QCOMPARE(label.right(), plain.right());
        }
    }

    void uiStateHelpers()
    {
        QSplitter splitter;
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        splitter.resize(300, 100);
        QTabWidget tabs;
        for (int i = 0; i < 3; ++i)
            tabs.addTab(new QWidget, QString::number(i));
        HLUiStateWidgetSettings state(QStringLiteral("TestHelpers"));

        // Starts away from both possible results, so that a restore that did nothing would show.
        tabs.setCurrentIndex(2);
        HLUiStateHelpers::restoreTabIndex(&tabs, state, HLUiStateKeys::pageNum(), 1);
        QCOMPARE(tabs.currentIndex(), 0); // absent key reads 0
        // Index 7 lies outside the three tabs 0 to 2, so the last argument, 1, is used.
        state.setValue(HLUiStateKeys::pageNum(), 7);
        HLUiStateHelpers::restoreTabIndex(&tabs, state, HLUiStateKeys::pageNum(), 1);
        QCOMPARE(tabs.currentIndex(), 1);

        const QList<int> before = splitter.sizes();
        // Nothing is stored and the default list is empty, so the sizes have to stay untouched.
        HLUiStateHelpers::restoreSplitter(&splitter, state, HLUiStateKeys::splitterState(), {});
        QCOMPARE(splitter.sizes(), before);
        HLUiStateHelpers::restoreSplitter(&splitter, state, HLUiStateKeys::splitterState(), {100, 200});
        // Only the proportion is compared: the handle takes part of the 300 pixels, so exact sizes
        // of 100 and 200 cannot be expected.
        QVERIFY(splitter.sizes() != before);
        QVERIFY(splitter.sizes().at(0) < splitter.sizes().at(1));

        QMainWindow fresh;
        // This group holds no window state, so the given position and size apply.
        HLUiStateHelpers::restoreMainWindow(&fresh, state, QPoint(100, 100), QSize(800, 600), Qt::WindowNoState);
        QCOMPARE(fresh.size(), QSize(800, 600));
        QCOMPARE(fresh.pos(), QPoint(100, 100));

        HLUiStateWidgetSettings mainState(QStringLiteral("TestMainWindow"));
        // Both flags are stored as true on purpose: maximized has to win, and full screen must not
        // be combined with it.
        mainState.setValue(HLUiStateKeys::winState(), QMainWindow().saveState(0));
        mainState.setValue(HLUiStateKeys::winMaximized(), true);
        mainState.setValue(HLUiStateKeys::winFullScreen(), true);
        QMainWindow restored;
        HLUiStateHelpers::restoreMainWindow(&restored, mainState, QPoint(), QSize(640, 480), Qt::WindowNoState);
        QCOMPARE(restored.windowState(), Qt::WindowMaximized);
        // Restoring only reads: the stored state is still there, and the group that had none has
        // not gained one.
        QVERIFY(mainState.contains(HLUiStateKeys::winState()));
        QVERIFY(!state.contains(HLUiStateKeys::winState()));
    }
};

AXW_TEST_CLASS(TestBaseWidgets)
#include "tst_basewidgets.moc"
