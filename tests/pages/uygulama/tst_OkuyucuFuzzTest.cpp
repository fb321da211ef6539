#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "OkuyucuTablosu.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <ctime>
#include <functional>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// from the address sanitizer's runtime (its header is not always installed)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the readers give meaning to: what a mutation puts in.
const QList<QByteArray> &sozluk()
{
    static const QList<QByteArray> s { "{", "}", "[", "]", "\"", "\\", "\\u", "\\ud800", ":", ",", "null", "true",
        "false", "-", "0", "1e999", "-1e-999", "9223372036854775808", "0.", ".5", "e", "E+", "#", "##", "*-*", "*",
        "T", "Z", "+", "24:00", "99", "2024-02-30", "(", ")", "?", ":", "&&", "||", "??", "~/", "<<", ">>", "/", "%",
        "!", "~", "'", "\xc3", "\xc4\xb1", "\xff", QByteArray(1, '\0'), "\r\n", "Math", "this",
        "\"Mesaj\"", "\"Sonuc\"", "\"SonucJSON\"", "\"LOGICALREF\"", "\"DATE_\"", "\"BARKOD_ISLEMLERI\"", "\"BOLUM\"",
        "\"DEGER\"", "#kalemler#", "#FisNo#", "#Tutar#", "#GenelToplam#", "\"uzunluk\"", "\"hiza\"" };
    return s;
}

// A fixed-seed stream of inputs grown from the seed corpus: each one a corpus entry or an
// earlier input with one to four byte-level changes.
class Mutator
{
public:
    Mutator(QList<QByteArray> tohumlar, quint32 tohum)
        : m_havuz(std::move(tohumlar))
        , m_rng(tohum)
    {
    }

    QByteArray sonraki()
    {
        QByteArray g = m_havuz.at(r(int(m_havuz.size())));
        for (int i = 1 + r(4); i > 0; --i)
            degistir(g);
        if (g.size() > enFazla)
            g.truncate(enFazla);
        // Some inputs breed further, in a pool of bounded size.
        if (r(8) == 0) {
            if (m_havuz.size() < 256)
                m_havuz << g;
            else
                m_havuz[8 + r(248)] = g;
        }
        return g;
    }

    static constexpr int enFazla = 1024;

private:
    int r(int n) { return n <= 0 ? 0 : int(m_rng.bounded(quint32(n))); }
    int konum(const QByteArray &g, int fazla = 0) { return r(int(g.size()) + fazla); }

    void degistir(QByteArray &g)
    {
        switch (r(7)) {
        case 0:
            if (!g.isEmpty()) {
                const int k = konum(g);
                g[k] = char(g.at(k) ^ (1 << r(8)));
            }
            break;
        case 1:
            if (!g.isEmpty())
                g[konum(g)] = char(r(256));
            break;
        case 2:
        case 3:
            g.insert(konum(g, 1), sozluk().at(r(int(sozluk().size()))));
            break;
        case 4:
            if (!g.isEmpty()) {
                const int b = konum(g);
                g.remove(b, 1 + r(qMin(16, int(g.size()) - b)));
            }
            break;
        case 5:
            // repeats a piece: deeper nesting, longer runs
            if (!g.isEmpty()) {
                const int b = konum(g);
                const QByteArray parca = g.mid(b, 1 + r(qMin(32, int(g.size()) - b)));
                const int kez = 1 + r(parca.size() == 1 ? 64 : 8);
                g.insert(konum(g, 1), parca.repeated(kez));
            }
            break;
        default: {
            // splices another entry in
            const QByteArray d = m_havuz.at(r(int(m_havuz.size())));
            const int b = konum(d);
            g.insert(konum(g, 1), d.mid(b, r(int(d.size()) - b + 1)));
        }
        }
    }

    QList<QByteArray> m_havuz;
    QRandomGenerator m_rng;
};

// Memory the process holds, in bytes: what is allocated and alive under the address
// sanitizer (its quarantine left out), the resident set otherwise.
qint64 tutulanBellek()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(1).toLongLong() * 4096;
#endif
}

// Processor time of the calling thread, in milliseconds.
qint64 islemciMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

// Every reader of what the service, the device service or the user's scanner hands in is fed
// a fixed stream of damaged inputs grown from the corpus in tests/fixtures/okuyucular.
// V806_FUZZ_GIRDI sets the number of inputs per reader (20,000 unless given).
class OkuyucuFuzzTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<OkuyucuTablosu::Ortam> m_ortam;

