/*
 * Checks how blocks of samples become bytes in segdata.dat, how seginfo.hlinfo gives those bytes
 * their times, and how both are read back. Most cases run the same path in a fresh temporary
 * directory: a segment is opened for writing with its first block, takes blocks and is closed, and
 * then a second segment object opens the directory and sends a range to a Reader, whose collector
 * turns what arrives into a text trace. In a trace the numbers are sample values and "|" stands
 * where the end of the segment was delivered. Some cases skip the writer or edit its output,
 * putting bytes or JSON in place by hand, so that reading is tested against forms the writer does
 * not produce. The first class fixes the byte layouts, the second the rules for times, counts,
 * stops and failures.
 */
#include "hl/core/hlerrors.h"
#include "hl/storage/hlstoragediscretedataaccess.h"
#include "hl/storage/hlstoragefileaccess.h"
#include "hl/storage/hlstoragesamplesserializer.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestfiles.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

using namespace StorageTest;

namespace {
// Packs a string of '0' and '1' into bytes, lowest bit first, starting at bit number offset. The
// bits before the offset and after the pattern stay zero. With "0101" and offset 6 the ones fall
// on bits 7 and 9, which gives the bytes 80 02.
QByteArray bitsOf(const QString &pattern, int offset)
{
    // Rounds up to whole bytes: 11 samples at offset 3 take 14 bits, so 2 bytes.
    QByteArray bytes((offset + pattern.size() + 7) / 8, '\0');
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('1'))
            bytes[(offset + i) / 8] = char(quint8(bytes.at((offset + i) / 8)) | (1u << ((offset + i) % 8)));
    }
    return bytes;
}

// Returns the object under the root key. A file that is missing or does not parse gives an empty
// object here, not a failure, so a caller notices it only through the values it looks up.
QJsonObject infoBody(const QString &dir)
{
    return QJsonDocument::fromJson(AxwTest::readFile(dir + "/seginfo.hlinfo"))
        .object()
        .value("HLStorageDataSegmentInfo")
        .toObject();
}

// Replaces the whole information file, so a caller that wants to keep the other keys must start
// from infoBody(). A failing QVERIFY in here records the failure but returns only from this
// helper; the calling test runs on.
void setInfoBody(const QString &dir, const QJsonObject &body)
{
    QJsonObject root;
    root.insert("HLStorageDataSegmentInfo", body);
    QVERIFY(AxwTest::writeFile(dir + "/seginfo.hlinfo", QJsonDocument(root).toJson(QJsonDocument::Compact)));
}

// Builds the nested form in which "StartTime" and "EndTime" are stored: the saved time sits one
// level down, under "TimeOffsetValue". The interval "dt" uses "TimeValue" for that level instead,
// so this helper does not fit it.
QJsonObject offsetTime(qint64 ticks)
{
    QJsonObject t;
    HLRelTime(ticks).save(t);
    QJsonObject o;
    o.insert("TimeOffsetValue", t);
    return o;
}

// Segment information files of older, broken and odd forms.
QByteArray infoJson(int which)
{
    // The index is the contract with segmentInfoForms_data(): 0 has the old keys, 1 lacks the
    // interval, 2 has a negative one, 3 lacks the start and 4 breaks off inside a string. A form
    // put in the middle would shift the rows that follow it.
    static const char *const forms[] = {
        "{\"HLStorageDataSegmentInfo\":{\"TimeOffset\":{\"FractInSec\":\"100000000000\",\"FractCnt\":\"500\"},\"dx\":{"
        "\"FractInSec\":\"100000000000\",\"FractCnt\":\"100\"}}}",
        "{\"HLStorageDataSegmentInfo\":{\"TimeOffset\":{\"FractInSec\":\"100000000000\",\"FractCnt\":\"500\"}}}",
        "{\"HLStorageDataSegmentInfo\":{\"StartTime\":{\"TimeOffsetValue\":{\"FractCnt\":\"0\"}},\"dt\":{\"TimeValue\":"
        "{\"FractCnt\":\"-5\"}}}}",
        "{\"HLStorageDataSegmentInfo\":{\"dt\":{\"TimeValue\":{\"FractCnt\":\"5\"}}}}",
        "{\"HLStorageDataSegmentInfo\":{\"dt\":{\"Time",
    };
    return QByteArray(forms[which]);
}
} // namespace

// Byte forms of the encodings.
class TestStorageEncodings : public QObject
{
    Q_OBJECT
private slots:
    // Pins the encoding each data type gets when none is named. Type ids are looked up together
    // with the data type, so a known id asked for under the wrong type finds nothing, and events
    // have no default encoding at all.
    void registry()
    {
        QCOMPARE(HLStorageDataAccessPlugin::defaultPlugin(HLChannelDataTypes::analog())->typeId(), "AnalogDouble");
        QCOMPARE(HLStorageDataAccessPlugin::defaultPlugin(HLChannelDataTypes::discrete())->typeId(),
                 "DiscretePackedBits");
        QCOMPARE(HLStorageDataAccessPlugin::defaultPlugin(HLChannelDataTypes::syncMarks())->typeId(),
                 "SyncMarksUInt16");
        QVERIFY(!HLStorageDataAccessPlugin::defaultPlugin(HLChannelDataTypes::events()));
        QVERIFY(!HLStorageDataAccessPlugin::findPlugin("DiscreteByte", HLChannelDataTypes::analog()));
        QVERIFY(HLStorageDataAccessPlugin::findPlugin("DiscreteByte", HLChannelDataTypes::discrete()));
        QCOMPARE(HLStorageDataAccessPlugin::plugins(HLChannelDataTypes::analog()).size(), 3);
    }

