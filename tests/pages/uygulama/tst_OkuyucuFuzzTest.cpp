#include "BaskiAlani.h"
#include "BaskiTasarimi.h"
#include "BllCariKart.h"
#include "BllViewSiparisBaslik.h"
#include "BllViewTahsilat.h"
#include "BllYazici.h"
#include "BtYazici.h"
#include "DinamikSablon.h"
#include "IfadeDegerlendirici.h"
#include "IslemSonucu.h"
#include "KavBekle.h"
#include "KavDiyalog.h"
#include "KavHata.h"
#include "KavJs.h"
#include "KavJson.h"
#include "KavKayit.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "Ortak.h"
#include "Static.h"
#include "StaticVarsayilanlar.h"
#include "TestOrtami.h"
#include "YaziSablonu.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"

#include "L_DRIVERS.h"
#include "M_ARA_SATIS.h"
#include "M_BANK.h"
#include "M_BANK_ACC.h"
#include "M_BILDIRIM.h"
#include "M_CLCARD.h"
#include "M_CLCARD_ROUTE.h"
#include "M_CLCARD_ROUTE_COMPLETE.h"
#include "M_CLIENT_GEOPOS.h"
#include "M_COLLECTION_PAYMENT.h"
#include "M_CURRENCY_TYPE.h"
#include "M_DOC_NUMBER.h"
#include "M_DYN_PAGE.h"
#include "M_FIRMA.h"
#include "M_IMAGE.h"
#include "M_ITEMS.h"
#include "M_ITEMS_HS.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_ITEM_UNIT.h"
#include "M_KATEGORI.h"
#include "M_LOG.h"
#include "M_ORDER_FICHE.h"
#include "M_ORDER_LINE.h"
#include "M_PAGE.h"
#include "M_PRINT_DESIGN.h"
#include "M_REMEMBER_ACC.h"
#include "M_REST_LOG.h"
#include "M_SABIT.h"
#include "M_SBT_TUP_HAREKET.h"
#include "M_SERILOT_BELGE.h"
#include "M_SERVICE_INFO.h"
#include "M_SETTINGS.h"
#include "M_SETTINGS_SISTEM.h"
#include "M_SHIPINFO.h"
#include "M_SLSMAN.h"
#include "M_SOZLESME_DETAY.h"
#include "M_TALEP_FIS_HAREKET.h"
#include "M_TUP_GAZ_KULLANIM.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "M_UNITSETL.h"
#include "M_USER.h"
#include "M_WAREHOUSE.h"
#include "OrviaGazAnaliz.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <ctime>
#include <functional>
#include <memory>
#include "TestYollari.h"

#if defined(__SANITIZE_ADDRESS__)
// from the address sanitizer's runtime (its header is not always installed)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

QString L(const char *s)
{
    return QString::fromUtf8(s);
}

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

// Alerts and questions answered at once: a reader that asks must not wait on a person.
class SessizDiyalog : public KavDiyalog
{
public:
    QCoro::Task<bool> showAlert(QString, QString, bool) override { co_return m_rng.bounded(2) == 0; }
    QCoro::Task<int> showRadioAlert(QString, QVariantList, QString, QString, QVariant) override { co_return -1; }
    void snackBar(const QString &, const QString &, int) override { }

private:
    QRandomGenerator m_rng { 806 };
};

template <typename T> const KayitTanimi *tanimi()
{
    return &T::tanim();
}

// Every record class whose reader takes rows from the service.
const QList<const KayitTanimi *> &kayitTanimlari()
{
    static const QList<const KayitTanimi *> l { tanimi<L_DRIVERS>(), tanimi<M_ARA_SATIS>(), tanimi<M_BANK>(),
        tanimi<M_BANK_ACC>(), tanimi<M_BILDIRIM>(), tanimi<M_CLCARD>(), tanimi<M_CLCARD_ROUTE>(),
        tanimi<M_CLCARD_ROUTE_COMPLETE>(), tanimi<M_CLIENT_GEOPOS>(), tanimi<M_COLLECTION_PAYMENT>(),
        tanimi<M_CURRENCY_TYPE>(), tanimi<M_DOC_NUMBER>(), tanimi<M_DYN_PAGE>(), tanimi<M_FIRMA>(), tanimi<M_IMAGE>(),
        tanimi<M_ITEMS>(), tanimi<M_ITEMS_HS>(), tanimi<M_ITEM_PRICE_LIST>(), tanimi<M_ITEM_UNIT>(),
        tanimi<M_KATEGORI>(), tanimi<M_LOG>(), tanimi<M_ORDER_FICHE>(), tanimi<M_ORDER_LINE>(), tanimi<M_PAGE>(),
        tanimi<M_PRINT_DESIGN>(), tanimi<M_REMEMBER_ACC>(), tanimi<M_REST_LOG>(), tanimi<M_SABIT>(),
        tanimi<M_SBT_TUP_HAREKET>(), tanimi<M_SERILOT_BELGE>(), tanimi<M_SERVICE_INFO>(), tanimi<M_SETTINGS>(),
        tanimi<M_SETTINGS_SISTEM>(), tanimi<M_SHIPINFO>(), tanimi<M_SLSMAN>(), tanimi<M_SOZLESME_DETAY>(),
        tanimi<M_TALEP_FIS_HAREKET>(), tanimi<M_TUP_GAZ_KULLANIM>(), tanimi<M_TUP_KIMLIK_KARTI>(),
        tanimi<M_UNITSETL>(), tanimi<M_USER>(), tanimi<M_WAREHOUSE>(), tanimi<OrviaGazAnaliz>() };
    return l;
}