private Q_SLOTS:
    void initTestCase()
    {
        m_ortam = std::make_unique<OkuyucuTablosu::Ortam>();
    }
    void cleanupTestCase()
    {
        m_ortam.reset();
    }

    void hicbirGirdiCokertmez_data()
    {
        QTest::addColumn<QString>("okuyucuAdi");
        QTest::addColumn<quint32>("tohum");
        QTest::newRow("KavJson") << L("json") << 1u;
        QTest::newRow("IslemSonucu") << L("islem") << 2u;
        QTest::newRow("KavKayit") << L("kayit") << 3u;
        QTest::newRow("KavTarih") << L("tarih") << 4u;
        QTest::newRow("ifade") << L("ifade") << 5u;
        QTest::newRow("mesaj sablonu") << L("sablon") << 6u;
        QTest::newRow("baski tasarimi") << L("baski") << 7u;
        QTest::newRow("cihaz servisi") << L("cihaz") << 8u;
        QTest::newRow("aramaMetniCoz") << L("arama") << 9u;
        QTest::newRow("ayar birlestirme") << L("ayar") << 10u;
    }

    void hicbirGirdiCokertmez()
    {
        QFETCH(QString, okuyucuAdi);
        QFETCH(quint32, tohum);
        const QDir klasor(OkuyucuTablosu::tohumKlasoru(okuyucuAdi));
        QList<QByteArray> tohumlar;
        for (const QString &ad : klasor.entryList(QDir::Files, QDir::Name)) {
            QFile f(klasor.filePath(ad));
            QVERIFY(f.open(QIODevice::ReadOnly));
            tohumlar << f.readAll();
        }
        QVERIFY2(!tohumlar.isEmpty(), qPrintable(klasor.path()));
        const OkuyucuTablosu::Okuyucu oku = OkuyucuTablosu::okuyucu(okuyucuAdi);
        QVERIFY(oku);

        bool ok = false;
        int adet = qEnvironmentVariableIntValue("V806_FUZZ_GIRDI", &ok);
        if (!ok || adet <= 0)
            adet = 20000;
        // the corpus itself first, as it stands
        for (int i = 0; i < tohumlar.size(); ++i) {
            const QString yanlis = oku(tohumlar.at(i), i);
            QVERIFY2(yanlis.isEmpty(),
                qPrintable(L("corpus entry %1: %2: %3").arg(i).arg(yanlis, QString::fromLatin1(tohumlar.at(i).toBase64()))));
        }

        Mutator m(tohumlar, tohum);
        qint64 bellekBasi = 0;
        QElapsedTimer t;
        for (int i = 0; i < adet; ++i) {
            const QByteArray girdi = m.sonraki();
            t.start();
            const qint64 islemciBasi = islemciMs();
            const QString yanlis = oku(girdi, i);
            QVERIFY2(yanlis.isEmpty(),
                qPrintable(L("input %1: %2: %3").arg(i).arg(yanlis, QString::fromLatin1(girdi.toBase64()))));
            // The reader's own processor time: a loaded machine slows the clock on the wall,
            // not this. A reader that waits on nothing for ten seconds hangs as well. A slow
            // input runs once more: a hang comes again, a pause of the machine does not.
            qint64 ms = islemciMs() - islemciBasi;
            if (ms > 1000 || t.elapsed() > 10000) {
                t.start();
                const qint64 yeniden = islemciMs();
                oku(girdi, i);
                ms = islemciMs() - yeniden;
            }
            QVERIFY2(ms <= 1000 && t.elapsed() <= 10000,
                qPrintable(L("input %1 took %2 ms: %3").arg(i).arg(ms).arg(QString::fromLatin1(girdi.toBase64()))));
            // held memory is measured once the reader's caches have filled
            if (i == adet / 10)
                bellekBasi = tutulanBellek();
        }
        const qint64 artis = tutulanBellek() - bellekBasi;
        QVERIFY2(artis < 64 * 1024 * 1024, qPrintable(L("memory grew by %1 bytes").arg(artis)));
    }
};

KAV_TEST(OkuyucuFuzzTest)
#include "tst_OkuyucuFuzzTest.moc"
