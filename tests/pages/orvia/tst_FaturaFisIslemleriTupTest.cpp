/*
 * Drives the cylinder line engine, FaturaFisIslemleriTupBack, against a local store, a fake
 * service and recorded dialogs and sounds. A test typically hands card maps to detayEkleTupGaz,
 * then reads the written rows back, since a result code alone does not show what was stored. Lines
 * stay pending under a negative ORDFICHEREF until tupGazFisKaydet moves them to notes or
 * tupGazDepoTransferi sends them off. TRCODE 1 marks lines coming in and 8 lines going out.
 * Settings, the page opener and the service version are static, so a test sets them before the
 * call that depends on them.
 */
#include "FaturaFisIslemleriTupBack.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "M_ORDER_FICHE.h"
#include "SahteErp.h"
#include "Sync.h"
#include "TupBelgeOrtami.h"

#include <QTest>
#include <algorithm>

namespace {

using Harita = QVariantMap;

// Keeps the order of the rows, so comparing the result checks both which lines exist and the order
// in which they were written. A row without SPECODE shows up as an empty string instead of being
// dropped.
QStringList ozelKodlar(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value("SPECODE").toString();
    return s;
}

// A next stage in its JSON form, where only the fill state varies: 1 is full and 0 is empty. The
// id 22 must stay the same as the one elleSecilenAsama looks up for its MODEL.
QVariantMap asama(qint64 doluluk)
{
    return { { "oncelik", 1 }, { "id", 22 }, { "doluluk_durumu", doluluk }, { "giris_cikis", 0 } };
}

// Reads the stored headers in the order they were written. The condition 1=1 matches each row and
// is there only to carry the order by clause.
QList<QVariantMap> basliklar()
{
    return BaseRepository(L("M_ORDER_FICHE")).getAllWithSpecificQuery(L("1=1 order by PK_ID"), {}, false);
}

// A grouped read as plain text: the groups with their lines' keys, each list of lines by
// key, every total and the VAT groups in order.
QStringList gruplu(const FaturaFisIslemleriTupBack::GrupluDetaylar &g)
{
    // Two reads are equal for the tests when these texts are equal, so whatever is left out here
    // is not compared.
    QStringList l;
    for (const QVariantMap &grup : g.gruplar) {
        QStringList s;
        for (const QVariant &v : grup.value("DETAYLAR").toList())
            s << v.toMap().value("PK_ID").toString();
        l << grup.value("SPECODE2").toString() + L(":") + s.join(u',');
    }
    // QVariantMap iterates in key order, so two reads give their totals in the same sequence and
    // can be compared entry by entry.
    const QVariantMap j = g.detaylar.toJson();
    for (auto it = j.cbegin(); it != j.cend(); ++it) {
        QStringList s;
        // The suffix also catches GIREN_DETAYLAR and CIKAN_DETAYLAR. Each line becomes key=total,
        // which shows a wrong order as well as a wrong amount. Six fixed decimals keep tiny
        // floating point differences from adding in another order out of the comparison.
        if (it.key().endsWith(L("DETAYLAR"))) {
            for (const QVariant &v : it.value().toList())
                s << v.toMap().value("PK_ID").toString() + L("=") + QString::number(v.toMap().value("GENEL_TOPLAM").toDouble(), 'f', 6);
        } else if (it.key().contains(L("KDV_GROUP"))) {
            // The rates are written in list order and not sorted, because the order of the VAT
            // groups is part of what must match.
            for (const QVariant &v : it.value().toList())
                s << v.toMap().value("KDV_ORANI").toString() + L("=")
                        + QString::number(v.toMap().value("TOPLAM_KDV").toDouble(), 'f', 6);
        } else if (it.value().typeId() == QMetaType::Double) {
            // Only doubles get their value printed. An entry of another type adds just its key.
            s << QString::number(it.value().toDouble(), 'f', 6);
        }
        l << it.key() + L(" ") + s.join(u',');
    }
    return l;
}

} // namespace

// The cylinder line engine: which scanned card may join, its cylinder and gas lines, the
// two-way save, the transfer and what the lists take.
class FaturaFisIslemleriTupTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TupBelgeOrtami> m_o;