// The script engine of campaign formulas, made once: an engine per input would be the cost.
std::unique_ptr<KavJs> &jsMotoru()
{
    static std::unique_ptr<KavJs> m;
    return m;
}

using Okuyucu = std::function<void(const QByteArray &girdi, int sira)>;

// The entry point of each reader of outside input. A reader may refuse an input (a thrown
// failure of its own kind, a null answer); it may not crash, hang or hold memory.
Okuyucu okuyucu(const QString &ad)
{
    if (ad == L("json"))
        return [](const QByteArray &g, int) {
            QString hata;
            (void)KavJson::yaz(KavJson::parse(g, &hata));
        };
    if (ad == L("islem"))
        return [](const QByteArray &g, int) {
            try {
                const IslemSonucu s = IslemSonucu::fromJson(KavJson::parse(g).toMap());
                (void)s.toJsonText();
            } catch (const KayitOkumaHatasi &) {
            }
        };
    if (ad == L("kayit"))
        return [](const QByteArray &g, int sira) {
            const KayitTanimi &t = *kayitTanimlari().at(sira % kayitTanimlari().size());
            const QVariant v = KavJson::parse(g);
            QVariantMap satir = v.toMap();
            if (v.typeId() == QMetaType::QVariantList)
                satir = v.toList().value(0).toMap();
            try {
                KavKayit k(t);
                k.oku(satir);
                (void)k.toJson();
            } catch (const KayitOkumaHatasi &) {
            }
            try {
                KayitDenetcisi(t).denetle(satir);
            } catch (const KayitOkumaHatasi &) {
            }
        };
    if (ad == L("tarih"))
        return [](const QByteArray &g, int) {
            const std::optional<KavTarih> t = KavTarih::oku(QString::fromUtf8(g));
            if (t && t->gecerli())
                QVERIFY(KavTarih::oku(t->yaz()).has_value());
        };
    if (ad == L("ifade"))
        return [](const QByteArray &g, int sira) {
            // the evaluator of price-list conditions and the script engine of campaign formulas
            if (!jsMotoru())
                jsMotoru() = std::make_unique<KavJs>(std::chrono::milliseconds(200));
            const QString metin = QString::fromUtf8(g);
            QString hata;
            (void)IfadeDegerlendirici::degerlendir(metin, &hata);
            (void)IfadeDegerlendirici::kosul(metin);
            // an engine run costs milliseconds: every twentieth input
            if (sira % 20 == 0)
                (void)jsMotoru()->evalJS(metin).sayi();
        };
    if (ad == L("sablon"))
        return [](const QByteArray &g, int sira) {
            const QString metin = QString::fromUtf8(g);
            YaziSablonu s(metin);
            s.doldur(L("#Tutar#"), L("#FisNo#"));
            s.doldur(L("#FisNo#"), L("F-1"));
            YaziSablonu blok(metin.section(BaskiTasarimi::ayrac, 1, 1));
            blok.doldur(L("#Miktar#"), L("2"));
            s.yerlestir(L("#kalemler#"), blok);
            (void)s.metin();
            // the fill from the database costs milliseconds: every fortieth input
            if (sira % 40 == 0)
                (void)bekle(DinamikSablon().sablonHazirla(metin, 1, 4, 2));
        };
    if (ad == L("baski"))
        return [](const QByteArray &g, int sira) {
            try {
                const BaskiTasarimi t = BaskiTasarimi::coz(
                    { { L("CUSTOM_DESIGN"), QString::fromUtf8(g) }, { L("PAPER_WITH"), 32 + sira % 48 } }, 3, 2);
                const BaskiAlani f(t.nitelikler, t.genislik, sira % 2 == 0);
                YaziSablonu s(t.bolumler.at(0));
                f(s, L("FirmaBaslik"), L("Çay & Şeker <A.Ş.>"), BaskiAlani::Harf);
                f(s, L("Tarih"), L("05.03.2024"));
                f(s, L("FisNo"), L("#Tutar#"));
                YaziSablonu satir(t.bolumler.at(1));
                f(satir, L("StokAdi"), QString(300, QChar(u'ş')));
                f(satir, L("Miktar"), BaskiAlani::duzSayi(2.5));
                f(satir, L("Fiyat"), BaskiAlani::para(-1234567.891));
                s.ekle(satir);
                (void)s.metin();
                (void)BtYazici::getValue(t.bolumler.at(0), L("FisNo"), QVariant(1e300), t.nitelikler, t.genislik);
            } catch (const TasarimHatasi &) {
            }
        };
    if (ad == L("cihaz"))
        return [](const QByteArray &g, int sira) {
            (void)bekle(BllYazici::perakendeYazarkasaResult(QString::fromUtf8(g), sira % 5 == 0));
        };
    if (ad == L("arama"))
        return [](const QByteArray &g, int) {
            const qsizetype satir = g.indexOf('\n');
            const QByteArray ayar = satir < 0 ? QByteArray() : g.mid(satir + 1);
            Static::ayarlarJsonSistem().insert(L("TERAZI_AYAR"), KavJson::parse(ayar));
            const AramaMetni a = FaturaFisIslemleriPageState::aramaMetniCoz(
                QString::fromUtf8(g.left(satir)), { { L("MIKTAR_KATSAYI"), true } });
            (void)a;
        };
    if (ad == L("ayar"))
        return [](const QByteArray &g, int sira) {
            static const QVariantMap cihaz = StaticVarsayilanlar::cihazAyarlari();
            static const QVariantMap sistem = StaticVarsayilanlar::sistemAyarlari();
            QVariantMap hedef = sira % 2 ? cihaz : sistem;
            Ortak::propertyAta(hedef, KavJson::parse(g).toMap());
            (void)KavJson::yaz(hedef);
        };
    return {};
}

} // namespace