    // Expected codes for single samples. Values outside the range are clamped to 0 or 65535,
    // infinities go to the matching end, and a NaN becomes 0, so it reads back as the minimum.
    void uint16Codes_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("decoded");
        // The scale is 65535 / 10 = 6553.5, so 5.0 gives 32767.5, which is cut down to 32767 and
        // not rounded up. Decoding then gives about 4.99992, which is why the decoded column
        // differs from the value.
        QTest::newRow("middle") << 0.0 << 10.0 << 5.0 << 32767 << 32767 / 6553.5;
        QTest::newRow("max") << 0.0 << 10.0 << 10.0 << 65535 << 10.0;
        QTest::newRow("above") << 0.0 << 10.0 << 11.0 << 65535 << 10.0;
        QTest::newRow("below") << 0.0 << 10.0 << -1.0 << 0 << 0.0;
        QTest::newRow("nan") << 0.0 << 10.0 << qQNaN() << 0 << 0.0;
        QTest::newRow("+inf") << 0.0 << 10.0 << qInf() << 65535 << 10.0;
        QTest::newRow("-inf") << 0.0 << 10.0 << -qInf() << 0 << 0.0;
        // With min equal to max there is no scale to divide by. Encoding still tells below (0)
        // from at the limit (65535), but both codes decode to 0.0, not to 3.0.
        QTest::newRow("flat below") << 3.0 << 3.0 << 2.0 << 0 << 0.0;
        QTest::newRow("flat at") << 3.0 << 3.0 << 3.0 << 65535 << 0.0;
    }
    void uint16Codes()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, value);
        QFETCH(int, code);
        QFETCH(double, decoded);
        QTemporaryDir dir;
        AcqError err;
        writeAnalog(dir.path(), "AnalogUInt16", {value}, 0, 1000, err, min, max);
        QVERIFY(err.isSuccess());
        const QByteArray bytes = AxwTest::readFile(dir.path() + "/segdata.dat");
        QCOMPARE(bytes.size(), 2);
        // Puts the code together from its low byte first, so the byte order in the file is checked
        // along with the value.
        QCOMPARE(int(quint8(bytes[0]) | (quint8(bytes[1]) << 8)), code);
        QCOMPARE(HLStorageAnalogSamplesSerializerUInt16(min, max).decode(quint16(code)), decoded);
    }

    // Blocks of odd lengths written one after another come out as encode() makes each sample, over proper ranges
    // (the shorter block encoding) and degenerate ones, with the values next to the ends of the range included.
    void uint16BlocksOverRanges_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::newRow("proper") << -2.5 << 7.0;
        // The range is one representable step wide, 2^-52, so the scale becomes enormous and no
        // double lies strictly between the ends.
        QTest::newRow("narrowest") << 1.0 << std::nextafter(1.0, 2.0);
        QTest::newRow("wide") << -1e300 << 1e300;
        QTest::newRow("flat") << 3.0 << 3.0;
        QTest::newRow("inverted") << 7.0 << -2.5;
    }
    void uint16BlocksOverRanges()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        const double inf = qInf();
        const double special[] = {qQNaN(), inf, -inf, min, max, std::nextafter(min, -inf), std::nextafter(min, inf),
                                  std::nextafter(max, -inf), std::nextafter(max, inf), 1e308, -1e308, 0.0, -0.0};
        quint32 seed = 77;
        // A small linear congruential generator with a fixed seed: the unsigned arithmetic wraps
        // by definition, so each run sees the same values and a failure can be repeated. The low 8
        // bits are dropped because they repeat with a short period.
        auto rnd = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 8) % quint32(n));
        };
        HLStorageAnalogSamplesSerializerUInt16 ser(min, max);
        QTemporaryDir dir;
        HLStorageFileAccessSingleFile file(dir.path());
        AcqError err;
        file.openWrite(err);
        QByteArray expected;
        // One serializer and one file serve all the lengths, so a block starts where the one
        // before ended, and a short block follows a long one. Anything left over from an earlier
        // block would show up in the bytes.
        for (int n : {1, 7, 33, 1001, 2, 65}) {
            std::vector<double> values;
            for (int i = 0; i < n; ++i) {
                const int pick = rnd(3);
                const double lo = std::isfinite(max - min) ? qMin(min, max) : -1e300;
                const double width = std::isfinite(max - min) ? std::abs(max - min) : 2e300;
                // One value in three is a special one; the others spread from a quarter of the
                // width below the range to a quarter above it. For -2.5 to 7 the width is 9.5,
                // which gives -4.875 to 9.375, so clamping is met at both ends.
                values.push_back(pick == 0 ? special[rnd(int(std::size(special)))]
                                           : lo - width / 4 + width * 1.5 * rnd(100001) / 100000.0);
                // The expected bytes come from the one-sample encode(), while the file gets the
                // block form in write(). The test therefore holds the two code paths to each
                // other, not to a fixed table.
                const quint16 code = ser.encode(values.back());
                expected.append(char(code & 0xFF)).append(char(code >> 8));
            }
            ser.write(file, values.data(), n, err);
            QVERIFY(err.isSuccess());
        }
        file.close();
        QCOMPARE(AxwTest::readFile(dir.path() + "/segdata.dat"), expected);
    }

    // Whole blocks come out as the per-sample forms make them: random blocks of every length up to a few
    // hundred samples, at every bit offset, with values out of the range, infinite and not a number, one after
    // another into one segment per encoding (a short block after a long one included) and two blocks longer than
    // the buffer a writer keeps. Packed bits carry a partial byte from block to block; the last one is filled
    // with the last sample.
    void blocksEqualPerSampleForms()
    {
        quint32 seed = 2024;
        auto rnd = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 8) % quint32(n));
        };
        const double min = -2.5, max = 7.0;
        const qint64 dt = 10;
        QTemporaryDir analogDir;
        QTemporaryDir bitDir;
        HLStorageSegment analogSeg(params("AnalogUInt16", min, max), analogDir.path());
        QTemporaryDir floatDir;
        HLStorageSegment floatSeg(params("AnalogFloat"), floatDir.path());
        QByteArray expectedFloats;
        HLStorageSegment bitSeg(params("DiscreteByte"), bitDir.path());
        QTemporaryDir packedDir;
        HLStorageSegment packedSeg(params("DiscretePackedBits"), packedDir.path());
        QByteArray expected;
        QByteArray samples;
        // Index of the next sample over all rounds. Each block starts at next * dt, so blocks join
        // without a gap or an overlap; an overlap would be dropped by the segment and the file
        // would come out shorter than expected.
        qint64 next = 0;
        AcqError err;
        for (int round = 0; round < 60; ++round) {
            const int n = (round == 20 || round == 40) ? 150000 + rnd(1000) : 1 + rnd(400);
            QVector<double> values;
            for (int i = 0; i < n; ++i) {
                const int pick = rnd(12);
                // Five picks in twelve are NaN, an infinity or an exact end of the range. The rest
                // lie from min - 3 to max + 3, here -5.5 to just under 10.
                const double v = pick == 0   ? qQNaN()
                                 : pick == 1 ? qInf()
                                 : pick == 2 ? -qInf()
                                 : pick == 3 ? min
                                 : pick == 4 ? max
                                             : min - 3.0 + (max - min + 6.0) * rnd(100000) / 100000.0;
                values << v;
                const quint16 code = HLStorageAnalogSamplesSerializerUInt16::encode(v, min, max, 65535.0 / (max - min));
                expected.append(char(code & 0xFF)).append(char(code >> 8));
                // The sample is narrowed to float first and its bits are then written lowest byte
                // first, so the comparison is by bit pattern. Comparing values would not do here,
                // as a NaN is unequal to itself.
                const float f = float(v);
                quint32 bits;
                std::memcpy(&bits, &f, 4);
                for (int b = 0; b < 4; ++b)
                    expectedFloats.append(char(bits >> (8 * b)));
            }
            const HLChannelAnalogData analog(HLRelTime(next * dt), HLRelTime(dt), values);

            // An offset of up to 15 means that the first sample may lie in the second byte, not
            // just somewhere inside the first.
            const int offset = rnd(16);
            QByteArray bits((offset + n + 7) / 8, '\0');
            // All the bytes are random, also the bits before the offset and after the last sample.
            // If a writer took in any bit outside the block, the output would differ.
            for (char &b : bits)
                b = char(rnd(256));
            for (int i = 0; i < n; ++i)
                samples.append(char((quint8(bits.at((offset + i) / 8)) >> ((offset + i) % 8)) & 1));
            const HLChannelDiscreteData discrete(HLRelTime(next * dt), HLRelTime(dt), bits, n, offset);
            // The segments are opened once, with the first block, because openWrite() needs a
            // block to take its start and interval from. Later rounds append to the same four
            // segments.
            if (round == 0) {
                analogSeg.openWrite(analog, HLRelTime::invalid(), nullptr, err);
                floatSeg.openWrite(analog, HLRelTime::invalid(), nullptr, err);
                bitSeg.openWrite(discrete, HLRelTime::invalid(), nullptr, err);
                packedSeg.openWrite(discrete, HLRelTime::invalid(), nullptr, err);
            }
            analogSeg.write(analog, err);
            floatSeg.write(analog, err);
            bitSeg.write(discrete, err);
            packedSeg.write(discrete, err);
            QVERIFY(err.isSuccess());
            next += n;
        }
        // The files are compared after closing, since up to seven packed samples are held back
        // until then.
        analogSeg.close(err);
        floatSeg.close(err);
        bitSeg.close(err);
        packedSeg.close(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(AxwTest::readFile(analogDir.path() + "/segdata.dat"), expected);
        QCOMPARE(AxwTest::readFile(floatDir.path() + "/segdata.dat"), expectedFloats);
        QCOMPARE(AxwTest::readFile(bitDir.path() + "/segdata.dat"), samples);
        // Packs the one-byte samples again in the simplest way, sample i into bit i % 8 of its
        // byte. This gives a reference that knows nothing of how the blocks were split.
        QByteArray packed;
        quint8 byte = 0;
        for (int i = 0; i < samples.size(); ++i) {
            byte |= quint8(samples.at(i) << (i % 8));
            if (i % 8 == 7) {
                packed.append(char(byte));
                byte = 0;
            }
        }
        // A last byte that is not full repeats the last sample in its unused high bits. With 11
        // samples ending in 1, three bits are in use and 0xFF << 3 sets the other five; if the
        // last sample is 0 they stay clear.
        if (samples.size() % 8 != 0) {
            if (samples.at(samples.size() - 1) != char(0))
                byte |= quint8(0xFF << (samples.size() % 8));
            packed.append(char(byte));
        }
        QCOMPARE(AxwTest::readFile(packedDir.path() + "/segdata.dat"), packed);
    }

    // Appends land where the last write, a read in between or a cut left the position.
    void fileAppendsAfterReadAndCut()
    {
        QTemporaryDir dir;
        HLStorageFileAccessSingleFile file(dir.path());
        AcqError err;
        file.openWrite(err);
        file.write("abcd", 4, err);
        file.close();
        file.open(false, err);
        file.write("ef", 2, err);
        char got[2];
        qint64 n = 2;
        // This read moves to byte 1 in the middle of a series of writes. The next write must still
        // go to the end and give "abcdefgh", not overwrite what follows "bc".
        file.read(1, got, n, err);
        file.write("gh", 2, err);
        // The argument is how many bytes to take off the end, not the new length: 8 bytes become
        // the 5 in "abcde", and "XY" follows directly.
        file.truncate(3);
        file.write("XY", 2, err);
        file.close();
        // The file has just been closed, and the write must still succeed and append. Anything
        // that continued at a position of 0 would destroy the start of the file.
        file.write("Z", 1, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(QByteArray(got, 2), QByteArray("bc"));
        QCOMPARE(file.position(), qint64(8));
        file.close();
        QCOMPARE(AxwTest::readFile(file.filePath()), QByteArray("abcdeXYZ"));
    }

    // Split writes and unaligned blocks give the same bytes; the last byte repeats the last sample.
    void packedBits_data()
    {
        // split is the number of samples in the first block, so 11 means one block alone. In the
        // last row the second block starts at bit 5 + 3 = 8, the edge of a source byte, while the
        // output byte already holds three bits, so source and output are aligned differently.
        QTest::addColumn<int>("split");
        QTest::addColumn<int>("bitOffset");
        QTest::newRow("one block") << 11 << 0;
        QTest::newRow("5 + 6") << 5 << 0;
        QTest::newRow("unaligned") << 11 << 3;
        QTest::newRow("unaligned 3 + 8") << 3 << 5;
    }
    void packedBits()
    {
        QFETCH(int, split);
        QFETCH(int, bitOffset);
        const QString pattern = "10110001101";
        const QByteArray bits = bitsOf(pattern, bitOffset);
        QTemporaryDir dir;
        HLStorageSegment seg(params("DiscretePackedBits"), dir.path());
        const HLChannelDiscreteData whole(HLRelTime(0), HLRelTime(10), bits, pattern.size(), bitOffset);
        AcqError err;
        seg.openWrite(whole, HLRelTime::invalid(), nullptr, err);
        // Two blocks cut from the same bits: samples [0, split) and [split, 11).
        seg.write(HLChannelDiscreteData(HLRelTime(0), HLRelTime(10), bits, split, bitOffset), err);
        if (split < pattern.size())
            seg.write(HLChannelDiscreteData(HLRelTime(10 * split), HLRelTime(10), bits, pattern.size() - split,
                                            bitOffset + split),
                      err);
        seg.close(err);
        QVERIFY(err.isSuccess());
        // Worked out by hand: samples 10110001 set bits 0, 2, 3 and 7, which is 8d. The remaining
        // 101 gives 05, and the five bits filled with the last sample, a 1, make it fd.
        QCOMPARE(AxwTest::readFile(dir.path() + "/segdata.dat").toHex(), QByteArray("8dfd"));

        Reader r;
        HLStorageSegment rd(params("DiscretePackedBits"), dir.path());
        rd.openRead(err);
        rd.readRange(HLRelTime(0), HLRelTime(1000), r.connector, HLStorageReadOptions(), nullptr, err);
        QVERIFY(err.isSuccess());
        // Exactly 11 samples come back although the two bytes hold 16 bits. The filling cannot be
        // told from real samples, so the count has to come from the recorded end time and not from
        // the file size.
        QCOMPARE(r.collector.trace().remove(' '), pattern + "|");
    }

    // Packed samples reach the file a whole byte at a time. Five samples leave it empty; five more
    // make ten, so one byte is written and two bits wait for later samples or for close().
    void packedPending()
    {
        QTemporaryDir dir;
        HLStorageSegment seg(params("DiscretePackedBits"), dir.path());
        const QByteArray bits = bitsOf("1111111111", 0);
        AcqError err;
        const HLChannelDiscreteData first(HLRelTime(0), HLRelTime(10), bits, 5, 0);
        seg.openWrite(first, HLRelTime::invalid(), nullptr, err);
        seg.write(first, err);
        QCOMPARE(AxwTest::readFile(dir.path() + "/segdata.dat").size(), 0);
        seg.write(HLChannelDiscreteData(HLRelTime(50), HLRelTime(10), bits, 5, 5), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(AxwTest::readFile(dir.path() + "/segdata.dat").size(), 1);
        // The cast relies on the encoding named in params() above; with another encoding the
        // access object would be of a different class.
        QCOMPARE(static_cast<HLStorageDiscreteDataAccessPacked *>(seg.access())->pendingBits(), 2);
    }

    // Reading from index 13 starts in byte 1 at bit 5.
    void packedReadOffset()
    {
        QTemporaryDir dir;
        const QString pattern = "0000000000000101100000";
        const HLChannelDiscreteData block(HLRelTime(0), HLRelTime(10), bitsOf(pattern, 0), pattern.size(), 0);
        AcqError err;
        HLStorageSegment seg(params("DiscretePackedBits"), dir.path());
        seg.openWrite(block, HLRelTime::invalid(), nullptr, err);
        seg.write(block, err);
        seg.close(err);
        Reader r;
        HLStorageSegment rd(params("DiscretePackedBits"), dir.path());
        rd.openRead(err);
        rd.readRange(HLRelTime(130), HLRelTime(170), r.connector, HLStorageReadOptions(), nullptr, err);
        QVERIFY(err.isSuccess());
        const auto *d = static_cast<const HLChannelDiscreteData *>(r.collector.items.first().data());
        // The bits are handed on as they are stored, from byte 1 on, with the offset telling where
        // sample 13 starts (13 = 8 + 5). A receiver must therefore respect bitOffset() and not
        // assume 0.
        QCOMPARE(d->bitOffset(), 5);
        QCOMPARE(d->firstTime(), HLRelTime(130));
        QCOMPARE(r.collector.trace(), QString("1 0 1 1 0"));
    }

    void discreteByteAndSyncMarks()
    {
        QTemporaryDir dir;
        AcqError err;
        HLStorageSegment seg(params("DiscreteByte"), dir.path());
        // Starts at bit 7 and takes three samples, so the block crosses from one source byte to
        // the next: bit 7 is 1, bit 8 is 0 and bit 9 is 1.
        const HLChannelDiscreteData block(HLRelTime(0), HLRelTime(10), bitsOf("0101", 6), 3, 7);
        seg.openWrite(block, HLRelTime::invalid(), nullptr, err);
        seg.write(block, err);
        seg.close(err);
        QCOMPARE(AxwTest::readFile(dir.path() + "/segdata.dat").toHex(), QByteArray("010001"));
        // Puts a 2 where the writer would have a 1. Any byte other than zero must read as a set
        // sample, so testing the lowest bit alone would be wrong.
        QVERIFY(AxwTest::writeFile(dir.path() + "/segdata.dat", QByteArray::fromHex("020001")));
        Reader r;
        HLStorageSegment rd(params("DiscreteByte"), dir.path());
        rd.openRead(err);
        rd.readRange(HLRelTime(0), HLRelTime(10), r.connector, HLStorageReadOptions(), nullptr, err);
        QCOMPARE(r.collector.trace(), QString("1 0"));

        QTemporaryDir marks;
        HLStorageSegment ms(params("SyncMarksUInt16"), marks.path());
        const HLChannelSyncMarksData mb(HLRelTime(0), HLRelTime(10), QVector<quint16>{0x1234, 7});
        ms.openWrite(mb, HLRelTime::invalid(), nullptr, err);
        ms.write(mb, err);
        ms.close(err);
        QVERIFY(err.isSuccess());
        // Marks are stored low byte first: 0x1234 becomes 34 12.
        QCOMPARE(AxwTest::readFile(marks.path() + "/segdata.dat").toHex(), QByteArray("34120700"));
    }
};
AXW_TEST_CLASS(TestStorageEncodings)

// Time and index arithmetic of a segment, writing and reading.
class TestStorageSegment : public QObject
{
    Q_OBJECT
private slots:
    // Both ends of a range are included by default, and a bound between two samples selects
    // inward: 2500 starts at 3 and 4500 ends at 4. prevSample and nextSample widen that by one
    // sample, and wholeSegments ignores the bounds. The "|" comes only in the rows that reach the
    // last sample; a range wholly before the start delivers nothing, not even the end.
    void readRange_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("trace");
        // Ten samples 0..9 at 0, 1000, ... 9000.
        QTest::newRow("exact") << 2000LL << 5000LL << ""
                               << "2 3 4 5";
        QTest::newRow("excludeEnd") << 2000LL << 5000LL << "excludeEnd"
                                    << "2 3 4";
        QTest::newRow("from between") << 2500LL << 5000LL << ""
                                      << "3 4 5";
        QTest::newRow("prevSample") << 2500LL << 5000LL << "prevSample"
                                    << "2 3 4 5";
        QTest::newRow("to between") << 2000LL << 4500LL << ""
                                    << "2 3 4";
        QTest::newRow("nextSample") << 2000LL << 4500LL << "nextSample"
                                    << "2 3 4 5";
        QTest::newRow("wholeSegments") << 2000LL << 3000LL << "wholeSegments"
                                       << "0 1 2 3 4 5 6 7 8 9 |";
        QTest::newRow("past the end") << 7000LL << 20000LL << ""
                                      << "7 8 9 |";
        QTest::newRow("before the start") << -5000LL << -2000LL << ""
                                          << "";
    }
    void readRange()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(QString, flags);
        QFETCH(QString, trace);
        QTemporaryDir dir;
        AcqError err;
        writeAnalog(dir.path(), "AnalogDouble", ramp(10), 0, 1000, err);
        HLStorageReadOptions o;
        // At most one option is on in a row; an empty string leaves them all off.
        o.excludeEnd = flags == "excludeEnd";
        o.prevSample = flags == "prevSample";
        o.nextSample = flags == "nextSample";
        o.wholeSegments = flags == "wholeSegments";
        Reader r;
        HLStorageSegment seg(params("AnalogDouble"), dir.path());
        seg.openRead(err);
        seg.readRange(HLRelTime(from), HLRelTime(to), r.connector, o, nullptr, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(r.collector.trace(), trace);
        // Items can be null, so the pointer is tested before its flags are read.
        for (const auto &b : r.collector.items)
            QVERIFY(!b || b->flags() == 1);
        // The end mark is the last item, so the block with the last value is the one before it.
        if (trace.endsWith('|')) // the last value stands one tick after the end
            QCOMPARE(r.collector.items.at(r.collector.items.size() - 2)->firstTime(), HLRelTime(9001));
    }

    // EndTime 7.5 dt: nine samples, the last value interpolated at the end.
    void countRuleEndTime()
    {
        QTemporaryDir dir;
        AcqError err;
        writeAnalog(dir.path(), "AnalogDouble", ramp(10), 0, 1000, err);
        QJsonObject body = infoBody(dir.path());
        // Only the information changes; the data file still holds ten samples. An end at 7500
        // needs samples 0 to 7 and also sample 8, because the value at the end is interpolated
        // between 7 and 8. That makes nine counted samples, the last delivered as 7.5.
        body.insert("EndTime", offsetTime(7500));
        setInfoBody(dir.path(), body);
        HLStorageSegment seg(params("AnalogDouble"), dir.path());
        seg.openRead(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(seg.access()->sampleCount(), 9);
        QCOMPARE(seg.endTime(), HLRelTime(7500));
        Reader r;
        HLStorageReadOptions o;
        o.wholeSegments = true;
        seg.readRange(HLRelTime(), HLRelTime(), r.connector, o, nullptr, err);
        QCOMPARE(r.collector.trace(), QString("0 1 2 3 4 5 6 7 7.5 |"));
    }

    // A segment read while its writer still appends: it holds the samples there were when it was opened, read
    // after read.
    void readWhileWriting()
    {
        QTemporaryDir dir;
        AcqError err;
        HLStorageSegment writer(params("AnalogDouble"), dir.path());
        const HLChannelAnalogData first{HLRelTime(0), HLRelTime(1000), ramp(5)};
        writer.openWrite(first, HLRelTime::invalid(), nullptr, err);
        writer.write(first, err);
        HLStorageSegment seg(params("AnalogDouble"), dir.path());
        // The writer has not been closed, so the information must already be on disk by now with a
        // start and an interval; otherwise the segment would be unreadable.
        seg.openRead(err);
        QVERIFY(err.isSuccess());
        writer.write(*rampBlock(5, 5, 1000), err);
        QVERIFY(err.isSuccess());
        // The second pass shows that a read does not look at the file size again: count and end
        // stay at 5 samples and 4000 ticks, though ten samples have been written.
        for (int pass = 0; pass < 2; ++pass) {
            Reader r;
            HLStorageReadOptions o;
            o.wholeSegments = true;
            seg.readRange(HLRelTime(), HLRelTime(), r.connector, o, nullptr, err);
            QVERIFY(err.isSuccess());
            QCOMPARE(r.collector.trace(), QString("0 1 2 3 4 |"));
            QCOMPARE(seg.access()->sampleCount(), 5);
            QCOMPARE(seg.endTime(), HLRelTime(4000));
        }
        writer.close(err);
        QVERIFY(err.isSuccess());
    }

    // No whole sample: no sample at all; one analog sample: delivered as the tail.
    void shortFiles_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("trace");
        QTest::newRow("empty") << "AnalogDouble" << QByteArray() << 0LL << "|";
        QTest::newRow("partial sample") << "AnalogDouble" << QByteArray(5, '\1') << 0LL << "|";
        // The bytes are the float 1.5, lowest byte first. A sample needs all its bytes to count,
        // which is why the five bytes in the row above hold no double.
        QTest::newRow("one analog sample") << "AnalogFloat" << QByteArray::fromHex("0000c03f") << 1LL << "1.5 |";
        QTest::newRow("one byte sample") << "DiscreteByte" << QByteArray::fromHex("01") << 1LL << "1 |";
    }
    void shortFiles()
    {
        QFETCH(QString, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, count);
        QFETCH(QString, trace);
        QTemporaryDir dir;
        QJsonObject body;
        // The information gives a start and an interval but no end and no encoding, so the count
        // comes from the file size and the decoding from params().
        body.insert("StartTime", offsetTime(1000));
        QJsonObject dt;
        QJsonObject dtv;
        HLRelTime(100).save(dtv);
        dt.insert("TimeValue", dtv);
        body.insert("dt", dt);
        setInfoBody(dir.path(), body);
        QVERIFY(AxwTest::writeFile(dir.path() + "/segdata.dat", bytes));
        AcqError err;
        HLStorageSegment seg(params(encoding), dir.path());
        seg.openRead(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(seg.access()->sampleCount(), count);
        Reader r;
        HLStorageReadOptions o;
        o.wholeSegments = true;
        seg.readRange(HLRelTime(), HLRelTime(), r.connector, o, nullptr, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(r.collector.trace(), trace);
        // A single sample is also the last one, so it is delivered as the tail, one tick after its
        // own time of 1000.
        if (count == 1)
            QCOMPARE(r.collector.items.first()->firstTime(), HLRelTime(1001));
    }

    // Older files: "TimeOffset" and "dx", no end; a missing or bad interval makes the segment unreadable.
    void segmentInfoForms_data()
    {
        // The start column matters only for a readable form; the others return before it is
        // compared.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("start");
        QTest::newRow("old keys") << infoJson(0) << true << 500LL;
        QTest::newRow("no interval") << infoJson(1) << false << 0LL;
        QTest::newRow("negative dt") << infoJson(2) << false << 0LL;
        QTest::newRow("no start") << infoJson(3) << false << 0LL;
        QTest::newRow("truncated") << infoJson(4) << false << 0LL;
    }
    void segmentInfoForms()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(qint64, start);
        QTemporaryDir dir;
        QVERIFY(AxwTest::writeFile(dir.path() + "/seginfo.hlinfo", json));
        // 16 bytes are two doubles, so a readable form must count two samples. With a start of 500
        // and an interval of 100 the end is 600.
        QVERIFY(AxwTest::writeFile(dir.path() + "/segdata.dat", QByteArray(16, '\0')));
        AcqError err;
        HLStorageSegment seg(params("AnalogDouble"), dir.path());
        seg.openRead(err);
        QCOMPARE(err.isSuccess(), readable);
        if (!readable)
            return;
        QCOMPARE(seg.startTime(), HLRelTime(start));
        QCOMPARE(seg.endTime(), HLRelTime(start + 100)); // no end: the last sample in the file
        QCOMPARE(seg.access()->sampleCount(), 2);
    }

    // A read up to the last representable tick ends at the segment's last sample.
    void readToTheEndOfTime_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<QString>("trace");
        QTest::newRow("one sample") << 1 << "0 |";
        QTest::newRow("three samples") << 3 << "0 1 2 |";
    }
    void readToTheEndOfTime()
    {
        QFETCH(int, samples);
        QFETCH(QString, trace);
        QTemporaryDir dir;
        AcqError err;
        writeAnalog(dir.path(), "AnalogDouble", ramp(samples), 0, 1, err);
        HLStorageSegment seg(params("AnalogDouble"), dir.path());
        seg.openRead(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The end of the range is the largest tick value, so adding a tick or an interval to it
        // would overflow. nextSample is tried as well because it looks past the end of the range.
        for (const bool nextSample : {false, true}) {
            Reader r;
            HLStorageReadOptions o;
            o.nextSample = nextSample;
            seg.readRange(HLRelTime(), HLRelTime(std::numeric_limits<qint64>::max()), r.connector, o, nullptr, err);
            QVERIFY(err.isSuccess());
            QCOMPARE(r.collector.trace(), trace);
        }
    }

    // Sample times beyond the 64-bit tick range (a damaged or hostile information file): refused as
    // unreadable; one whose last time still fits is read.
    void timesBeyondTheTickRange_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("dt");
        QTest::addColumn<int>("samples");
        QTest::addColumn<bool>("readable");
        QTest::newRow("old keys, huge dx") << ""
                                           << "6866624110961585440" << 6 << false;
        // The interval is 2^62. The second sample still fits, but one more step would be 2^63,
        // just past the largest tick.
        QTest::newRow("two huge steps") << "0"
                                        << "4611686018427387904" << 2 << false;
        // Eight samples put the last one at 9223372036854775807, the largest tick, with no room
        // for the tail one tick later. The six samples in the next row end at ...805, so their
        // tail fits.
        QTest::newRow("start at the top") << "9223372036854775800"
                                          << "1" << 8 << false;
        QTest::newRow("just fits") << "9223372036854775800"
                                   << "1" << 6 << true;
    }
    void timesBeyondTheTickRange()
    {
        QFETCH(QString, start);
        QFETCH(QString, dt);
        QFETCH(int, samples);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        QJsonObject startTime;
        // An empty start leaves "TimeOffset" as an empty object, not one with a count of zero.
        if (!start.isEmpty())
            startTime.insert("FractCnt", start);
        setInfoBody(dir.path(), QJsonObject{{"TimeOffset", startTime}, {"dx", QJsonObject{{"FractCnt", dt}}}});
        QVERIFY(AxwTest::writeFile(dir.path() + "/segdata.dat", QByteArray(samples * 8, '\0')));
        AcqError err;
        HLStorageSegment seg(params("AnalogDouble"), dir.path());
        seg.openRead(err);
        QCOMPARE(err.isSuccess(), readable);
        if (!readable) {
            // Only the code is compared; the file name goes into the error's text, so an empty one
            // will do here.
            QCOMPARE(err.code(), HLErrors::cannotReadFile(QString()).code());
            return;
        }
        Reader r;
        HLStorageReadOptions o;
        o.wholeSegments = true;
        seg.readRange(HLRelTime(), HLRelTime(), r.connector, o, nullptr, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(r.collector.trace(), QString("0 0 0 0 0 0 |"));
    }

    // A stop 7.5 dt after the first sample: nine samples, end = the stop.
    void writeStop()
    {
        QTemporaryDir dir;
        AcqError err;
        HLStorageSegment seg(params("AnalogDouble"), dir.path());
        const HLChannelAnalogData block(HLRelTime(0), HLRelTime(1000), ramp(10));
        seg.openWrite(block, HLRelTime::invalid(), nullptr, err);
        // The stop is set before any sample is written, so write() itself has to cut the block and
        // close the segment. Samples 0 to 8 are kept: the one at 8000 lies past the stop, but a
        // reader needs it to interpolate the value at 7500.
        seg.stopAt(HLRelTime(7500), err);
        seg.write(block, err);
        QVERIFY(err.isSuccess());
        QVERIFY(!seg.isOpened());
        QCOMPARE(AxwTest::readFile(dir.path() + "/segdata.dat").size(), 9 * 8);
        HLStorageSegment rd(params("AnalogDouble"), dir.path());
        rd.openRead(err);
        QCOMPARE(rd.endTime(), HLRelTime(7500));
    }

    // A stop 19.5 dt before the last written sample cuts 19 samples; writing starts at writeStart.
    void writeCutAndStart()
    {
        QTemporaryDir dir;
        AcqError err;
        HLStorageSegment seg(params("AnalogDouble"), dir.path());
        const HLChannelAnalogData block(HLRelTime(0), HLRelTime(1000), ramp(25));
        seg.openWrite(block, HLRelTime(3500), nullptr, err); // first sample at or after: 4000
        seg.write(block, err);
        seg.write(block, err); // overlaps what is written: nothing new
        // The block runs from 0 to 24000. Starting at 4000 leaves samples 4 to 24, which is 21,
        // and the second write adds none.
        QCOMPARE(AxwTest::readFile(dir.path() + "/segdata.dat").size(), 21 * 8);
        // This stop, at 4500, lies before samples already in the file, so stopAt() must shorten
        // the file and close the segment without waiting for another write. The samples at 4000
        // and 5000 remain, the second so that the end can be interpolated.
        seg.stopAt(HLRelTime(24000 - 19500), err);
        QVERIFY(err.isSuccess());
        QVERIFY(!seg.isOpened());
        QCOMPARE(AxwTest::readFile(dir.path() + "/segdata.dat").size(), 2 * 8);
        HLStorageSegment rd(params("AnalogDouble"), dir.path());
        rd.openRead(err);
        QCOMPARE(rd.startTime(), HLRelTime(4000));
        QCOMPARE(rd.endTime(), HLRelTime(4500));
        QCOMPARE(rd.access()->sampleCount(), 2);
    }

    // The recorded encoding and range decode the bytes, whatever the channel says today.
    void recordedEncodingWins()
    {
        QTemporaryDir dir;
        AcqError err;
        // 5.0 is stored as 32767 and 10.0 as 65535. The same four bytes are read twice below,
        // first with the recorded range and then with that of the channel.
        writeAnalog(dir.path(), "AnalogUInt16", {5.0, 10.0}, 0, 1000, err, 0.0, 10.0);
        QCOMPARE(infoBody(dir.path()).value("FileDataAccess").toObject().value("Type").toString(), "AnalogUInt16");
        HLStorageReadOptions o;
        o.wholeSegments = true;
        {
            Reader r;
            HLStorageSegment seg(params("AnalogDouble"), dir.path()); // the channel changed since
            seg.openRead(err);
            seg.readRange(HLRelTime(), HLRelTime(), r.connector, o, nullptr, err);
            QVERIFY(err.isSuccess());
            QCOMPARE(r.collector.trace(), QString("4.99992 10 |"));
        }
        // Without the added keys (an older tree) the channel's settings decode.
        QJsonObject body = infoBody(dir.path());
        // Both keys have to go: the encoding and the range are recorded separately. With a range
        // of 0 to 20 the codes now mean 32767 * 20 / 65535, about 9.99985, and 20.
        body.remove("FileDataAccess");
        body.remove("ValueRange");
        setInfoBody(dir.path(), body);
        Reader r;
        HLStorageSegment seg(params("AnalogUInt16", 0.0, 20.0), dir.path());
        seg.openRead(err);
        seg.readRange(HLRelTime(), HLRelTime(), r.connector, o, nullptr, err);
        QCOMPARE(r.collector.trace(), QString("9.99985 20 |"));
    }

    // A failed save of the information keeps the previous file readable and the segment open.
    void failedInfoSave()
    {
        QTemporaryDir dir;
        AcqError err;
        HLStorageSegment seg(params("AnalogDouble"), dir.path());
        const HLChannelAnalogData block(HLRelTime(0), HLRelTime(1000), ramp(4));
        seg.openWrite(block, HLRelTime::invalid(), nullptr, err);
        seg.write(block, err);
        QVERIFY(err.isSuccess());
        // Taken while the segment is still open, so this is the information saved before close()
        // adds to it.
        const QByteArray before = AxwTest::readFile(dir.path() + "/seginfo.hlinfo");

        bool stillOpen = false;
        {
            // 16 bytes are too few for any information file, since its root key alone is longer,
            // so the save in close() has to fail. The limit ends with this block; the state is
            // kept in stillOpen and checked afterwards.
            AxwTest::FileSizeLimit limit(16);
            QVERIFY(limit.isSet());
            seg.close(err);
            stillOpen = seg.isOpened();
        }
        QCOMPARE(err.code(), -202);
        QVERIFY(stillOpen);
        // Byte for byte the same, so a save must not write into the existing file before the new
        // content is complete.
        QCOMPARE(AxwTest::readFile(dir.path() + "/seginfo.hlinfo"), before);
        // A separate error object, because err still holds the failure from close().
        AcqError rerr;
        HLStorageSegment rd(params("AnalogDouble"), dir.path());
        rd.openRead(rerr);
        QVERIFY(rerr.isSuccess());
        QCOMPARE(rd.access()->sampleCount(), 4);
    }
};
AXW_TEST_CLASS(TestStorageSegment)

#include "tst_storagesegment.moc"
