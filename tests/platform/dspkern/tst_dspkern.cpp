#include "platform/dspkern/dspkern.h"
#include "tests/common/axwtest.h"

#include <QAtomicInt>
#include <QThread>

#include <cmath>
#include <memory>

namespace {
using KernelPtr = std::unique_ptr<DspKernFft, decltype(&dspkern_fft_free)>;

KernelPtr make(int n)
{
    return KernelPtr(dspkern_fft_create(n), &dspkern_fft_free);
}
} // namespace

class TestDspKern : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        dspkern_test_fail_create(0);
        dspkern_test_fail_next_forward(0);
    }

    // An impulse at sample 1 transforms to e^(-j2πk/N): any size, odd and prime included, unnormalised.
    void impulse_data()
    {
        QTest::addColumn<int>("n");
        for (int n : {1, 2, 3, 16, 97, 1000, 10007})
            QTest::addRow("%d", n) << n;
    }

    void impulse()
    {
        QFETCH(int, n);
        const KernelPtr f = make(n);
        QVERIFY(f);
        QCOMPARE(dspkern_fft_size(f.get()), n);
        double *x = dspkern_fft_buffer(f.get());
        for (int i = 0; i < n; ++i)
            x[i] = 0.0;
        x[n > 1 ? 1 : 0] = 1.0;
        QCOMPARE(dspkern_fft_forward(f.get()), 0);
        for (int k = 0; k <= n / 2; ++k) {
            const double angle = n > 1 ? -2 * M_PI * k / n : 0.0;
            QVERIFY2(std::abs(x[2 * k] - std::cos(angle)) < 1e-12 && std::abs(x[2 * k + 1] - std::sin(angle)) < 1e-12,
                     qPrintable(QString::number(k)));
        }
    }

    void hooks()
    {
        QVERIFY(!make(0));
        QVERIFY(!make(-4));
        dspkern_test_fail_create(100);
        QVERIFY(!make(100));
        QVERIFY(make(101));
        dspkern_test_fail_create(0);
        QVERIFY(make(100));

        const KernelPtr f = make(4);
        double *x = dspkern_fft_buffer(f.get());
        for (int i = 0; i < 4; ++i)
            x[i] = 1.0;
        dspkern_test_fail_next_forward(-3);
        QCOMPARE(dspkern_fft_forward(f.get()), -3);
        QCOMPARE(x[0], 1.0); // untouched
        QCOMPARE(dspkern_fft_forward(f.get()), 0);
        QCOMPARE(x[0], 4.0);
        QCOMPARE(dspkern_fft_forward(nullptr), DSPKERN_ERR_FAILED);
        dspkern_fft_free(nullptr);
    }

    // Plans are made and destroyed on several threads at once; the planner is serialised inside.
    void concurrentPlanning()
    {
        QAtomicInt failures;
        std::unique_ptr<QThread> threads[4];
        for (int t = 0; t < 4; ++t) {
            threads[t].reset(QThread::create([&failures, t] {
                for (int i = 0; i < 40; ++i) {
                    const int n = 64 + 8 * ((i + t) % 10) + t;
                    const KernelPtr f = make(n);
                    if (!f) {
                        failures.fetchAndAddRelaxed(1);
                        continue;
                    }
                    double *x = dspkern_fft_buffer(f.get());
                    for (int j = 0; j < n; ++j)
                        x[j] = 1.0;
                    if (dspkern_fft_forward(f.get()) != 0 || std::abs(x[0] - n) > 1e-9)
                        failures.fetchAndAddRelaxed(1);
                }
            }));
            threads[t]->setObjectName(QStringLiteral("planner test %1").arg(t));
        }
        for (auto &t : threads)
            t->start();
        for (auto &t : threads)
            QVERIFY(t->wait(120000));
        QCOMPARE(failures.loadRelaxed(), 0);
    }
};

AXW_TEST_CLASS(TestDspKern)
#include "tst_dspkern.moc"