private Q_SLOTS:
    // The tests compare Turkish titles and messages literally, so the language file has to be
    // loaded before the first of them runs.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    // Qt Test calls this before each data row too, so a row never sees lines, dialogs or sounds of
    // the row before.
    void init() { m_o = std::make_unique<TupBelgeOrtami>(); }
    // Destroys the environment here and not in the next init(), where the assignment would build
    // the new one while the old one was still alive.
    void cleanup() { m_o.reset(); }

    // ---- admission

    void kabul_data()
    {
        // The columns must be filled in this order by each row. A sonuc of 0 is a pass and other
        // numbers tell the outcomes apart; baslik and ses are the exact dialog titles and sounds,
        // in order.
        QTest::addColumn<QString>("modul");
        QTest::addColumn<Harita>("kart");
        QTest::addColumn<qint64>("trCode");
        QTest::addColumn<qint64>("kaynak");
        QTest::addColumn<qint64>("doluluk");
        QTest::addColumn<bool>("atla");
        QTest::addColumn<bool>("vade");
        QTest::addColumn<Harita>("ayarlar");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QStringList>("baslik");
        QTest::addColumn<QStringList>("ses");

        // Sets the four MU checks to 3 together, for rows that must pass without a dialog for some
        // other reason than a setting being off.
        const Harita hepsi3 { { "MU_EMANET_TUP_EKLEME_DURUMU", 3 }, { "MU_EMANET_TUP_EKLEME_DURUMU_DEGISIM", 3 },
            { "MU_BOS_TUP_CIKISI_EKLEME_DURUMU", 3 }, { "MU_FARKLI_DEPO_EKLEME_DURUMU", 3 } };
        // A cylinder last seen at customer 77 and depot 9, while the document is for customer 42
        // and the rows pass depot 3. Both the customer and the depot differ.
        const Harita yabanci { { "HAREKET_DURUM_ID", 8 }, { "SON_DURUM_MUSTERI_ID", 77 }, { "SON_DURUM_DEPO_ID", 9 } };
        // With atla set, even this card and the strictest mix of settings give 0 and no dialog.
        QTest::newRow("atla") << "MU" << yabanci << qint64(1) << qint64(3) << qint64(1) << true << false << hepsi3 << 0
                              << QStringList() << QStringList();
        // The customer on the card is 42, the document's own, so taking it back is no foreign
        // cylinder. Depot 9 against 3 raises nothing on this incoming line either.
        QTest::newRow("MU ayni musteriden giris")
            << "MU" << Harita { { "HAREKET_DURUM_ID", 8 }, { "SON_DURUM_MUSTERI_ID", 42 }, { "SON_DURUM_DEPO_ID", 9 } }
            << qint64(1) << qint64(3) << qint64(0) << false << false << hepsi3 << 0 << QStringList() << QStringList();
        // The same incoming line with a card from customer 77: the setting at 1 refuses it with
        // code 7, one title and one sound.
        QTest::newRow("MU emanet giris")
            << "MU" << yabanci << qint64(1) << qint64(3) << qint64(0) << false << false
            << Harita { { "MU_EMANET_TUP_EKLEME_DURUMU", 1 } } << 7 << QStringList { "Emanet Tüp Çıkışı" }
            << QStringList { "emanet_tup.mp3" };
        // An empty map is not inserted by kabul(), so the check runs without the settings group
        // and must let the card through in silence.
        QTest::newRow("ayar grubu yok")
            << "MU" << yabanci << qint64(8) << qint64(3) << qint64(1) << false << false << Harita() << 0
            << QStringList() << QStringList();
        // Fixes the order of two checks: the exchange title comes first and the overdue warning
        // second. The final result is the overdue one, -1, and only the first check plays a sound.
        QTest::newRow("MU vade degisim kontrolunden sonra")
            << "MU"
            << Harita { { "HAREKET_DURUM_ID", 7 }, { "SON_DURUM_DEPO_ID", 3 }, { "DEGISIM_FIRMA_ID", 99 },
                   { "TUP_SAHIBI_ID", 77 } }
            << qint64(8) << qint64(3) << qint64(1) << false << true
            << Harita { { "MU_EMANET_TUP_EKLEME_DURUMU_DEGISIM", 1 } } << -1
            << QStringList { "Emanet Tüp Çıkışı (DG)", "Uyarı" } << QStringList { "emanet_tup.mp3" };
        // The document's customer 42 is listed in DOLUM_CARILERI, so an empty cylinder may leave
        // for it. Both settings are 3 and depot 9 is not 3, yet no title appears.
        QTest::newRow("MU bos cikis dolum carisine")
            << "MU" << Harita { { "HAREKET_DURUM_ID", 4 }, { "SON_DURUM_DEPO_ID", 9 } } << qint64(8) << qint64(3)
            << qint64(0) << false << false
            << Harita { { "MU_BOS_TUP_CIKISI_EKLEME_DURUMU", 3 }, { "MU_FARKLI_DEPO_EKLEME_DURUMU", 3 },
                   { "DOLUM_CARILERI", QVariantList { Harita { { "LOGICALREF", 42 } } } } }
            << 0 << QStringList() << QStringList();
        // Without that list the empty cylinder is refused with 9. The card's depot equals the
        // source depot 3, so the depot rule cannot be what answers.
        QTest::newRow("MU bos cikis")
            << "MU" << Harita { { "HAREKET_DURUM_ID", 4 }, { "SON_DURUM_DEPO_ID", 3 } } << qint64(8) << qint64(3)
            << qint64(0) << false << false << Harita { { "MU_BOS_TUP_CIKISI_EKLEME_DURUMU", 1 } } << 9
            << QStringList { "Boş Tüp Çıkışı" } << QStringList { "bos_tupun_cikisina_izin_verilmiyor.mp3" };
        // The card has no SON_DURUM_DEPO_ID at all, and that counts as a different depot from 3:
        // the result is 4.
        QTest::newRow("MU farkli depo")
            << "MU" << Harita { { "HAREKET_DURUM_ID", 5 } } << qint64(8) << qint64(3) << qint64(1) << false << false
            << Harita { { "MU_FARKLI_DEPO_EKLEME_DURUMU", 1 } } << 4 << QStringList { "Tüp Farklı Depoda" }
            << QStringList { "farkli_depo_islemi.mp3" };
        // In state 8 with depot 9, so for a source depot of 3 both the customer check and the
        // depot check have something to report. The rows below tell by the titles which of them
        // ran.
        const Harita musteride { { "HAREKET_DURUM_ID", 8 }, { "SON_DURUM_DEPO_ID", 9 } };
        // Setting 3 reports the customer and goes on; setting 1 on the depot then refuses with 4.
        // Hence two titles and two sounds, customer first.
        QTest::newRow("DT musteride ve farkli depoda")
            << "DT" << musteride << qint64(25) << qint64(3) << qint64(1) << false << false
            << Harita { { "DT_MUSTERIDEKI_TUP_EKLEME_DURUMU", 3 }, { "DT_FARKLI_DEPO_EKLEME_DURUMU", 1 } } << 4
            << QStringList { "Tüp Müşteride", "Tüp Farklı Depoda" }
            << QStringList { "tup_musteride.mp3", "farkli_depo_islemi.mp3" };
        // With the depot setting at 2 the second title is gone, but the result is -1 and not 0.
        QTest::newRow("DT musteride, depo kontrolu kapali")
            << "DT" << musteride << qint64(25) << qint64(3) << qint64(1) << false << false
            << Harita { { "DT_MUSTERIDEKI_TUP_EKLEME_DURUMU", 3 }, { "DT_FARKLI_DEPO_EKLEME_DURUMU", 2 } } << -1
            << QStringList { "Tüp Müşteride" } << QStringList { "tup_musteride.mp3" };
        // With both settings at 3, a full stage is answered by code 2, and its title is the only
        // one shown although the card is also at a customer and in another depot.
        QTest::newRow("DLM 3/3 dolu")
            << "DLM" << musteride << qint64(25) << qint64(3) << qint64(1) << false << false
            << Harita { { "DLM_MUSTERIDEKI_TUP_EKLEME_DURUMU", 3 }, { "DLM_FARKLI_DEPO_EKLEME_DURUMU", 3 } } << 2
            << QStringList { "Dolu Tüp" } << QStringList { "tup_dolu.mp3" };
        // The same card and full stage with both settings at 1: the customer check answers first
        // with 1, and neither the fill state nor the depot is reported after it.
        QTest::newRow("DLM musteride")
            << "DLM" << musteride << qint64(25) << qint64(3) << qint64(1) << false << false
            << Harita { { "DLM_MUSTERIDEKI_TUP_EKLEME_DURUMU", 1 }, { "DLM_FARKLI_DEPO_EKLEME_DURUMU", 1 } } << 1
            << QStringList { "Tüp müşteride" } << QStringList { "tup_musteride.mp3" };
        // An empty stage in state 4 leaves only the depot to object. On DLM this gives -1, where
        // MU and DT give 4 for the same setting value.
        QTest::newRow("DLM farkli depo")
            << "DLM" << Harita { { "HAREKET_DURUM_ID", 4 }, { "SON_DURUM_DEPO_ID", 9 } } << qint64(25) << qint64(3)
            << qint64(0) << false << false << Harita { { "DLM_FARKLI_DEPO_EKLEME_DURUMU", 1 } } << -1
            << QStringList { "Tüp Farklı Depoda" } << QStringList { "farkli_depo_islemi.mp3" };
        // A module with no checks of its own passes, even with a foreign card and the overdue flag
        // set.
        QTest::newRow("baska modul") << "BKM" << yabanci << qint64(8) << qint64(3) << qint64(1) << false << true
                                     << hepsi3 << 0 << QStringList() << QStringList();
    }
    void kabul()
    {
        QFETCH(QString, modul);
        QFETCH(Harita, kart);
        QFETCH(qint64, trCode);
        QFETCH(qint64, kaynak);
        QFETCH(qint64, doluluk);
        QFETCH(bool, atla);
        QFETCH(bool, vade);
        QFETCH(Harita, ayarlar);
        QFETCH(int, sonuc);
        QFETCH(QStringList, baslik);
        QFETCH(QStringList, ses);
        // Skipped for an empty map so that the row without a settings group really runs without
        // one, and not with an empty group.
        if (!ayarlar.isEmpty())
            Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI", ayarlar);
        FaturaFisIslemleriTupBack b(nullptr, modul, TupBelgeOrtami::cari());
        QCOMPARE(b.eklemedenOncekiSonKontrol(kart, trCode, kaynak, asama(doluluk), atla, vade), sonuc);
        QCOMPARE(m_o->diyalog->basliklar, baslik);
        // An empty expectation would match at once, before a wrongly played sound could arrive, so
        // the test waits a fixed time first. Otherwise it waits for the number of sounds, and the
        // comparison below then checks names and order.
        if (ses.isEmpty())
            QTest::qWait(120);
        else
            QTRY_COMPARE(m_o->sesler().size(), ses.size());
        QCOMPARE(m_o->sesler(), ses);
    }

    // ---- lines

    void ayniTupIkiKez()
    {
        // The second scan also returns 0, so the result cannot tell it from the first. The
        // unchanged count of two lines and the different sound do.
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 5), true)), 0);
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar()), (QStringList { "TUP", "GAZ" }));
        // The first scan's sound arrives late. It must be heard before the list is cleared, or it
        // would land among the second scan's sounds.
        QTRY_VERIFY(m_o->sesler().contains("dolu_cikis.mp3"));
        m_o->ses->calinanlar.clear();
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 5), true)), 0);
        QCOMPARE(TupBelgeOrtami::satirlar().size(), 2);
        QTRY_COMPARE(m_o->sesler(), QStringList { "tup_listede_mevcut.mp3" });
    }

    // A full cylinder takes its gas; an empty one only on a filling document.
    void gazSatiri_data()
    {
        // States 4 and 8 give an empty cylinder and 5 a full one, as the expected gas lines show.
        // State 8 is the one that comes in, with TRCODE 1.
        QTest::addColumn<QString>("modul");
        QTest::addColumn<qint64>("durum");
        QTest::addColumn<QStringList>("kodlar");
        QTest::addColumn<qint64>("trCode");
        QTest::newRow("MU bos") << "MU" << qint64(4) << QStringList { "TUP" } << qint64(8);
        QTest::newRow("MU dolu") << "MU" << qint64(5) << QStringList { "TUP", "GAZ" } << qint64(8);
        QTest::newRow("MU bos giris") << "MU" << qint64(8) << QStringList { "TUP" } << qint64(1);
        QTest::newRow("DLM bos") << "DLM" << qint64(4) << QStringList { "TUP", "GAZ" } << qint64(8);
    }
    void gazSatiri()
    {
        QFETCH(QString, modul);
        QFETCH(qint64, durum);
        QFETCH(QStringList, kodlar);
        QFETCH(qint64, trCode);
        // The usage row says that cylinder item 20 holds 10.0 of gas item 30. Without it the
        // cylinder item would stand in for the gas, as kullanimsizTur shows, and the item check
        // below would fail.
        BaseRepository(L("M_TUP_GAZ_KULLANIM"))
            .insertOrUpdate({ { "ID", 1 }, { "TUP_STOK_ID", 20 }, { "GAZ_STOK_ID", 30 }, { "GAZ_BIRIM_DETAY_ID", 1 },
                { "KULLANIM_MIKTARI", 10.0 } });
        FaturaFisIslemleriTupBack b(nullptr, modul, TupBelgeOrtami::cari());
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, durum), true)), 0);
        const QList<QVariantMap> l = TupBelgeOrtami::satirlar();
        QCOMPARE(ozelKodlar(l), kodlar);
        // Both lines carry the same pending id, serial number, card key and direction. The shared
        // serial in SPECODE2 is what later groups a gas line with its cylinder.
        for (const QVariantMap &s : l) {
            QCOMPARE(s.value("ORDFICHEREF").toLongLong(), b.getSiparisId());
            QCOMPARE(s.value("SPECODE2").toString(), L("S1"));
            QCOMPARE(s.value("TKK_ID").toLongLong(), qint64(1));
            QCOMPARE(s.value("TRCODE").toLongLong(), modul == "DLM" ? qint64(8) : trCode);
        }
        // The cylinder line is written first and costs nothing; the price belongs to the gas line.
        // Source depot 3 comes from the scan without being passed in.
        QCOMPARE(l.first().value("PRICE").toDouble(), 0.0);
        QCOMPARE(l.first().value("SOURCEINDEX").toLongLong(), qint64(3));
        QVERIFY(l.first().value("TUP_HAREKET_TUR_ID").toLongLong() > 0);
        if (kodlar.size() == 2) {
            QCOMPARE(l.last().value("STOCKREF").toLongLong(), qint64(30));
            QCOMPARE(l.last().value("AMOUNT").toDouble(), 10.0);
            QCOMPARE(l.last().value("LINEEXP").toString(), L("OKSİJEN 10L"));
        }
    }

    // Without usage rows the cylinder item is its own gas, one of it.
    void kullanimsizTur()
    {
        // The table is left empty on purpose: the engine looks the usage up, finds nothing and
        // falls back to item 20 with amount 1.0.
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 5), true)), 0);
        const QVariantMap gaz = TupBelgeOrtami::satirlar("SPECODE='GAZ'").value(0);
        QCOMPARE(gaz.value("STOCKREF").toLongLong(), qint64(20));
        QCOMPARE(gaz.value("AMOUNT").toDouble(), 1.0);
        // an empty list handed in: no gas defined
        TupGazEkleSecenekleri s;
        // An option left unset means "look it up", while an empty list handed in is taken as the
        // answer, so there is no fallback and the result is 5. Card 2 is used because card 1 is
        // already in the list and would return 0 as a repeat.
        s.tupGazKullanimlari = QList<QVariantMap>();
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(2, 5), true, s)), 5);
    }

    // Going out, the gas last filled into the cylinder is what leaves with it.
    void gazMiktari_data()
    {
        QTest::addColumn<qint64>("durum");
        QTest::addColumn<double>("miktar");
        // The card carries 11.5 in both rows and the usage row says 10.0. State 5 goes out and
        // takes the card's 11.5; state 9 comes in and takes the usage amount.
        QTest::newRow("cikis") << qint64(5) << 11.5;
        QTest::newRow("giris") << qint64(9) << 10.0;
    }
    void gazMiktari()
    {
        QFETCH(qint64, durum);
        QFETCH(double, miktar);
        BaseRepository(L("M_TUP_GAZ_KULLANIM"))
            .insertOrUpdate({ { "ID", 1 }, { "TUP_STOK_ID", 20 }, { "GAZ_STOK_ID", 30 }, { "GAZ_BIRIM_DETAY_ID", 1 },
                { "KULLANIM_MIKTARI", 10.0 } });
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        // The last customer is the document's own customer 42, so the incoming row is an ordinary
        // return.
        const QVariantMap k = TupBelgeOrtami::kart(
            1, durum, { { "SON_GIRIS_GAZ_MIKTAR", 11.5 }, { "SON_GIRIS_GAZ_MIKTAR_BIRIM_DETAY_ID", 2 },
                          { "SON_DURUM_MUSTERI_ID", 42 } });
        QCOMPARE(bekle(b.detayEkleTupGaz(k, true)), 0);
        QCOMPARE(TupBelgeOrtami::satirlar("SPECODE='GAZ'").value(0).value("AMOUNT").toDouble(), miktar);
    }

    // The usage named by the customer's special code wins over the first one.
    void musterininGazi()
    {
        // Both usages belong to cylinder item 20. The wanted one is stored second, so taking the
        // first would give item 30 and 10.0 instead of 31 and 7.0.
        BaseRepository gk(L("M_TUP_GAZ_KULLANIM"));
        gk.insertOrUpdate({ { "ID", 1 }, { "TUP_STOK_ID", 20 }, { "GAZ_STOK_ID", 30 }, { "GAZ_BIRIM_DETAY_ID", 1 },
            { "KULLANIM_MIKTARI", 10.0 }, { "GAZ_MBD_ADI", "MEDIKAL" } });
        gk.insertOrUpdate({ { "ID", 2 }, { "TUP_STOK_ID", 20 }, { "GAZ_STOK_ID", 31 }, { "GAZ_BIRIM_DETAY_ID", 1 },
            { "KULLANIM_MIKTARI", 7.0 }, { "GAZ_MBD_ADI", "SANAYI" } });
        // The special code SANAYI matches GAZ_MBD_ADI of the second usage, and this match is what
        // picks it.
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari(42, "SANAYI"));
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 5), true)), 0);
        const QVariantMap gaz = TupBelgeOrtami::satirlar("SPECODE='GAZ'").value(0);
        QCOMPARE(gaz.value("STOCKREF").toLongLong(), qint64(31));
        QCOMPARE(gaz.value("AMOUNT").toDouble(), 7.0);
        // sales price going out
        QCOMPARE(gaz.value("PRICE").toDouble(), 9.0);
    }

    void testTarihi_data()
    {
        QTest::addColumn<QVariant>("tarih");
        QTest::addColumn<bool>("calar");
        // A card without a test date is treated like one whose date has passed: the warning is
        // played. Only the date 30 days ahead stays silent.
        QTest::newRow("yok") << QVariant() << true;
        QTest::newRow("gecmis") << QVariant(QDateTime::currentDateTime().addDays(-3).toString(Qt::ISODateWithMs))
                                << true;
        QTest::newRow("ileride") << QVariant(QDateTime::currentDateTime().addDays(30).toString(Qt::ISODateWithMs))
                                 << false;
    }
    void testTarihi()
    {
        QFETCH(QVariant, tarih);
        QFETCH(bool, calar);
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        // State 4 goes out empty, which gives the bos_cikis sound to wait for below.
        QVariantMap k = TupBelgeOrtami::kart(1, 4);
        k.insert("GELECEK_TEST_TARIHI", tarih);
        QCOMPARE(bekle(b.detayEkleTupGaz(k, true)), 0);
        QTRY_VERIFY(m_o->sesler().contains("bos_cikis.mp3"));
        // The warning comes after the movement sound, if at all. Its absence cannot be waited for,
        // so the test allows a fixed time before it looks; a shorter wait could miss the sound in
        // the rows that expect it.
        QTest::qWait(1700);
        QCOMPARE(m_o->sesler().contains("test_tarihi_bitmis.mp3"), calar);
    }

    // A line the store refuses (its stock check) takes no gas line and no success sound.
    void reddedilenSatir()
    {
        // The order matters: the permission and the item are changed first, then the stock card
        // view is created again, and only then is the scan made.
        TupBelgeOrtami::yetkiVer({}, { { "SADECE_KENDI_STOKLARINI_GOREBILSIN", 1 } });
        TupBelgeOrtami::sql("update M_ITEMS set CIKIS=0 where LOGICALREF=20");
        BllViewStokKarti().createStokKartiView(false);
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        // The refusal of the cylinder line has to end the whole scan. A gas line written after it
        // would stand in the list without a cylinder, so the row count must be 0.
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 5), true)), -1);
        QCOMPARE(TupBelgeOrtami::satirlar().size(), 0);
        // Gives a sound that should not be played the time to show up before the list is found
        // empty.
        QTest::qWait(120);
        QVERIFY(m_o->sesler().isEmpty());
    }

    // A state without a next movement type is refused with a message, nothing written.
    void hareketsizDurum()
    {
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        // State 13 has no next movement, so there is no direction to write a line with. The scan
        // must stop with -1 before it touches the store.
        const QVariantMap k = TupBelgeOrtami::kart(1, 13);
        QCOMPARE(bekle(b.detayEkleTupGaz(k, true)), -1);
        QCOMPARE(TupBelgeOrtami::satirlar().size(), 0);
        QCOMPARE(m_o->diyalog->basliklar, QStringList { "Uyarı" });
    }

    // A stage chosen by hand makes no admission check.
    void elleSecilenAsama()
    {
        // Setting 3 together with the card's depot 9 gives the depot check something to report, so
        // an empty dialog list shows that the check was not made.
        Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI", QVariantMap { { "MU_FARKLI_DEPO_EKLEME_DURUMU", 3 } });
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        const QVariantMap model = BllTupKimlikKarti().getSabitTupHareketler({ { "ID", 22 } }).value(0);
        TupGazEkleSecenekleri s;
        // A chosen stage needs both halves: the movement record as MODEL and the stage map as
        // JSON. Both refer to id 22, and the line written takes its short code MDC from this
        // choice.
        s.sonrakiAsama = QVariantMap { { "MODEL", model }, { "JSON", asama(1) } };
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 5, { { "SON_DURUM_DEPO_ID", 9 } }), false, s)), 0);
        QVERIFY(m_o->diyalog->basliklar.isEmpty());
        QCOMPARE(TupBelgeOrtami::satirlar("SPECODE='TUP'").value(0).value("TH_KISA_KOD").toString(), L("MDC"));
    }

    // A type chosen by hand turns the direction and rebuilds the gas line at its price.
    void hareketDegisimi_data()
    {
        // A negative fiyat is a marker, not a price: it says that no gas line may be left. Types
        // 11 and 24 both turn the line to TRCODE 1 but price the gas differently, 4.0 and 9.0.
        QTest::addColumn<qint64>("tur");
        QTest::addColumn<qint64>("trCode");
        QTest::addColumn<double>("fiyat");
        QTest::newRow("11 alis fiyati") << qint64(11) << qint64(1) << 4.0;
        QTest::newRow("24 satis fiyati") << qint64(24) << qint64(1) << 9.0;
        QTest::newRow("21 bos, gazsiz") << qint64(21) << qint64(8) << -1.0;
    }
    void hareketDegisimi()
    {
        QFETCH(qint64, tur);
        QFETCH(qint64, trCode);
        QFETCH(double, fiyat);
        BaseRepository(L("M_TUP_GAZ_KULLANIM"))
            .insertOrUpdate({ { "ID", 1 }, { "TUP_STOK_ID", 20 }, { "GAZ_STOK_ID", 30 }, { "GAZ_BIRIM_DETAY_ID", 1 },
                { "KULLANIM_MIKTARI", 10.0 } });
        // The update below is handed only the line and not the card, so card 1 has to be in the
        // store beforehand.
        OrviaOrtamiKart();
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 5), true)), 0);
        QVariantMap tup = TupBelgeOrtami::satirlar("SPECODE='TUP'").value(0);
        const qint64 tupPk = tup.value("PK_ID").toLongLong();
        // Only the type is changed. The map still holds TRCODE 8 from the outgoing scan, so a
        // stored 1 shows that the direction was worked out from the type.
        tup.insert("TUP_HAREKET_TUR_ID", tur);
        bekle(b.detayGuncelleTupGaz(tup));
        const QVariantMap yeni = TupBelgeOrtami::satirlar("SPECODE='TUP'").value(0);
        QCOMPARE(yeni.value("TRCODE").toLongLong(), trCode);
        const QList<QVariantMap> gaz = TupBelgeOrtami::satirlar("SPECODE='GAZ'");
        // The full cylinder began with a gas line. Type 21 must remove it, and the other two types
        // must leave exactly one and not add a second.
        QCOMPARE(gaz.size(), fiyat < 0 ? 0 : 1);
        if (fiyat >= 0) {
            QCOMPARE(gaz.first().value("PRICE").toDouble(), fiyat);
            QCOMPARE(gaz.first().value("TRCODE").toLongLong(), trCode);
            // the rebuilt gas line still follows its cylinder in the group
            const auto g = bekle(b.getGrupluGirisCikisDetaylari(8));
            // The gas line was written again after the cylinder line. The group must still start
            // with the cylinder, which keeps its PK_ID through the update.
            const QVariantList d = g.gruplar.value(0).value("DETAYLAR").toList();
            QCOMPARE(d.size(), 2);
            QCOMPARE(d.first().toMap().value("PK_ID").toLongLong(), tupPk);
        }
    }

    void satisTuru()
    {
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 4), true)), 0);
        const qint64 pk = TupBelgeOrtami::satirlar().value(0).value("PK_ID").toLongLong();
        // The chosen sale type ends up in the line's LINENO_ column, which is why that column is
        // checked for the 2 passed here.
        bekle(b.alisSatisTuruDegistir(pk, 2));
        QCOMPARE(TupBelgeOrtami::satirlar().value(0).value("LINENO_").toLongLong(), qint64(2));
    }

    // ---- grouping, clearing, deleting under the shared pending ids

    // A scan's lines taken in front of a grouped read come out as one read of all the lines:
    // the groups and lines in the same order, every total, the VAT rates in the same order.
    // Nothing when a line was written or changed before the scan, or the scan's lines are
    // not one new cylinder's.
    void grubuEkle_data()
    {
        // Empty is the undisturbed scan. "insert" and "update" put a foreign write between the
        // read and the scan, "seri" passes a serial that the new lines do not carry, and "S1"
        // scans a cylinder that is already in a group.
        QTest::addColumn<QString>("baskasi");
        QTest::newRow("yalniz") << QString();
        QTest::newRow("eklenen") << L("insert");
        QTest::newRow("degisen") << L("update");
        QTest::newRow("baska seri") << L("seri");
        QTest::newRow("listede olan") << L("S1");
    }
    void grubuEkle()
    {
        QFETCH(QString, baskasi);
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        // Writes a line straight to the store, past the scan, so that prices, VAT rates and
        // discounts can be chosen freely. Each line has an amount of 2.0.
        auto yaz = [](const char *kod, const QString &seri, double fiyat, double kdv, qint64 tr, double iskonto = 0) {
            return TupBelgeOrtami::satirYaz({ { "SPECODE", kod }, { "SPECODE2", seri }, { "PRICE", fiyat },
                { "VAT", kdv }, { "TRCODE", tr }, { "AMOUNT", 2.0 }, { "DISCOUNT1", iskonto } });
        };
        yaz("TUP", "S1", 0, 20, 8);
        const qint64 gaz1 = yaz("GAZ", "S1", 100, 20, 8, 10);
        yaz("TUP", "S2", 0, 10, 1);
        yaz("GAZ", "S2", 30, 10, 1);
        yaz("P", QString(), 15, 20, 8);
        const auto okunan = bekle(b.getGrupluGirisCikisDetaylari(8));
        // The serials S1 and S2 make two groups, and the line without a serial makes the third.
        QCOMPARE(okunan.gruplar.size(), 3);
        if (baskasi == L("insert"))
            yaz("GAZ", "S9", 5, 20, 8);
        else if (baskasi == L("update"))
            TupBelgeOrtami::sql("update M_ORDER_LINE set AMOUNT=5 where PK_ID=?", { gaz1 });
        // Taken after the foreign write and before the scan. In the insert and update rows okunan
        // is therefore older than this number, and grubuEkle has to notice that instead of adding
        // to an outdated read.
        const qint64 yazim = BekleyenSatirlar::yazimSayisi();
        // the scan: a cylinder and its gas, at a VAT rate no line before carries
        const QString seri = baskasi == L("S1") ? L("S1") : L("S3");
        // The cylinder goes out and its gas comes in, so adding the pair has to change the totals
        // of both directions.
        yaz("TUP", seri, 0, 1, 8);
        yaz("GAZ", seri, 40, 1, 1, 5);
        const auto eklenen = bekle(b.grubuEkle(okunan, baskasi == L("seri") ? L("S4") : seri, 8, yazim));
        // Only the undisturbed row gives a value. In the others the empty result tells the caller
        // that a full read is needed.
        QCOMPARE(eklenen.has_value(), baskasi.isEmpty());
        if (!eklenen)
            return;
        const auto tum = bekle(b.getGrupluGirisCikisDetaylari(8));
        // The full read of the same lines is the reference: the quick way may save work but may
        // not differ in order or in a total.
        QCOMPARE(gruplu(*eklenen), gruplu(tum));
        QCOMPARE(eklenen->gruplar.value(0).value("SPECODE2").toString(), L("S3"));
        // The read's own bookkeeping, the line count and the last key, must match too, so that the
        // result can stand in for a fresh read.
        QCOMPARE(eklenen->okuma.adet, tum.okuma.adet);
        QCOMPARE(eklenen->okuma.sonAnahtar, tum.okuma.sonAnahtar);
        // Guards the comparison above, which would also hold if both sides had added up to
        // nothing.
        QVERIFY(tum.detaylar.GENEL_TOPLAM != 0);
        // Lines are read newest first, so the rate 1 that only the scan carries leads the VAT
        // groups ahead of 20 and 10.
        QCOMPARE(tum.detaylar.TOPLAM_KDV_GROUP.value(0).toMap().value("KDV_ORANI").toDouble(), 1.0);
    }

    void modulSatirlari()
    {
        BaseRepository(L("M_TUP_GAZ_KULLANIM"))
            .insertOrUpdate({ { "ID", 1 }, { "TUP_STOK_ID", 20 }, { "GAZ_STOK_ID", 30 }, { "GAZ_BIRIM_DETAY_ID", 1 },
                { "KULLANIM_MIKTARI", 10.0 } });
        // a pending scrap-slip line, a material slip's gas item, and the same customer's
        // unsaved invoice and parked retail sale
        TupBelgeOrtami::satirYaz({ { "ORDFICHEREF", -98 }, { "CLIENTREF", -1 }, { "SPECODE", "FIRE" }, { "TRCODE", 11 } });
        // The seeded lines share a SPECODE or a customer with the cylinder documents but not the
        // pending id. Selecting by anything less than the id would pick them up.
        TupBelgeOrtami::satirYaz({ { "ORDFICHEREF", -98 }, { "CLIENTREF", -1 }, { "SPECODE", "GAZ" }, { "TRCODE", 12 } });
        TupBelgeOrtami::satirYaz({ { "ORDFICHEREF", -1 }, { "CLIENTREF", 42 }, { "SPECODE", "FAT" }, { "TRCODE", 8 } });
        TupBelgeOrtami::satirYaz(
            { { "ORDFICHEREF", -1 }, { "CLIENTREF", 42 }, { "SPECODE", "PER" }, { "TRCODE", 7 }, { "ARA_SATIS_ID", 3 } });
        FaturaFisIslemleriTupBack dolum(nullptr, "DLM", TupBelgeOrtami::cari(-1));
        TupGazEkleSecenekleri dolumda;
        // The filling document works with 25 here, and the grouped read below has to be asked for
        // the same code.
        dolumda.trCode = 25;
        // On DLM an empty cylinder also takes its gas, so two cards give four lines in two groups,
        // with the newer S2 first.
        QCOMPARE(bekle(dolum.detayEkleTupGaz(TupBelgeOrtami::kart(1, 4), true, dolumda)), 0);
        QCOMPARE(bekle(dolum.detayEkleTupGaz(TupBelgeOrtami::kart(2, 4), true, dolumda)), 0);
        const auto g = bekle(dolum.getGrupluGirisCikisDetaylari(25));
        QCOMPARE(g.detaylar.DETAYLAR.size(), 4);
        QCOMPARE(g.gruplar.size(), 2);
        QCOMPARE(g.gruplar.value(0).value("SPECODE2").toString(), L("S2"));
        // Deleting goes by serial number: both lines of S2 disappear and the two of S1 remain.
        bekle(dolum.detaySilTupGaz("S2"));
        QCOMPARE(dolum.bekleyenSatirlar().size(), 2);
        dolum.detaylariTemizle();
        // The GAZ left over is the material slip's line, which shows that clearing does not go by
        // SPECODE.
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar()), (QStringList { "FIRE", "GAZ", "FAT", "PER" }));

        // This document has customer 42, the same as the seeded invoice and the parked sale. Still
        // only its own cylinder line is found, counted and cleared.
        FaturaFisIslemleriTupBack musteri(nullptr, "MU", TupBelgeOrtami::cari());
        QCOMPARE(bekle(musteri.detayEkleTupGaz(TupBelgeOrtami::kart(3, 4), true)), 0);
        QCOMPARE(ozelKodlar(musteri.bekleyenSatirlar()), QStringList { "TUP" });
        QCOMPARE(bekle(musteri.getGrupluGirisCikisDetaylari(8)).detaylar.DETAYLAR.size(), 1);
        musteri.detaylariTemizle();
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar()), (QStringList { "FIRE", "GAZ", "FAT", "PER" }));
    }

    // ---- save and transfer

    void ikiYonluKayit()
    {
        BaseRepository(L("M_TUP_GAZ_KULLANIM"))
            .insertOrUpdate({ { "ID", 1 }, { "TUP_STOK_ID", 20 }, { "GAZ_STOK_ID", 30 }, { "GAZ_BIRIM_DETAY_ID", 1 },
                { "KULLANIM_MIKTARI", 10.0 } });
        // the same customer's unsaved invoice stays pending: the dispatch notes carry only the
        // cylinder document's lines
        TupBelgeOrtami::satirYaz({ { "ORDFICHEREF", -1 }, { "CLIENTREF", 42 }, { "SPECODE", "FAT" }, { "TRCODE", 8 } });
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        // Names the document's own customer on the card, so the two incoming cylinders are plain
        // returns and not foreign ones.
        const QVariantMap bizde { { "SON_DURUM_MUSTERI_ID", 42 } };
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 9, bizde), true)), 0); // full, in
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(2, 9, bizde), true)), 0); // full, in
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(3, 5), true)), 0);        // full, out
        const auto g = bekle(b.getGrupluGirisCikisDetaylari(8));
        // Two full cylinders in make 2 x 2 = 4 lines, and one full cylinder out makes 2. The same
        // numbers return in the stored notes and in what is sent.
        QCOMPARE(g.detaylar.GIREN_DETAYLAR.size(), 4);
        QCOMPARE(g.detaylar.CIKAN_DETAYLAR.size(), 2);

        // Returns the document number shared by both notes; an empty string means that nothing was
        // saved, as fisNumarasi shows.
        const QString belgeNo = bekle(b.tupGazFisKaydet(
            g.detaylar, QVariantMap { { "DovizTipi", 160 } }, -1, QVariantMap { { "FIS_NO", "IRS-7" } }));
        QVERIFY(!belgeNo.isEmpty());
        const QList<QVariantMap> f = basliklar();
        QCOMPARE(f.size(), 2);
        // Sorted by TRCODE, so the keys read 1, 8 whichever note was written first. With two
        // headers in the store, two keys also mean one note for each direction.
        QMap<qint64, QVariantMap> yon;
        for (const QVariantMap &h : f) {
            yon.insert(h.value("TRCODE").toLongLong(), h);
            // The notes are tied together by the same DOCODE and both bear the slip number that
            // was passed in. IS_SYNC is still 0, since the push has not run.
            QCOMPARE(h.value("DOCODE").toString(), belgeNo);
            QCOMPARE(h.value("FICHENO").toString(), L("IRS-7"));
            QCOMPARE(h.value("M_TYPE").toLongLong(), qint64(3));
            QCOMPARE(h.value("IS_SYNC").toLongLong(), qint64(0));
        }
        QCOMPARE(yon.keys(), (QList<qint64> { 1, 8 }));
        const QString giren = QString::number(yon[1].value("PK_ID").toLongLong());
        const QString cikan = QString::number(yon[8].value("PK_ID").toLongLong());
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar("ORDFICHEREF=" + giren)),
            (QStringList { "TUP", "GAZ", "TUP", "GAZ" }));
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar("ORDFICHEREF=" + cikan)), (QStringList { "TUP", "GAZ" }));
        // A positive ORDFICHEREF means that the line belongs to a stored note. Each of these lines
        // also repeats the document number in SPEC_FIELD3.
        for (const QVariantMap &s : TupBelgeOrtami::satirlar("ORDFICHEREF>0"))
            QCOMPARE(s.value("SPEC_FIELD3").toString(), belgeNo);
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar("ORDFICHEREF=-1")), QStringList { "FAT" });

        // the push sends each note once, with its own lines
        SahteErp erp(*m_o->servis);
        servisVersiyonu() = L("5.1.0");
        // The second push runs over notes that were already sent and must add nothing: still two
        // documents and no repeated one.
        for (int i = 0; i < 2; ++i) {
            Sync sync;
            QCoro::waitFor(sync.sunucuyaGonder());
        }
        // The version is static and would otherwise carry over into the tests that follow.
        servisVersiyonu().clear();
        QCOMPARE(erp.belgeler.size(), 2);
        QCOMPARE(erp.tekrarBelge, 0);
        QList<int> satirSayilari;
        for (const QVariantMap &b : std::as_const(erp.belgeler))
            satirSayilari << int(b.value("ORDER_DETAILS").toList().size());
        // The order in which the notes arrive is not part of the check, so the line counts are
        // sorted before being compared with 2 and 4.
        std::sort(satirSayilari.begin(), satirSayilari.end());
        QCOMPARE(satirSayilari, (QList<int> { 2, 4 }));
    }

    // The grouped read lists every line, and each side's totals, as the stored rows read
    // one by one give them: empty columns, priced gas lines, both sides and a line of
    // neither kind.
    void grupluOkumaSatirlarla()
    {
        BaseRepository(L("M_TUP_GAZ_KULLANIM"))
            .insertOrUpdate({ { "ID", 1 }, { "TUP_STOK_ID", 20 }, { "GAZ_STOK_ID", 30 }, { "GAZ_BIRIM_DETAY_ID", 1 },
                { "KULLANIM_MIKTARI", 10.0 } });
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        const QVariantMap bizde { { "SON_DURUM_MUSTERI_ID", 42 } };
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 9, bizde), true)), 0); // full, in
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(3, 5), true)), 0);        // full, out
        // A line that is neither cylinder nor gas and has no serial, with a price, VAT and a
        // discount so that it weighs in the outgoing totals.
        TupBelgeOrtami::satirYaz({ { "SPECODE", "P" }, { "TRCODE", 8 }, { "AMOUNT", 2.0 }, { "PRICE", 5.5 },
            { "VAT", 20.0 }, { "DISCOUNT1", 10.0 } });
        const auto g = bekle(b.getGrupluGirisCikisDetaylari(8));

        // Pending lines of this document stand under -101. Reversed, they run newest first like
        // the grouped read: P, then gas and cylinder of card 3, then gas and cylinder of card 1.
        QList<QVariantMap> satirlar = TupBelgeOrtami::satirlar(L("ORDFICHEREF=-101 and CLIENTREF=42"));
        std::reverse(satirlar.begin(), satirlar.end());
        QList<QVariantMap> giren, cikan;
        for (const QVariantMap &m : std::as_const(satirlar))
            (m.value("TRCODE").toLongLong() == 1 ? giren : cikan) << m;
        // Card 1 gives the two incoming lines; card 3 and the extra line give the three outgoing
        // ones.
        QCOMPARE(giren.size(), 2);
        QCOMPARE(cikan.size(), 3);
        // The reference totals come from the same lines listed in three separate passes, so the
        // grouped read, which returns both sides at once, can be checked against each side alone.
        const LINE_DETAILS hepsi = BllSiparisDetay::satirlariListele(satirlar, 8);
        const LINE_DETAILS alis = BllSiparisDetay::satirlariListele(giren, 1);
        const LINE_DETAILS satis = BllSiparisDetay::satirlariListele(cikan, 8);
        // Makes sure that both sides carry money, since the equalities below would say little
        // about zeros.
        QVERIFY(alis.GENEL_TOPLAM > 0);
        QVERIFY(satis.GENEL_TOPLAM > 0);

        QCOMPARE(g.detaylar.DETAYLAR.size(), hepsi.DETAYLAR.size());
        for (qsizetype i = 0; i < hepsi.DETAYLAR.size(); ++i)
            QCOMPARE(g.detaylar.DETAYLAR.at(i).toJson(), hepsi.DETAYLAR.at(i).toJson());
        QCOMPARE(g.detaylar.GIREN_DETAYLAR.size(), giren.size());
        QCOMPARE(g.detaylar.CIKAN_DETAYLAR.size(), cikan.size());
        QCOMPARE(g.detaylar.GIREN_DETAYLAR.first().toJson(), alis.DETAYLAR.first().toJson());
        QCOMPARE(g.detaylar.GENEL_TOPLAM_ALIS, alis.GENEL_TOPLAM);
        QCOMPARE(g.detaylar.GENEL_TOPLAM_SATIS, satis.GENEL_TOPLAM);
        QCOMPARE(g.detaylar.TOPLAM_KDV_SATIS, satis.TOPLAM_KDV);
        // The overall total is a balance, sales less purchases, and not the sum of both sides. It
        // can therefore be negative.
        QCOMPARE(g.detaylar.GENEL_TOPLAM, satis.GENEL_TOPLAM - alis.GENEL_TOPLAM);
        QCOMPARE(g.detaylar.TOPLAM_KDV_GROUP, hepsi.TOPLAM_KDV_GROUP);

        // a group per cylinder, newest first, and the other line in a group of its own
        QCOMPARE(g.gruplar.size(), 3);
        const QVariantList ilk = g.gruplar.first().value("DETAYLAR").toList();
        QCOMPARE(ilk.size(), 2);
        // Index 0 of the reference list is the extra line, 1 the gas and 2 the cylinder of card 3.
        // Within a group the cylinder is thus moved ahead of its gas.
        QCOMPARE(ilk.first().toMap(), hepsi.DETAYLAR.at(2).toJson());
        // The extra line is the newest of all, yet its group comes last, after those of the
        // cylinders.
        QCOMPARE(g.gruplar.last().value("DETAYLAR").toList(), QVariantList { hepsi.DETAYLAR.first().toJson() });
    }

    // The two notes are one unit: when the second cannot be written, neither is stored and
    // every line stays pending.
    void ikisiBirlikte()
    {
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        const QVariantMap bizde { { "SON_DURUM_MUSTERI_ID", 42 } };
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 8, bizde), true)), 0); // empty, in
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(2, 4), true)), 0);        // empty, out
        const auto g = bekle(b.getGrupluGirisCikisDetaylari(8));
        // Lets the incoming header through and stops only the outgoing one. In SQLite,
        // raise(abort) undoes just the failing statement, so a header written before it disappears
        // only if the save runs both in one transaction and rolls it back.
        TupBelgeOrtami::sql("create trigger satis_yok before insert on M_ORDER_FICHE when new.TRCODE = 8 "
                            "begin select raise(abort, 'yazilamadi'); end");
        bool atti = false;
        try {
            // The failure must reach the caller as an exception; a normal return would look like a
            // finished save.
            bekle(b.tupGazFisKaydet(g.detaylar, QVariantMap(), -1, QVariantMap { { "FIS_NO", "IRS-9" } }));
        } catch (...) {
            atti = true;
        }
        QVERIFY(atti);
        QVERIFY(basliklar().isEmpty());
        QCOMPARE(TupBelgeOrtami::satirlar("ORDFICHEREF=-101").size(), 2);
        // The lines may not keep the document number of the failed save either, or they would
        // point to a document that does not exist.
        QVERIFY(TupBelgeOrtami::satirlar("ifnull(SPEC_FIELD3,'')<>''").isEmpty());
    }

    void fisNumarasi_data()
    {
        QTest::addColumn<qint64>("varOlanTur");
        QTest::addColumn<bool>("kabul");
        // A header of type 2 may share the number, while 1 and 8 both block it. Type 1 blocks
        // although the cylinder saved here only goes out.
        QTest::newRow("iade faturasi") << qint64(2) << true;
        QTest::newRow("satis irsaliyesi") << qint64(8) << false;
        QTest::newRow("alis irsaliyesi") << qint64(1) << false;
    }
    void fisNumarasi()
    {
        QFETCH(qint64, varOlanTur);
        QFETCH(bool, kabul);
        // The existing header belongs to customer 50 and the new document to 42, so a number
        // counts as taken across customers.
        BaseRepository(L("M_ORDER_FICHE"))
            .insertOrUpdate({ { "FICHENO", "IRS-7" }, { "TRCODE", varOlanTur }, { "CLIENTREF", 50 } }, true);
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(3, 4), true)), 0);
        const auto g = bekle(b.getGrupluGirisCikisDetaylari(8));
        const QString belgeNo
            = bekle(b.tupGazFisKaydet(g.detaylar, QVariantMap(), -1, QVariantMap { { "FIS_NO", "IRS-7" } }));
        QCOMPARE(belgeNo.isEmpty(), !kabul);
        // On success the old header and the new note make 2. On refusal only the old one remains
        // and the line stays pending, so the user can save again under another number.
        QCOMPARE(basliklar().size(), kabul ? 2 : 1);
        QCOMPARE(TupBelgeOrtami::satirlar("ORDFICHEREF=-101").size(), kabul ? 0 : 1);
        const QStringList beklenen = kabul ? QStringList() : QStringList { "Aynı numaralı fiş numarası bulunmaktadır." };
        QCOMPARE(m_o->diyalog->uyarilar, beklenen);
    }

    void transfer_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("kes");
        QTest::addColumn<bool>("sonuc");
        QTest::newRow("kabul") << 1 << false << true;
        QTest::newRow("red") << 0 << false << false;
        // The service is set to answer 1 here as well, but the answer is lost with the connection.
        // That has to count as a failure.
        QTest::newRow("baglanti koptu") << 1 << true << false;
    }
    void transfer()
    {
        QFETCH(int, cevap);
        QFETCH(bool, kes);
        QFETCH(bool, sonuc);
        m_o->servis->sonucVer(L("/api/Belge/DepoTransferi"), cevap);
        if (kes)
            m_o->servis->arizaEkle(FakeService::Ariza::IsleyipKes);
        // the warehouse transfer entry's pending line
        TupBelgeOrtami::satirYaz({ { "ORDFICHEREF", -99 }, { "CLIENTREF", -1 }, { "SPECODE", "SAYIM" }, { "TRCODE", 25 } });
        FaturaFisIslemleriTupBack b(nullptr, "DT", TupBelgeOrtami::cari(-1));
        // State 4 is empty and gives a cylinder line without gas, so exactly one line is expected
        // in the request. Source depot 3 is the same as in the transfer call.
        QCOMPARE(bekle(b.detayEkleTupGaz(TupBelgeOrtami::kart(1, 4), true, { .kaynakDepoNr = 3 })), 0);
        QCOMPARE(bekle(b.tupGazDepoTransferi(3, 5)), sonuc);
        const auto istekler = m_o->servis->isteklerYolu(L("/api/Belge/DepoTransferi"));
        // One request in each case, the cut connection included: the transfer is not repeated
        // automatically.
        QCOMPARE(istekler.size(), 1);
        // The document travels as JSON text inside a form field: a list whose first entry holds
        // the lines under ORDER_DETAILS. The other entry's pending SAYIM line must not be among
        // them.
        const QVariantList giden = KavJson::parse(istekler.first().form.value("eklenecek_siparisler").toUtf8())
                                       .toList()
                                       .value(0)
                                       .toMap()
                                       .value("ORDER_DETAILS")
                                       .toList();
        QCOMPARE(giden.size(), 1);
        QCOMPARE(istekler.first().form.value("hedef_depo"), L("5"));
        // The transfer's own lines wait under -102. They are removed only after an accepted
        // answer; after a refusal or a cut the cylinder line is still there, and SAYIM stays
        // either way.
        QCOMPARE(ozelKodlar(TupBelgeOrtami::satirlar("ORDFICHEREF in (-99, -102)")),
            (sonuc ? QStringList { "SAYIM" } : QStringList { "SAYIM", "TUP" }));
    }

    // ---- lists

    void listeler()
    {
        // There are 130 cards so that a list cut to a shorter page would be noticed by its size.
        for (qint64 i = 1; i <= 130; ++i)
            BllTupKimlikKarti().insertOrUpdate(
                TupBelgeOrtami::kart(i, 8, { { "SON_DURUM_MUSTERI_ID", 42 }, { "SON_DURUM_DEPO_ID", 9 } }), true);
        // came back from the customer: listed under it no more
        BllTupKimlikKarti().insertOrUpdate(
            TupBelgeOrtami::kart(500, 4, { { "SON_DURUM_MUSTERI_ID", 42 }, { "SON_DURUM_DEPO_ID", 3 } }), true);
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        // Kind 2 lists by customer and leaves out card 500, although that card still names
        // customer 42. Kind 3 lists by depot and finds only card 500; depot -1 finds nothing. Kind
        // 1 returns the refused cards it is given.
        QCOMPARE(b.listeKartlari(2, 42, {}).size(), 130);
        QCOMPARE(b.listeKartlari(3, 3, {}).size(), 1);
        QCOMPARE(b.listeKartlari(3, -1, {}).size(), 0);
        QCOMPARE(b.listeKartlari(1, 42, { TupBelgeOrtami::kart(9, 4) }).size(), 1);

        QVERIFY(FaturaFisIslemleriTupBack::listedenSecebilir(2));
        // Withdrawing this permission closes only the customer list, kind 2; the depot list, kind
        // 3, stays open for picking.
        TupBelgeOrtami::yetkiVer({ { "MUSTERI_TUPLER_LISTEYE_EKLEYEBILSIN", 0 } });
        QVERIFY(!FaturaFisIslemleriTupBack::listedenSecebilir(2));
        QVERIFY(FaturaFisIslemleriTupBack::listedenSecebilir(3));
        // Reason 4 is the same number that the depot check returns in kabul(), so code and text
        // have to stay in step.
        QCOMPARE(FaturaFisIslemleriTupBack::eklenememeNedeni(4), L("Farklı bir depodan işlem yapılıyor"));
    }

    // Picked cards skip the checks, except the overdue rule and a failed test on MU. Only a
    // card whose line was written leaves the refused list.
    void listedenEkle_data()
    {
        QTest::addColumn<qint64>("durum");
        QTest::addColumn<bool>("vade");
        QTest::addColumn<bool>("eklenir");
        QTest::addColumn<QStringList>("baslik");
        QTest::addColumn<QVariantMap>("ek");
        // The first and third rows are added although both settings below are at 3 and the depot
        // differs. The overdue flag stops the full cylinder in state 7 but not the empty one in
        // state 4.
        QTest::newRow("neden 4") << qint64(4) << false << true << QStringList() << QVariantMap();
        QTest::newRow("vadeli dolu") << qint64(7) << true << false << QStringList { "Uyarı" } << QVariantMap();
        QTest::newRow("vadeli bos") << qint64(4) << true << true << QStringList() << QVariantMap();
        QTest::newRow("test negatif") << qint64(200) << false << false << QStringList { "Uyarı" } << QVariantMap();
        QTest::newRow("no stock card, no line") << qint64(4) << false << false << QStringList { "Uyarı" }
                                                << QVariantMap { { "TUP_STOK_ID", 999 } };
    }
    void listedenEkle()
    {
        QFETCH(qint64, durum);
        QFETCH(bool, vade);
        QFETCH(bool, eklenir);
        QFETCH(QStringList, baslik);
        QFETCH(QVariantMap, ek);
        Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI", QVariantMap { { "MU_FARKLI_DEPO_EKLEME_DURUMU", 3 },
                                                                 { "MU_BOS_TUP_CIKISI_EKLEME_DURUMU", 3 } });
        // Depot 9 and reason 4 describe a card that was refused for its depot. They are put into
        // ek before the card is built, so that they are part of it.
        ek.insert("SON_DURUM_DEPO_ID", 9);
        ek.insert("EKLENEMEME_NEDEN_ID", 4);
        QVariantMap k = TupBelgeOrtami::kart(1, durum, ek);
        QString acilan;
        QVariantMap argumanlar;
        // Stands in for the real page: it notes which page was asked for with which arguments,
        // then answers as if the user had picked card k.
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan = sinif;
            argumanlar = a;
            co_return QVariantList { k };
        };
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        // Starts with one dummy entry. In the rows that expect an empty list, a callback that was
        // never called would leave size 1 and fail.
        QList<QVariantMap> gelen { QVariantMap { { "x", 1 } } };
        bekle(b.tupKalemleri(1, -1, { k }, LINE_DETAILS(), [&](QList<QVariantMap> l) { gelen = l; }, -1, vade));
        QCOMPARE(acilan, L("TupKalemleriGenelPage"));
        QCOMPARE(argumanlar.value("liste").toList().size(), 1);
        // The callback receives the cards whose lines were written, so its count has to agree with
        // the rows in the store.
        QCOMPARE(gelen.size(), eklenir ? 1 : 0);
        QCOMPARE(TupBelgeOrtami::satirlar().size(), eklenir ? 1 : 0);
        QCOMPARE(m_o->diyalog->basliklar, baslik);
    }

    // A dismissed list adds nothing and still calls back.
    void listeKapatildi()
    {
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            // An invalid QVariant is what a page closed without a choice gives back. It must be
            // handled as an empty pick.
            co_return QVariant();
        };
        FaturaFisIslemleriTupBack b(nullptr, "MU", TupBelgeOrtami::cari());
        // Counts calls instead of setting a flag, so a callback run twice would fail as well.
        int cagri = 0;
        bekle(b.tupKalemleri(2, -1, {}, LINE_DETAILS(), [&](QList<QVariantMap> l) {
            ++cagri;
            QVERIFY(l.isEmpty());
        }));
        QCOMPARE(cagri, 1);
    }

    // Closing the screen while its list is open: the pick arrives to nothing.
    void listeAcikkenKapandi()
    {
        // Held by pointer so that the opener below can destroy the object while its own
        // tupKalemleri call is still waiting for the page.
        auto b = std::make_unique<FaturaFisIslemleriTupBack>(nullptr, "MU", TupBelgeOrtami::cari());
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            // After this the waiting call resumes with its object gone. It may touch no member and
            // has to find that out before it uses the pick, so neither the callback nor a line may
            // follow.
            b.reset();
            co_return QVariantList { TupBelgeOrtami::kart(1, 4) };
        };
        bool cagrildi = false;
        bekle(b->tupKalemleri(2, -1, {}, LINE_DETAILS(), [&](QList<QVariantMap>) { cagrildi = true; }));
        QVERIFY(!cagrildi);
        QCOMPARE(TupBelgeOrtami::satirlar().size(), 0);
    }

    void ozet()
    {
        // Three lines of cylinder item 20, two with code MDC and one with MBG, and a gas line that
        // must not be counted.
        const QList<QVariantMap> l { { { "SPECODE", "TUP" }, { "STOCKREF", 20 }, { "STOCK_NAME", "OKSİJEN 10L" },
                                         { "TH_KISA_KOD", "MDC" }, { "SERI_NO_URETICI", "U1" } },
            { { "SPECODE", "GAZ" }, { "STOCKREF", 30 }, { "TH_KISA_KOD", "" } },
            { { "SPECODE", "TUP" }, { "STOCKREF", 20 }, { "STOCK_NAME", "OKSİJEN 10L" }, { "TH_KISA_KOD", "MBG" },
                { "SERI_NO_URETICI", "U2" } },
            { { "SPECODE", "TUP" }, { "STOCKREF", 20 }, { "STOCK_NAME", "OKSİJEN 10L" }, { "TH_KISA_KOD", "MDC" },
                { "SERI_NO_URETICI", "U3" } } };
        const EklenenTupOzeti o = EklenenTupOzeti::hesapla(l);
        // MDC counts as given and full, MBG as taken and empty. That makes 2 given, 1 taken, a
        // difference of 2 - 1 = 1, and 2 full against 1 empty out of 3.
        QCOMPARE(o.altBilgi(), L("Toplam: 3 - Alınan: 1 Verilen: 2 Fark: 1 - Boş: 1 Dolu: 2"));
        // The cylinders share one item and so form one group, which splits into one entry per
        // movement code: MDC with 2 and MBG with 1.
        QCOMPARE(o.gruplar.size(), 1);
        const QVariantList h = o.gruplar.first().value("TUP_HAREKETLERI").toList();
        QCOMPARE(h.size(), 2);
        QCOMPARE(h.first().toMap().value("NAME").toString(), L("MDC"));
        QCOMPARE(h.first().toMap().value("COUNT").toLongLong(), qint64(2));
        // The serials of all three cylinders, in line order and joined by commas; the gas line
        // adds no empty entry.
        QCOMPARE(o.seriNolar, L("U1,U2,U3"));
    }

private:
    // Kept out of the private slots section, because Qt Test would run a slot declared there as a
    // test of its own.
    static void OrviaOrtamiKart()
    {
        BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(1, 5), true);
    }
};

KAV_TEST(FaturaFisIslemleriTupTest)
#include "tst_FaturaFisIslemleriTupTest.moc"
