/*
 * Follows a cylinder count from the home screen through scanning to approval. The count state is
 * made for one place, a warehouse or a customer; tupListesiMetod fetches the cylinders recorded
 * there, tupStokAra turns aramaMetni into a stored line, and sayimOnay hands both lists to the
 * approval. There init tells whether anything needs correcting, and islemiTamamla sends the new
 * and the old cylinders. Lines live in a local table shared by all counts, so tests compare the
 * state's satirlar with bekleyenSayim. Service answers are queued before the call that uses them,
 * and the acici lambda stands in for opened screens.
 */
#include "BllTupKimlikKarti.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "TupBelgeOrtami.h"
#include "TupKimlikKartiSayimOnayPage.h"
#include "TupKimlikKartiSayimModeli.h"
#include "TupKimlikKartiSayimPage.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString araYolu = QStringLiteral("/api/TupKimlikKarti/TupKimlikKartiAra");
const QString sayimYolu = QStringLiteral("/api/TupKimlikKarti/TupKimlikKartiSayim");

// A cylinder as the service records it at the place, with its serial under SERI_NO. A count line
// carries the same serial under SPECODE2, so the two shapes cannot be swapped.
QVariantMap beklenen(const char *seri)
{
    return { { "SERI_NO", L(seri) }, { "TUP_STOK_ADI", "OKSİJEN 10L" } };
}

QVariantMap satir(const char *seri, qint64 durum)
{
    return { { "SPECODE2", L(seri) }, { "TUP_SAYIM_DURUM", durum }, { "STOCK_NAME", "OKSİJEN 10L" } };
}

// Keeps the order of the rows, so a comparison with its result also checks the order of the lines.
QStringList seriler(const QList<QVariantMap> &l, const char *k)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value(L(k)).toString();
    return s;
}

QVariantMap depo(qint64 nr) { return { { "NR", nr }, { "NAME", QStringLiteral("DEPO %1").arg(nr) } }; }
QVariantMap musteri(qint64 ref) { return { { "LOGICALREF", ref }, { "DEFINITION_", "ACME" } }; }

// Cards 1..3 in warehouse 3; card 2 was last at customer 42.
void kartlar()
{
    for (qint64 id = 1; id <= 3; ++id) {
        QVariantMap ek { { "SON_DURUM_DEPO", "MERKEZ" } };
        // The insert merges into ek, so card 2 has both a last warehouse and a last customer.
        // Tests can then see which of the two a count shows.
        if (id == 2)
            ek.insert({ { "SON_DURUM_MUSTERI_ID", 42 }, { "SON_DURUM_MUSTERI", "ACME" } });
        BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(id, 5, ek), true);
    }
}

// Reads the table directly and does not filter by place, so lines of different counts come back
// together. This shows what is stored, whatever a state holds in memory.
QList<QVariantMap> bekleyenSayim() { return TupBelgeOrtami::satirlar(L("ORDFICHEREF=-70")); }

// What each row of a list shows: its name, serial and place.
QStringList gorunenler(const QListView *liste)
{
    QStringList l;
    const QAbstractItemModel *m = liste->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex i = m->index(r, 0);
        QStringList parcalar { i.data().toString(), i.data(TupKimlikKartiSayimModeli::SeriRol).toString() };
        // The expected cylinders have no place, so their text ends at the serial, as in "OKSİJEN
        // 10L S1"; a count line goes on with it, as in "OKSİJEN 10L S1 MERKEZ".
        if (!i.data(TupKimlikKartiSayimModeli::YerRol).isNull())
            parcalar << i.data(TupKimlikKartiSayimModeli::YerRol).toString();
        l << parcalar.join(QLatin1Char(' '));
    }
    return l;
}

} // namespace