// Every reader of what the service, the device service or the user's scanner hands in is fed
// a fixed stream of damaged inputs grown from the corpus in tests/fixtures/okuyucular.
// V806_FUZZ_GIRDI sets the number of inputs per reader (20,000 unless given).
class OkuyucuFuzzTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    void initTestCase()
    {
        m_ortam = std::make_unique<TestOrtami>();
        KavDiyalog::ayarla(std::make_unique<SessizDiyalog>());
        Static::ayarlarJsonSistem().insert(L("PERAKENDE_VARSAYILAN_ISLEM"), 2);
        // a document and a customer for the message templates to read
        BllViewSiparisBaslik().createOrderFicheView(false);
        BllViewTahsilat().createTahsilatView(false);
        BllCariKart().insertOrUpdate({ { L("LOGICALREF"), 4 }, { L("DEFINITION_"), L("#Tutar# Ltd") },
            { L("CODE"), L("C4") }, { L("DEBIT"), 900.0 } });
        BaseRepository(L("M_ORDER_FICHE"))
            .insertOrUpdate({ { L("PK_ID"), 1 }, { L("FICHENO"), L("F1") }, { L("CLIENTREF"), 4 }, { L("TRCODE"), 8 } });
        BaseRepository(L("M_ORDER_LINE"))
            .insertOrUpdate({ { L("ORDFICHEREF"), 1 }, { L("TRCODE"), 8 }, { L("AMOUNT"), 2.5 }, { L("PRICE"), 10.0 } });
    }
    void cleanupTestCase()
    {
        jsMotoru().reset();
        KavDiyalog::ayarla(nullptr);
        Static::ayarlarJsonSistem().clear();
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
        const QDir klasor(TestYollari::fikstur(QStringLiteral("/okuyucular/")) + okuyucuAdi);
        QList<QByteArray> tohumlar;
        for (const QString &ad : klasor.entryList(QDir::Files, QDir::Name)) {
            QFile f(klasor.filePath(ad));
            QVERIFY(f.open(QIODevice::ReadOnly));
            tohumlar << f.readAll();
        }
        QVERIFY2(!tohumlar.isEmpty(), qPrintable(klasor.path()));
        const Okuyucu oku = okuyucu(okuyucuAdi);
        QVERIFY(oku);

        bool ok = false;
        int adet = qEnvironmentVariableIntValue("V806_FUZZ_GIRDI", &ok);
        if (!ok || adet <= 0)
            adet = 20000;
        // the corpus itself first, as it stands
        for (int i = 0; i < tohumlar.size(); ++i) {
            oku(tohumlar.at(i), i);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(L("corpus entry %1: %2").arg(i).arg(QString::fromLatin1(tohumlar.at(i).toBase64()))));
        }

        Mutator m(tohumlar, tohum);
        qint64 bellekBasi = 0;
        QElapsedTimer t;
        for (int i = 0; i < adet; ++i) {
            const QByteArray girdi = m.sonraki();
            t.start();
            const qint64 islemciBasi = islemciMs();
            oku(girdi, i);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(L("input %1: %2").arg(i).arg(QString::fromLatin1(girdi.toBase64()))));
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
