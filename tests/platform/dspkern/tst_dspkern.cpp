#include "platform/dspkern/dspkern.h"
#include "platform/dspkern/dspkernhalf.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestthreads.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <fftw3.h>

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
        dspkern_test_hold_refinement(0);
        dspkern_test_force_form(0);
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
        double *x = dspkern_fft_input(f.get());
        for (int i = 0; i < n; ++i)
            x[i] = 0.0;
        x[n > 1 ? 1 : 0] = 1.0;
        QCOMPARE(dspkern_fft_forward(f.get()), 0);
        QCOMPARE(x[n > 1 ? 1 : 0], 1.0); // the input stays
        x = dspkern_fft_output(f.get());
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
        double *x = dspkern_fft_input(f.get());
        double *bins = dspkern_fft_output(f.get());
        for (int i = 0; i < 4; ++i)
            x[i] = 1.0;
        bins[0] = -1.0;
        dspkern_test_fail_next_forward(-3);
        QCOMPARE(dspkern_fft_forward(f.get()), -3);
        QCOMPARE(bins[0], -1.0); // untouched
        QCOMPARE(dspkern_fft_forward(f.get()), 0);
        QCOMPARE(bins[0], 4.0);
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
                    double *x = dspkern_fft_input(f.get());
                    for (int j = 0; j < n; ++j)
                        x[j] = 1.0;
                    if (dspkern_fft_forward(f.get()) != 0 || std::abs(dspkern_fft_output(f.get())[0] - n) > 1e-9)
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

    // Objects of one size share a plan: each keeps its own buffers, transforms on several threads at once give
    // the bins of a plain in-place FFTW transform (the kernel's former form), also while and after a plan measured
    // in the background takes the shared plan's place, and freeing some leaves the others working. The first
    // object is freed at once, with its size queued for that measurement.
    void sharedPlansAgainstPlain_data()
    {
        QTest::addColumn<int>("n");
        for (int n : {1024, 4096, 10007, 65536})
            QTest::addRow("%d", n) << n;
    }

    void sharedPlansAgainstPlain()
    {
        QFETCH(int, n);
        const int bins = n / 2 + 1;
        std::vector<std::vector<double>> inputs(4, std::vector<double>(std::size_t(n)));
        std::mt19937 gen{quint32(n)};
        std::uniform_real_distribution<double> dist(-1.0, 1.0);
        for (auto &in : inputs)
            for (double &v : in)
                v = dist(gen);

        // The plain transforms, one plan per input, planned while no background measurement uses FFTW's planner.
        dspkern_wait_refined();
        std::vector<std::vector<double>> expected;
        double scale = 0;
        for (const auto &in : inputs) {
            auto *buf = static_cast<double *>(fftw_malloc(sizeof(double) * 2 * std::size_t(bins)));
            fftw_plan p = fftw_plan_dft_r2c_1d(n, buf, reinterpret_cast<fftw_complex *>(buf), FFTW_ESTIMATE);
            std::copy(in.begin(), in.end(), buf);
            fftw_execute(p);
            expected.emplace_back(buf, buf + 2 * bins);
            for (double v : expected.back())
                scale = std::max(scale, std::abs(v));
            fftw_destroy_plan(p);
            fftw_free(buf);
        }

        QVERIFY(make(n));
        std::vector<KernelPtr> kernels;
        for (int i = 0; i < 6; ++i)
            kernels.push_back(make(n));
        for (const KernelPtr &k : kernels)
            QVERIFY(k);
        kernels.erase(kernels.begin(), kernels.begin() + 2); // the plan stays with the others
        for (int i = 0; i < 4; ++i) {
            QVERIFY(dspkern_fft_input(kernels[i].get()) != dspkern_fft_input(kernels[(i + 1) % 4].get()));
            std::copy(inputs[i].begin(), inputs[i].end(), dspkern_fft_input(kernels[i].get()));
        }

        QAtomicInt mismatches;
        std::unique_ptr<QThread> threads[4];
        for (int t = 0; t < 4; ++t) {
            threads[t].reset(QThread::create([&, t] {
                for (int round = 0; round < 20; ++round) {
                    DspKernFft *f = kernels[std::size_t(t)].get();
                    if (dspkern_fft_forward(f) != 0) {
                        mismatches.fetchAndAddRelaxed(1);
                        continue;
                    }
                    const double *out = dspkern_fft_output(f);
                    for (int j = 0; j < 2 * bins; ++j) {
                        if (std::abs(out[j] - expected[std::size_t(t)][std::size_t(j)]) > 1e-12 * scale) {
                            mismatches.fetchAndAddRelaxed(1);
                            break;
                        }
                    }
                }
            }));
            threads[t]->setObjectName(QStringLiteral("shared plan %1").arg(t));
        }
        for (auto &t : threads)
            t->start();
        for (auto &t : threads)
            QVERIFY(t->wait(120000));
        QCOMPARE(mismatches.loadRelaxed(), 0);
        for (int i = 0; i < 4; ++i)
            QVERIFY(std::equal(inputs[i].begin(), inputs[i].end(), dspkern_fft_input(kernels[i].get())));
        dspkern_wait_refined();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(dspkern_fft_forward(kernels[i].get()), 0);
            const double *out = dspkern_fft_output(kernels[i].get());
            for (int j = 0; j < 2 * bins; ++j)
                QVERIFY2(std::abs(out[j] - expected[std::size_t(i)][std::size_t(j)]) <= 1e-12 * scale,
                         qPrintable(QStringLiteral("object %1, value %2").arg(i).arg(j)));
        }
    }

    // The half form against FFTW's real-to-complex transform: the complex transform of the sample pairs unpacked
    // by the plain loop and by the vector form (where the processor runs it), and objects made in the half form,
    // before and after their size is planned again in the background. Halves even and odd, and sizes around the
    // vector form's blocks of 8 bins and their 8 mirrors.
    void halfFormAgainstPlain_data()
    {
        QTest::addColumn<int>("n");
        for (int n : {32, 34, 36, 62, 64, 66, 94, 96, 1000, 1024, 1026, 4096, 10006, 65536})
            QTest::addRow("%d", n) << n;
    }

    void halfFormAgainstPlain()
    {
        QFETCH(int, n);
        const int bins = n / 2 + 1;
        std::mt19937 gen{quint32(n)};
        std::uniform_real_distribution<double> dist(-1.0, 1.0);
        std::vector<double> x(std::size_t(n), 0.0);
        for (double &v : x)
            v = dist(gen);

        dspkern_wait_refined(); // FFTW's planner is ours meanwhile
        auto *in = static_cast<double *>(fftw_malloc(sizeof(double) * std::size_t(n)));
        auto *out = static_cast<fftw_complex *>(fftw_malloc(sizeof(fftw_complex) * std::size_t(bins)));
        fftw_plan real = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
        fftw_plan pairs =
            fftw_plan_dft_1d(n / 2, reinterpret_cast<fftw_complex *>(in), out, FFTW_FORWARD, FFTW_ESTIMATE);
        std::copy(x.begin(), x.end(), in);
        fftw_execute(real);
        std::vector<double> expected(2 * std::size_t(bins));
        std::memcpy(expected.data(), out, sizeof(double) * expected.size());
        double scale = 0;
        for (double v : expected)
            scale = std::max(scale, std::abs(v));
        const auto mismatch = [&](const double *own) {
            for (int j = 0; j < 2 * bins; ++j) {
                if (!(std::abs(own[j] - expected[std::size_t(j)]) <= 1e-12 * scale))
                    return QStringLiteral("value %1: %2, plain %3").arg(j).arg(own[j]).arg(expected[std::size_t(j)]);
            }
            return QString();
        };

        double *twiddles = DspKernHalf::makeTwiddles(n);
        QVERIFY(twiddles);
        for (const bool vector : {false, true}) {
            if (vector && !DspKernHalf::vectorForm())
                continue;
            std::memset(out, 0, sizeof(fftw_complex) * std::size_t(bins));
            fftw_execute(pairs);
            auto *own = reinterpret_cast<double *>(out);
            if (vector)
                DspKernHalf::unpackVector(own, twiddles, n);
            else
                DspKernHalf::unpackPlain(own, twiddles, n);
            const QString error = mismatch(own);
            QVERIFY2(error.isEmpty(),
                     qPrintable((vector ? QStringLiteral("vector form, ") : QStringLiteral("plain form, ")) + error));
        }
        std::free(twiddles);
        fftw_destroy_plan(real);
        fftw_destroy_plan(pairs);
        fftw_free(in);
        fftw_free(out);

        dspkern_test_force_form(DSPKERN_FORM_HALF);
        const KernelPtr f = make(n);
        QVERIFY(f);
        std::copy(x.begin(), x.end(), dspkern_fft_input(f.get()));
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(dspkern_fft_forward(f.get()), 0);
            const QString error = mismatch(dspkern_fft_output(f.get()));
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(std::equal(x.begin(), x.end(), dspkern_fft_input(f.get())));
            dspkern_wait_refined();
        }
    }

    // Objects forced into the chirp form against FFTW's real transform: primes, sizes with and without a large
    // prime factor, even and odd, the smallest ones, and a padded size beyond 2^17.
    void chirpFormAgainstPlain_data()
    {
        QTest::addColumn<int>("n");
        for (int n : {1, 2, 3, 17, 64, 97, 1000, 1009, 4099, 10006, 10007, 65537})
            QTest::addRow("%d", n) << n;
    }

    void chirpFormAgainstPlain()
    {
        QFETCH(int, n);
        const int bins = n / 2 + 1;
        std::mt19937 gen{quint32(n)};
        std::uniform_real_distribution<double> dist(-1.0, 1.0);
        std::vector<double> x(std::size_t(n), 0.0);
        for (double &v : x)
            v = dist(gen);

        dspkern_wait_refined();
        auto *in = static_cast<double *>(fftw_malloc(sizeof(double) * std::size_t(n)));
        auto *out = static_cast<fftw_complex *>(fftw_malloc(sizeof(fftw_complex) * std::size_t(bins)));
        fftw_plan real = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
        std::copy(x.begin(), x.end(), in);
        fftw_execute(real);
        std::vector<double> expected(2 * std::size_t(bins));
        std::memcpy(expected.data(), out, sizeof(double) * expected.size());
        fftw_destroy_plan(real);
        fftw_free(in);
        fftw_free(out);
        double scale = 0;
        for (double v : expected)
            scale = std::max(scale, std::abs(v));

        dspkern_test_force_form(DSPKERN_FORM_CHIRP);
        const KernelPtr f = make(n);
        QVERIFY(f);
        std::copy(x.begin(), x.end(), dspkern_fft_input(f.get()));
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(dspkern_fft_forward(f.get()), 0);
            const double *own = dspkern_fft_output(f.get());
            for (int j = 0; j < 2 * bins; ++j)
                QVERIFY2(
                    std::abs(own[j] - expected[std::size_t(j)]) <= 1e-12 * scale,
                    qPrintable(
                        QStringLiteral("value %1: %2, plain %3").arg(j).arg(own[j]).arg(expected[std::size_t(j)])));
            QVERIFY(std::equal(x.begin(), x.end(), dspkern_fft_input(f.get())));
            dspkern_wait_refined();
        }
    }

    // While a size is measured in the background (held there), objects of a size planned already are made, used
    // and freed without waiting for the planner, the last one of a size included; afterwards all is as before.
    void refinementDoesNotBlock()
    {
        const int n = 6144;
        const int other = 3000;
        KernelPtr otherKernel = make(other);
        QVERIFY(otherKernel);
        dspkern_wait_refined(); // the hold takes the next size measured
        dspkern_test_hold_refinement(1);
        KernelPtr first = make(n);
        QVERIFY(first);
        QTRY_COMPARE_WITH_TIMEOUT(dspkern_test_held_refinement(), n, 60000);

        QAtomicInt failures;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            for (int round = 0; round < 3; ++round) {
                const KernelPtr f = make(n);
                if (!f) {
                    failures.fetchAndAddRelaxed(1);
                    continue;
                }
                double *x = dspkern_fft_input(f.get());
                for (int i = 0; i < n; ++i)
                    x[i] = 1.0;
                if (dspkern_fft_forward(f.get()) != 0 || std::abs(dspkern_fft_output(f.get())[0] - n) > 1e-9)
                    failures.fetchAndAddRelaxed(1);
            }
            otherKernel.reset(); // the size's last object
        }));
        thread->start();
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 60000);
        QCOMPARE(dspkern_test_held_refinement(), n); // still measuring: nothing waited for it
        QCOMPARE(failures.loadRelaxed(), 0);

        dspkern_test_hold_refinement(0);
        dspkern_wait_refined();
        QCOMPARE(dspkern_test_held_refinement(), 0);
        for (int size : {n, other}) {
            const KernelPtr f = make(size);
            QVERIFY(f);
            double *x = dspkern_fft_input(f.get());
            for (int i = 0; i < size; ++i)
                x[i] = 1.0;
            QCOMPARE(dspkern_fft_forward(f.get()), 0);
            QVERIFY(std::abs(dspkern_fft_output(f.get())[0] - size) < 1e-9);
        }
        QVERIFY(thread->wait(60000));
    }

    // The background planning thread carries its name from its start, as the system shows it: one "axw-fftplan".
    void planningThreadNamed()
    {
        dspkern_wait_refined();
        dspkern_test_hold_refinement(1);
        const KernelPtr f = make(7168);
        QVERIFY(f);
        QTRY_COMPARE_WITH_TIMEOUT(dspkern_test_held_refinement(), 7168, 60000);
        QCOMPARE(AxwTest::osThreadNames().count(QStringLiteral("axw-fftplan")), 1);
        dspkern_test_hold_refinement(0);
        dspkern_wait_refined();
    }

    // A process ends while a size is being measured in the background: it does not wait for the measurement (held
    // here for good). The test runs itself as that process.
    void exitDuringRefinement()
    {
        const int n = 12288;
        if (qEnvironmentVariableIsSet("AXW_TEST_DSPKERN_EXIT")) {
            dspkern_test_hold_refinement(1);
            const KernelPtr f = make(n);
            QVERIFY(f);
            QTRY_COMPARE_WITH_TIMEOUT(dspkern_test_held_refinement(), n, 60000);
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AXW_TEST_DSPKERN_EXIT"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--class=TestDspKern"), QStringLiteral("exitDuringRefinement")});
        const bool finished = child.waitForFinished(120000);
        if (!finished)
            child.kill();
        QVERIFY2(finished, "the process waited for the background measurement");
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAllStandardOutput() + child.readAllStandardError());
    }
};

AXW_TEST_CLASS(TestDspKern)
#include "tst_dspkern.moc"