// A cylinder count: the scanned cylinders against those the service records at the place.
class TupKimlikKartiSayimTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void kontrol_data()
    {
        QTest::addColumn<QString>("seri");
        QTest::addColumn<qint64>("durum");
        QTest::newRow("kayitli") << "S1" << qint64(1);
        QTest::newRow("kayitsiz") << "S9" << qint64(2);
        // An empty serial matches no recorded cylinder and is judged like an unknown one, with
        // status 2.
        QTest::newRow("bos seri") << "" << qint64(2);
    }
    void kontrol()
    {
        QFETCH(QString, seri);
        QFETCH(qint64, durum);
        const QVariantMap k = TupKimlikKartiSayimBack::kontrolSonuc({ { "SERI_NO", seri } }, { beklenen("S1"), beklenen("S2") });
        QCOMPARE(k.value("durum").toLongLong(), durum);
        // This value is 1 whether or not the serial was found; only durum carries the verdict.
        QCOMPARE(k.value("yapilanIslem").toLongLong(), qint64(1));
        const auto b = TupKimlikKartiSayimBack::kontrolBilgi({ { "TUP_SAYIM_DURUM", durum } });
        QCOMPARE(b.color, durum == 1 ? QColor(0x38, 0x8E, 0x3C) : QColor(0xF4, 0x43, 0x36));
        QCOMPARE(b.icon, durum == 1 ? char16_t(0xe5ca) : char16_t(0xe5cd));
    }

    // A line of any status but 1 is new; an expected cylinder no stable line carries is old.
    void ayrim()
    {
        // S7 is expected but its line has status 2, so it lands in both the new and the old list.
        // S8 is new because 0 is not 1 either, and S2 is old because no line names it.
        const auto a = TupKimlikKartiSayimBack::ayir({ satir("S1", 1), satir("S7", 2), satir("S8", 0) },
            { beklenen("S1"), beklenen("S2"), beklenen("S7") });
        QCOMPARE(seriler(a.stabilSatirlar, "SPECODE2"), QStringList { "S1" });
        QCOMPARE(seriler(a.yeniSatirlar, "SPECODE2"), (QStringList { "S7", "S8" }));
        QCOMPARE(seriler(a.eskiTupler, "SERI_NO"), (QStringList { "S2", "S7" }));
    }

    void ayiracKesilir_data()
    {
        QTest::addColumn<QVariant>("ayrac");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("aranan");
        // With no separator set, the text is cut at the carriage return: "S1\rX" is searched as
        // "S1".
        QTest::newRow("satir sonu") << QVariant() << "S1\rX" << "S1";
        // The setting holds the separator as a character code, here that of the semicolon. The cut
        // is at the first one, so "S1;X;Y" gives "S1" and not "S1;X".
        QTest::newRow("ayarli") << QVariant(qint64(';')) << "S1;X;Y" << "S1";
        QTest::newRow("ayracsiz") << QVariant() << "S1" << "S1";
    }
    void ayiracKesilir()
    {
        QFETCH(QVariant, ayrac);
        QFETCH(QString, metin);
        QFETCH(QString, aranan);
        TupBelgeOrtami o;
        if (ayrac.isValid())
            Static::ayarlarJson().insert("ORVIA_BARKOD_AYRAC", ayrac);
        QCOMPARE(TupKimlikKartiSayimBack::taramaMetni(metin), aranan);
        // The settings are static and not a member of o, so the separator is taken out again and
        // the next row starts without one.
        Static::ayarlarJson().remove("ORVIA_BARKOD_AYRAC");
    }

    // The counted place marks each line; the service is asked for that place only.
    void sayimSatirlari_data()
    {
        QTest::addColumn<bool>("depoSayimi");
        QTest::newRow("depo") << true;
        QTest::newRow("musteri") << false;
    }
    void sayimSatirlari()
    {
        QFETCH(bool, depoSayimi);
        TupBelgeOrtami o;
        kartlar();
        o.servis->sonucVer(araYolu, 1, QVariantList { beklenen("S1") });
        // Exactly one of the two places is given and the other is nullopt; that choice decides the
        // request fields and the marks on each line.
        TupKimlikKartiSayimPageState s(depoSayimi ? std::optional(depo(7)) : std::nullopt,
            depoSayimi ? std::nullopt : std::optional(musteri(42)));
        bekle(s.tupListesiMetod());
        const auto istek = o.servis->isteklerYolu(araYolu).first().form;
        // The place not counted is sent as a fixed number: -1 for no customer and -99 for no
        // warehouse. A count of warehouse 7 sends -1 and 7, a count of customer 42 sends 42 and
        // -99.
        QCOMPARE(istek.value("cariID"), depoSayimi ? L("-1") : L("42"));
        QCOMPARE(istek.value("depoNR"), depoSayimi ? L("7") : L("-99"));
        QCOMPARE(istek.value("aktif"), L("-1"));
        // S2 is scanned twice on purpose. The second scan must add no line, so three scans leave
        // two lines, both in the state and in the table.
        for (const char *seri : { "S1", "S2", "S2" }) {
            s.aramaMetni = L(seri);
            bekle(s.tupStokAra());
        }
        // The scan empties its input, also when the cylinder was counted before, so the next scan
        // starts with a blank field.
        QVERIFY(s.aramaMetni.isEmpty());
        const QList<QVariantMap> l = bekleyenSayim();
        QCOMPARE(seriler(l, "SPECODE2"), (QStringList { "S1", "S2" }));
        QCOMPARE(s.satirlar.size(), 2);
        QCOMPARE(l.at(0).value("TUP_SAYIM_DURUM").toLongLong(), qint64(1));
        // The service's list holds only S1, so S2 is a stranger at this place and gets status 2.
        QCOMPARE(l.at(1).value("TUP_SAYIM_DURUM").toLongLong(), qint64(2));
        // This is the customer the card was last at, not the one being counted: card 2 gives 42
        // and card 1 gives -1 in the warehouse count too.
        QCOMPARE(l.at(1).value("CLIENTREF").toLongLong(), qint64(42));
        QCOMPARE(l.at(0).value("CLIENTREF").toLongLong(), qint64(-1));
        QCOMPARE(l.at(0).value("TKK_ID").toLongLong(), qint64(1));
        QCOMPARE(l.at(0).value("TUP_HAREKET_TUR_ID").toLongLong(), qint64(102));
        // The source is the card's own warehouse, 3, even while warehouse 7 is counted; the
        // counted place goes into the TUP_SAYIM_YENI fields.
        QCOMPARE(l.at(0).value("SOURCEINDEX").toLongLong(), qint64(3));
        for (const QVariantMap &m : l) {
            QCOMPARE(m.value("TUP_SAYIM_YENI_DEPO").toLongLong(), depoSayimi ? qint64(7) : qint64(-99));
            QCOMPARE(m.value("TUP_SAYIM_YENI_CARI").toLongLong(), depoSayimi ? qint64(-1) : qint64(42));
        }
        // The text names the card's last place in the terms of the count. Card 2 has both names,
        // so a warehouse count takes MERKEZ and a customer count takes ACME.
        QCOMPARE(l.at(1).value("LINEEXP").toString(), depoSayimi ? L("MERKEZ") : L("ACME"));
    }

    // Each count sees only its own lines, and a cylinder pending in another unfinished
    // count can still be counted here.
    void sayimlarAyri()
    {
        TupBelgeOrtami o;
        kartlar();
        o.servis->sonucVer(araYolu, 1, QVariantList());
        {
            // This state is gone at the end of the block, but its line stays in the table. The
            // next state for warehouse 7 must find it there with detayListele.
            TupKimlikKartiSayimPageState s(depo(7), std::nullopt);
            bekle(s.tupListesiMetod());
            s.aramaMetni = L("S1");
            bekle(s.tupStokAra());
            QCOMPARE(s.satirlar.size(), 1);
        }
        TupKimlikKartiSayimPageState ayni(depo(7), std::nullopt);
        bekle(ayni.detayListele());
        QCOMPARE(seriler(ayni.satirlar, "SPECODE2"), QStringList { "S1" });
        TupKimlikKartiSayimPageState baska(depo(8), std::nullopt);
        bekle(baska.detayListele());
        QCOMPARE(baska.satirlar.size(), 0);
        baska.aramaMetni = L("S1");
        bekle(baska.tupStokAra());
        QCOMPARE(seriler(baska.satirlar, "SPECODE2"), QStringList { "S1" });
        // S1 is now stored twice, once for warehouse 7 and once for 8, so a repeat is refused
        // within one count but not across counts.
        QCOMPARE(bekleyenSayim().size(), 2);
        // sending one count removes only its lines
        baska.detaylariSil();
        bekle(ayni.detayListele());
        QCOMPARE(ayni.satirlar.size(), 1);
        QCOMPARE(bekleyenSayim().size(), 1);
    }

    void satirSil()
    {
        TupBelgeOrtami o;
        kartlar();
        o.servis->sonucVer(araYolu, 1, QVariantList());
        TupKimlikKartiSayimPageState s(depo(7), std::nullopt);
        for (const char *seri : { "S1", "S3" }) {
            s.aramaMetni = L(seri);
            bekle(s.tupStokAra());
        }
        // The line goes from the state's list and from the table in one call; the two checks below
        // look at each of them.
        bekle(s.detaySil(s.satirlar.first()));
        QCOMPARE(seriler(s.satirlar, "SPECODE2"), QStringList { "S3" });
        QCOMPARE(seriler(bekleyenSayim(), "SPECODE2"), QStringList { "S3" });
    }

    // After every scan the screen's lines are those a fresh read of the count gives, also
    // when a second screen on the same count scanned in between or a line was deleted.
    void taramaSonrasiSatirlarOkunanlarla_data()
    {
        QTest::addColumn<bool>("depoSayimi");
        QTest::newRow("depo") << true;
        QTest::newRow("musteri") << false;
    }
    void taramaSonrasiSatirlarOkunanlarla()
    {
        QFETCH(bool, depoSayimi);
        TupBelgeOrtami o;
        kartlar();
        o.servis->sonucVer(araYolu, 1, QVariantList { beklenen("S1") });
        auto yeni = [depoSayimi] {
            // Each call makes a separate state for the same place, so they share the stored lines
            // but not what they hold in memory.
            return std::make_unique<TupKimlikKartiSayimPageState>(depoSayimi ? std::optional(depo(7)) : std::nullopt,
                depoSayimi ? std::nullopt : std::optional(musteri(42)));
        };
        auto s = yeni();
        auto ikinci = yeni();
        bekle(s->tupListesiMetod());
        auto tara = [](TupKimlikKartiSayimPageState &st, const char *seri) {
            st.aramaMetni = L(seri);
            bekle(st.tupStokAra());
        };
        auto okunanlarla = [&] {
            auto taze = yeni();
            // A state that has scanned nothing can get its lines only from the table. The whole
            // maps are compared, so a field that differs between the scan and the read also shows
            // up.
            bekle(taze->detayListele());
            QCOMPARE(s->satirlar, taze->satirlar);
        };
        tara(*s, "S1");
        okunanlarla();
        tara(*s, "S1"); // already counted: nothing added
        okunanlarla();
        tara(*ikinci, "S2");
        // s has not heard of the S2 scanned on the other state. Its own scan of S3 must bring that
        // line in as well, in stored order: S1, S2, S3.
        tara(*s, "S3");
        QCOMPARE(seriler(s->satirlar, "SPECODE2"), (QStringList { "S1", "S2", "S3" }));
        okunanlarla();
        bekle(s->detaySil(s->satirlar.at(1)));
        // S2 was deleted just before, so it may be counted again. It comes back as a new line at
        // the end, not in its old second position.
        tara(*s, "S2");
        QCOMPARE(seriler(s->satirlar, "SPECODE2"), (QStringList { "S1", "S3", "S2" }));
        okunanlarla();
        QCOMPARE(s->satirlar.last().value("TUP_SAYIM_DURUM").toLongLong(), qint64(2));
    }

    // The approval hands back 1 (the lines go), 2 (a message, the lines stay) or nothing.
    void onaySonucu_data()
    {
        QTest::addColumn<QVariant>("sonuc");
        QTest::addColumn<int>("kalan");
        QTest::addColumn<bool>("kapanir");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("gonderildi") << QVariant(1) << 0 << true << "";
        QTest::newRow("duzeltilecek yok") << QVariant(2) << 1 << false << "Düzeltilecek tüp bulunamadı";
        QTest::newRow("birakildi") << QVariant() << 1 << false << "";
    }
    void onaySonucu()
    {
        QFETCH(QVariant, sonuc);
        QFETCH(int, kalan);
        QFETCH(bool, kapanir);
        QFETCH(QString, mesaj);
        TupBelgeOrtami o;
        kartlar();
        o.servis->sonucVer(araYolu, 1, QVariantList { beklenen("S1"), beklenen("S3") });
        QVariantMap acilan;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            // Only the arguments of the approval screen are kept, so the checks below fail if some
            // other screen was opened in its place.
            if (sinif == L("TupKimlikKartiSayimOnayPage"))
                acilan = a;
            co_return sonuc;
        };
        TupKimlikKartiSayimPageState s(depo(7), std::nullopt);
        bekle(s.tupListesiMetod());
        s.aramaMetni = L("S1");
        bekle(s.tupStokAra());
        // The spy starts after the fetch and the scan, so it counts only the messages of the
        // approval itself.
        QSignalSpy uyari(&s, &TupKimlikKartiSayimPageState::uyari);
        QCOMPARE(bekle(s.sayimOnay()), kapanir);
        QCOMPARE(acilan.value("beklenenler").toList().size(), 2);
        QCOMPARE(acilan.value("satirlar").toList().size(), 1);
        QCOMPARE(acilan.value("mod").toInt(), 1);
        QCOMPARE(acilan.value("depo").toMap().value("NR").toLongLong(), qint64(7));
        // For a warehouse count the customer key is left out altogether, not passed with an empty
        // value.
        QVERIFY(!acilan.contains("musteri"));
        QCOMPARE(bekleyenSayim().size(), kalan);
        QCOMPARE(uyari.size(), mesaj.isEmpty() ? 0 : 1);
        // The signal carries a title first and the text second, so the message is argument 1.
        if (!mesaj.isEmpty())
            QCOMPARE(uyari.first().at(1).toString(), mesaj);
    }

    // A failed fetch is said, and the approval waits for a fetch that succeeds; the lines
    // scanned meanwhile are judged again against it.
    void listeAlinamazsaOnayBekler()
    {
        TupBelgeOrtami o;
        kartlar();
        o.servis->sonucVer(araYolu, 0);
        int acilis = 0;
        QVariantMap acilan;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &a) -> QCoro::Task<QVariant> {
            ++acilis;
            acilan = a;
            co_return QVariant();
        };
        TupKimlikKartiSayimPageState s(depo(7), std::nullopt);
        bekle(s.tupListesiMetod());
        QVERIFY(!s.beklenenlerAlindi);
        s.aramaMetni = L("S1");
        bekle(s.tupStokAra());
        // Made after the failed fetch, so that fetch's own message is not counted; the one
        // expected is the refusal to approve.
        QSignalSpy uyari(&s, &TupKimlikKartiSayimPageState::uyari);
        QVERIFY(!bekle(s.sayimOnay()));
        QCOMPARE(acilis, 0);
        QCOMPARE(uyari.size(), 1);
        QCOMPARE(uyari.first().at(1).toString(), L("Sayım yapılan yerdeki tüp listesi alınamadan sayım onaylanamaz."));
        o.servis->sonucVer(araYolu, 1, QVariantList { beklenen("S1") });
        // The list is not fetched again by the test, so sayimOnay has to ask for it itself before
        // it opens the approval.
        bekle(s.sayimOnay());
        QCOMPARE(acilis, 1);
        // S1 was scanned while no list was there. Once the list names it, status 1 must reach both
        // the lines handed over and the stored line.
        QCOMPARE(acilan.value("satirlar").toList().first().toMap().value("TUP_SAYIM_DURUM").toLongLong(), qint64(1));
        QCOMPARE(bekleyenSayim().first().value("TUP_SAYIM_DURUM").toLongLong(), qint64(1));
    }

    // ---- approval

    void hicDuzeltmeYok()
    {
        TupBelgeOrtami o;
        // The only expected cylinder was scanned with status 1, so there is neither a new nor an
        // old one, and init returns false to say so.
        TupKimlikKartiSayimOnayPageState s({ beklenen("S1") }, { satir("S1", 1) }, 1, std::nullopt, depo(7));
        QVERIFY(!s.init());
        TupKimlikKartiSayimOnayPage sayfa({ beklenen("S1") }, { satir("S1", 1) }, 1, std::nullopt, depo(7));
        // Lets the event loop run, so that a request started by the page after its construction
        // would be recorded.
        QTest::qWait(20);
        QCOMPARE(o.servis->isteklerYolu(sayimYolu).size(), 0);
    }

    void gonderim_data()
    {
        QTest::addColumn<bool>("depoSayimi");
        QTest::addColumn<bool>("eskiVar");
        QTest::addColumn<QVariant>("secilenDepo");
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("gitti");
        // hedef is the warehouse sent for the old cylinders: "-99" when none is needed, and an
        // empty text when no request may go out at all.
        QTest::addColumn<QString>("hedef");
        QTest::newRow("yalniz yeni") << true << false << QVariant() << 1 << true << "-99";
        QTest::newRow("eski, depo secildi") << true << true << QVariant(depo(5)) << 1 << true << "5";
        QTest::newRow("eski, depo secilmedi") << true << true << QVariant() << 1 << false << "";
        QTest::newRow("musteri sayimi") << false << false << QVariant() << 1 << true << "-99";
        // Here the request does go out and the service refuses it, so there is one recorded
        // request but no result.
        QTest::newRow("servis reddi") << true << false << QVariant() << 0 << false << "-99";
    }
    void gonderim()
    {
        QFETCH(bool, depoSayimi);
        QFETCH(bool, eskiVar);
        QFETCH(QVariant, secilenDepo);
        QFETCH(int, kod);
        QFETCH(bool, gitti);
        QFETCH(QString, hedef);
        TupBelgeOrtami o;
        o.servis->sonucVer(sayimYolu, kod);
        QStringList acilanlar;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilanlar << sinif;
            co_return secilenDepo;
        };
        QList<QVariantMap> bekl { beklenen("S1") };
        // S2 is expected but has no line below, which makes it the old cylinder that needs a new
        // warehouse.
        if (eskiVar)
            bekl << beklenen("S2");
        // The mode follows the place: 1 with a warehouse, 2 with a customer.
        TupKimlikKartiSayimOnayPageState s(bekl, { satir("S1", 1), satir("S9", 2) }, depoSayimi ? 1 : 2,
            depoSayimi ? std::nullopt : std::optional(musteri(42)), depoSayimi ? std::optional(depo(7)) : std::nullopt);
        QVERIFY(s.init());
        QSignalSpy uyari(&s, &TupKimlikKartiSayimOnayPageState::uyari);
        KwBetik betik;
        betik.onay(true).onay(true);
        const std::optional<int> sonuc = bekle(s.islemiTamamla());
        // The warehouse picker opens only when there is an old cylinder to move; without one the
        // user is not asked for a target.
        QCOMPARE(acilanlar, eskiVar ? QStringList { "DepoListePage" } : QStringList());
        const auto istekler = o.servis->isteklerYolu(sayimYolu);
        QCOMPARE(istekler.size(), hedef.isEmpty() ? 0 : 1);
        QCOMPARE(sonuc.has_value(), gitti);
        if (gitti)
            QCOMPARE(*sonuc, 1);
        // With an old cylinder and no warehouse picked the work stops before the service is
        // called, and there is no form left to check.
        if (hedef.isEmpty()) {
            QCOMPARE(uyari.first().at(1).toString(), L("Depo seçimi yapmalısınız."));
            return;
        }
        const auto f = istekler.first().form;
        QCOMPARE(f.value("eskiTuplerIcinYeniDepo"), hedef);
        QCOMPARE(f.value("sayimYapilanDepoID"), depoSayimi ? L("7") : L("-99"));
        QCOMPARE(f.value("sayimYapilanCariID"), depoSayimi ? L("-1") : L("42"));
        const QVariantList yeni = KavJson::parse(f.value("yeniGuncellenecekTuplerJson").toUtf8()).toList();
        // Only S9 is sent as new. S1 has status 1, so it is already recorded where it was found
        // and needs no update.
        QCOMPARE(yeni.size(), 1);
        QCOMPARE(yeni.first().toMap().value("SPECODE2").toString(), L("S9"));
        const QVariantList eski = KavJson::parse(f.value("eskiTasinacakTuplerJson").toUtf8()).toList();
        QCOMPARE(eski.size(), eskiVar ? 1 : 0);
        // The size alone cannot tell an empty array from another value without items, so the exact
        // text is checked too.
        if (!eskiVar)
            QCOMPARE(f.value("eskiTasinacakTuplerJson"), L("[]"));
        if (kod != 1) {
            QCOMPARE(uyari.size(), 1);
            QCOMPARE(uyari.first().at(0).toString(), L("Hata"));
            QCOMPARE(uyari.first().at(1).toString(), L("İşlem sırasında hata oluştu."));
        }
    }

    void onaySorusuHayir()
    {
        TupBelgeOrtami o;
        TupKimlikKartiSayimOnayPageState s({}, { satir("S9", 2) }, 1, std::nullopt, depo(7));
        // S9 with status 2 is one correction, so init returns true and the question is reached;
        // the refusal is then the only reason nothing is sent.
        QVERIFY(s.init());
        KwBetik betik;
        betik.onay(false);
        QVERIFY(!bekle(s.islemiTamamla()));
        QCOMPARE(o.servis->isteklerYolu(sayimYolu).size(), 0);
    }

    // The screen closed while the recorded list is on its way.
    void beklerkenKapanir()
    {
        TupBelgeOrtami o;
        o.servis->arizaEkle(FakeService::Ariza::Yavas);
        o.servis->yavasGecikmeMs = 300;
        o.servis->sonucVer(araYolu, 1, QVariantList { beklenen("S1") });
        auto *sayfa = new TupKimlikKartiSayimPage(depo(7), std::nullopt);
        QTRY_COMPARE(o.servis->isteklerYolu(araYolu).size(), 1);
        // The request is recorded but its answer takes 300 ms, so the page goes in between. The
        // wait of 400 ms covers the late arrival, which must not reach the deleted page.
        delete sayfa;
        QTest::qWait(400);
    }

    // The count home: a warehouse count goes through the warehouse picker, a customer count
    // through the customer picker, each into the count screen with what was picked; a picker
    // left with no choice opens nothing, and the reports tile has no action.
    void anasayfa_data()
    {
        QTest::addColumn<int>("kutu");
        QTest::addColumn<bool>("secildi");
        QTest::addColumn<QStringList>("acilanlar");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("depo") << 1 << true << QStringList { "DepoListePage", "TupKimlikKartiSayimPage" } << "depo";
        QTest::newRow("depo secilmedi") << 1 << false << QStringList { "DepoListePage" } << "";
        QTest::newRow("musteri") << 2 << true << QStringList { "MusteriListePage", "TupKimlikKartiSayimPage" }
                                 << "musteri";
        QTest::newRow("musteri secilmedi") << 2 << false << QStringList { "MusteriListePage" } << "";
        QTest::newRow("raporlar") << 3 << true << QStringList() << "";
    }
    void anasayfa()
    {
        QFETCH(int, kutu);
        QFETCH(bool, secildi);
        QFETCH(QStringList, acilanlar);
        QFETCH(QString, anahtar);
        TupBelgeOrtami o;
        QStringList acilan;
        QList<QVariantMap> argumanlar;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << sinif;
            argumanlar << a;
            // Without a choice the picker returns an invalid value, and the list of opened screens
            // must then end with the picker.
            if (!secildi)
                co_return QVariant();
            if (sinif == QLatin1String("DepoListePage"))
                co_return depo(7);
            if (sinif == QLatin1String("MusteriListePage"))
                co_return musteri(42);
            co_return QVariant();
        };
        TupKimlikKartiSayimAnasayfa sayfa;
        sayfa.show();
        QCOMPARE(sayfa.findChildren<KwTiklanabilir *>().size(), 3);
        auto *t = sayfa.findChild<KwTiklanabilir *>(L("sayimKutusu%1").arg(kutu));
        QVERIFY(t);
        QTest::mouseClick(t, Qt::LeftButton);
        // The click only starts the chain of screens, so the test waits until the picker and,
        // after a pick, the count screen have both been opened.
        QTRY_COMPARE(acilan, acilanlar);
        // The customer picker is opened with mod 1; the other tiles have no such check.
        if (kutu == 2)
            QCOMPARE(argumanlar.first().value("mod").toInt(), 1);
        if (!anahtar.isEmpty()) {
            // The count screen is the last one opened, so its arguments are the last kept. The
            // picked row must arrive there unchanged, under "depo" or "musteri".
            const QVariantMap secilen = argumanlar.last().value(anahtar).toMap();
            QCOMPARE(secilen, kutu == 1 ? depo(7) : musteri(42));
        }
    }

    // The home closed while its picker is open: the pick opens no count.
    void anasayfaSeciciAcikkenKapanir()
    {
        TupBelgeOrtami o;
        QStringList acilan;
        auto *sayfa = new TupKimlikKartiSayimAnasayfa;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilan << sinif;
            // Deletes the home from within its own picker, before the pick is returned. depoSec
            // then resumes with a valid warehouse but without its page, and must not go on to the
            // count screen.
            delete sayfa;
            co_return depo(7);
        };
        bekle(sayfa->depoSec());
        QCOMPARE(acilan, QStringList { "DepoListePage" });
    }

    // The side panel and the lines of the screen; a narrow window starts without the panel.
    void ekran()
    {
        TupBelgeOrtami o;
        kartlar();
        o.servis->sonucVer(araYolu, 1, QVariantList { beklenen("S1"), beklenen("S3") });
        TupKimlikKartiSayimPage sayfa(depo(7), std::nullopt);
        // At 600 wide the side panel starts hidden, though its list is still filled.
        sayfa.resize(600, 500);
        sayfa.show();
        auto *beklenenler = sayfa.findChild<QListView *>("beklenenSatirlari");
        auto *liste = sayfa.findChild<QListView *>("sayimSatirlari");
        QVERIFY(beklenenler && liste);
        QAbstractItemModel *satirlar = liste->model();
        QTRY_COMPARE(beklenenler->model()->rowCount(), 2);
        QCOMPARE(gorunenler(beklenenler), (QStringList { "OKSİJEN 10L S1", "OKSİJEN 10L S3" }));
        QCOMPARE(sayfa.findChild<QLabel *>("yanBaslik")->text(), L("DEPO 7 deposundaki tüpler"));
        QVERIFY(!sayfa.findChild<QWidget *>("yanPanel")->isVisible());
        // The product button shows while the count has no lines. The first scan hides it and puts
        // the list in its place.
        QWidget *urunSec = sayfa.findChild<QWidget *>("urunSecButonu");
        QVERIFY(urunSec && urunSec->isVisible());
        sayfa.state().aramaMetni = L("S1");
        bekle(sayfa.state().tupStokAra());
        QCOMPARE(satirlar->rowCount(), 1);
        QCOMPARE(sayfa.findChild<QLabel *>("satirSayisi")->text(), L("1"));
        QVERIFY(!urunSec->isVisible());
        QVERIFY(liste->isVisible());

        // the next scan adds its row below: the rows shown before stay as they are
        QSignalSpy sifirlama(satirlar, &QAbstractItemModel::modelReset);
        QSignalSpy beklenenSifirlama(beklenenler->model(), &QAbstractItemModel::modelReset);
        QSignalSpy eklenen(satirlar, &QAbstractItemModel::rowsInserted);
        sayfa.state().aramaMetni = L("S2");
        bekle(sayfa.state().tupStokAra());
        QCOMPARE(satirlar->rowCount(), 2);
        QCOMPARE(sifirlama.size(), 0);
        QCOMPARE(beklenenSifirlama.size(), 0);
        QCOMPARE(eklenen.size(), 1);
        // rowsInserted passes the parent, the first row and the last row, so argument 1 is the
        // position of the new row: 1, right below the first.
        QCOMPARE(eklenen.first().at(1).toInt(), 1);
        QCOMPARE(sayfa.findChild<QLabel *>("satirSayisi")->text(), L("2"));
        // The view lays its rows out later than the model changes, so this waits until the first
        // row ends above the second and they do not overlap.
        QTRY_VERIFY(liste->visualRect(satirlar->index(0, 0)).bottom() < liste->visualRect(satirlar->index(1, 0)).top());
        // Card 2 was last at a customer, yet its row shows MERKEZ because a warehouse is being
        // counted.
        QCOMPARE(gorunenler(liste), (QStringList { "OKSİJEN 10L S1 MERKEZ", "OKSİJEN 10L S2 MERKEZ" }));
        // recorded here is green, a stranger red
        QCOMPARE(satirlar->index(0, 0).data(TupKimlikKartiSayimModeli::RenkRol).value<QColor>(), QColor(0x38, 0x8E, 0x3C));
        QCOMPARE(satirlar->index(1, 0).data(TupKimlikKartiSayimModeli::RenkRol).value<QColor>(), QColor(0xF4, 0x43, 0x36));
    }

    // A press on a line's delete mark removes that line; a press elsewhere on it does not.
    void silIsareti_data()
    {
        QTest::addColumn<bool>("isaretten");
        QTest::addColumn<QStringList>("kalan");
        QTest::newRow("sil isareti") << true << QStringList { "S3" };
        QTest::newRow("satirin ortasi") << false << QStringList { "S1", "S3" };
    }
    void silIsareti()
    {
        QFETCH(bool, isaretten);
        QFETCH(QStringList, kalan);
        TupBelgeOrtami o;
        kartlar();
        o.servis->sonucVer(araYolu, 1, QVariantList());
        TupKimlikKartiSayimPage sayfa(depo(7), std::nullopt);
        sayfa.resize(900, 500);
        sayfa.show();
        for (const char *seri : { "S1", "S3" }) {
            sayfa.state().aramaMetni = L(seri);
            bekle(sayfa.state().tupStokAra());
        }
        auto *liste = sayfa.findChild<QListView *>("sayimSatirlari");
        QTRY_VERIFY(liste->isVisible());
        const QRect ilk = liste->visualRect(liste->model()->index(0, 0));
        // The mark's area is worked out from the row's rectangle by the drawing class itself, so
        // the press follows the mark if its layout changes. The middle of the row has to lie
        // outside that area.
        const QPoint yer = isaretten ? TupKimlikKartiSayimCizici::silAlani(ilk).center() : ilk.center();
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // list around it.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, yer);
        // A deletion can be waited for, but its absence cannot: the other case gives the loop 50
        // ms in which a wrong deletion would show.
        if (isaretten)
            QTRY_COMPARE(liste->model()->rowCount(), 1);
        else
            QTest::qWait(50);
        // The state, the table, the view and the counter label must all agree after the press,
        // whether or not a line was removed.
        QCOMPARE(seriler(sayfa.state().satirlar, "SPECODE2"), kalan);
        QCOMPARE(seriler(bekleyenSayim(), "SPECODE2"), kalan);
        QCOMPARE(gorunenler(liste).size(), kalan.size());
        QCOMPARE(sayfa.findChild<QLabel *>("satirSayisi")->text(), QString::number(kalan.size()));
    }
};

KAV_TEST(TupKimlikKartiSayimTest)
#include "tst_TupKimlikKartiSayimTest.moc"
