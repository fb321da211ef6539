/*
 * Tests the approval of sales orders, from the sums and texts of one order line up to the pages
 * that approve, refuse or hand on an order. The table-driven tests call static functions of the
 * back, model and state classes directly. The page tests queue answers in a fake service, build a
 * page, press its controls and then read the recorded requests, the opened page names and the
 * dialogs asked. Each test gets a fresh environment in init, with empty lists as the default
 * answers, so a test that needs rows must queue them before it builds its page.
 */
#include "BelgeGirisOrtami.h"
#include "BllSabit.h"
#include "DosyaKonumlari.h"
#include "IslemSonucu.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSearchBar.h"
#include "KwSmallCard.h"
#include "KwTestYardimcisi.h"
#include "KwTiklanabilir.h"
#include "belge_detay_sistem/BelgeDetaySistemModeli.h"
#include "belge_detay_sistem/BelgeDetaySistemPage.h"
#include "onaylama/OnaylamaPage.h"
#include "onaylama/SiparisOnaylamaPage.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// These paths serve twice: as the key under which an answer is queued and as the filter for the
// recorded requests. A path that differs from the one the page calls would leave both without
// effect.
const QString detaylar = QStringLiteral("/api/Belge/LogoSiparisDetaylari");
const QString kaydet = QStringLiteral("/api/Belge/LogoSiparisEkleGuncelle");
const QString liste = QStringLiteral("/api/Belge/LogoSiparisListesi");
const QString yetkiliye = QStringLiteral("/api/Kullanici/YetkiliOnayaGonder");

// Returns its argument unchanged. It exists to give a braced list the type QVariantMap, because a
// bare braced list cannot stand as an operand of <<.
QVariantMap satir(const QVariantMap &alanlar)
{
    return alanlar;
}

// Builds an order that is consistent in itself: 200 gross less 20 discount gives 180 net. Entries
// of ek replace the defaults, and an invalid QVariant leaves the key present with a null value,
// which is how the tests express a missing warehouse or salesman.
QVariantMap siparis(const QVariantMap &ek = {})
{
    QVariantMap s { { "LOGICALREF", 55 }, { "CLIENTREF", 42 }, { "STATUS", 1 }, { "SALESMANREF", 31 },
        { "CLCARD_DEFINITION", "Işık Ltd" }, { "SLSMAN_DEFINITION", "Ali" }, { "DEPO_ADI", "Merkez" },
        { "FICHENO", "SS-7" }, { "DATE_", "2024-05-10T00:00:00.000" }, { "NETTOTAL", 180.0 }, { "GROSSTOTAL", 200.0 },
        { "TOTALDISCOUNTS", 20.0 } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// Changes the signed-in user by rewriting AUTH_ID inside the stored record and keeping its other
// fields. The rights go into their own entry as JSON text. Tests call it before they build a page.
void kullanici(int authId, const QString &yetki)
{
    KavLocalStorage depo;
    QVariantMap k = depo.personel();
    k.insert("AUTH_ID", authId);
    depo.setLocalStorageString("personel", QString::fromUtf8(KavJson::yaz(k)));
    depo.setLocalStorageString("yetki", yetki);
}

} // namespace

// Every test works on its own BelgeGirisOrtami, held in m_o, so queued answers and recorded
// requests do not pass from one test to the next.
class SiparisOnaylamaTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<BelgeGirisOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        // Default answers for pages that load by themselves. A test that queues another answer for
        // the same path replaces these.
        m_o->servis->sonucVer(detaylar, 1, QVariantList {});
        m_o->servis->sonucVer(liste, 1, QVariantList {});
    }
    void cleanup() { m_o.reset(); }

    // Expected sums of a list of lines. A line takes part only when it carries a cost, and the
    // rate is profit divided by cost, not by sales.
    void ozet_data()
    {
        QTest::addColumn<QVariantList>("satirlar");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<double>("maliyet");
        QTest::addColumn<double>("kar");
        QTest::addColumn<double>("ortalama");
        const QVariant yok;
        // The third line has a null cost, so its 30 is left out: 100 + 50 = 150 and 80 + 50 = 130.
        // The profit is 20, and 20 / 130 gives 15.38 percent.
        QTest::newRow("a line without cost counts in neither")
            << QVariantList { satir({ { "LINENET", 100 }, { "SON_ALIS", 80 } }),
                   satir({ { "LINENET", 50 }, { "SON_ALIS", 50 } }), satir({ { "LINENET", 30 }, { "SON_ALIS", yok } }) }
            << 150.0 << 130.0 << 20.0 << 15.38;
        // A line with a cost but no sales amount still adds its cost: 40 + 50 = 90 against sales
        // of 100, so 10 / 90 gives 11.11 percent.
        QTest::newRow("cost without sales")
            << QVariantList { satir({ { "SON_ALIS", 40 } }), satir({ { "LINENET", 100 }, { "SON_ALIS", 50 } }) }
            << 100.0 << 90.0 << 10.0 << 11.11;
        // A cost of 0 is a cost, unlike a missing one, so the line counts and its whole 100 is
        // profit. The rate is then 0, since there is nothing to divide by.
        QTest::newRow("zero cost") << QVariantList { satir({ { "LINENET", 100.0 }, { "SON_ALIS", 0.0 } }) } << 100.0
                                   << 0.0 << 100.0 << 0.0;
        QTest::newRow("no line carries a cost")
            << QVariantList { satir({ { "LINENET", 100.0 } }) } << 0.0 << 0.0 << 0.0 << 0.0;
        // The amount arrives as text with a decimal comma and must be read as 30.5. The profit is
        // 30.5 - 61 = -30.5, which is -50 percent of the cost.
        QTest::newRow("a loss") << QVariantList { satir({ { "LINENET", "30,5" }, { "SON_ALIS", 61 } }) } << 30.5 << 61.0
                                << -30.5 << -50.0;
        QTest::newRow("nothing") << QVariantList {} << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void ozet()
    {
        QFETCH(QVariantList, satirlar);
        // The expected rates have two decimals and QTEST compares doubles almost exactly, so ozet
        // has to round: 15.3846 would not match 15.38.
        const QVariantMap o = BelgeDetaySistemBack::ozet(satirlar);
        QTEST(o.value("ToplamTutar").toDouble(), "tutar");
        QTEST(o.value("ToplamMaliyet").toDouble(), "maliyet");
        QTEST(o.value("ToplamKarTutari").toDouble(), "kar");
        QTEST(o.value("OrtalamaKar").toDouble(), "ortalama");
        // The lines come back unchanged and complete, including those that were left out of the
        // sums.
        QCOMPARE(o.value("Detaylar").toList(), satirlar);
    }

    // The profit rate decides first, and the defined price matters only for a line that makes a
    // profit.
    void satirDurumu_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<int>("durum");
        QTest::addColumn<uint>("renk");
        const int zarar = int(BelgeDetaySistemBack::Durum::Zarar);
        const int altinda = int(BelgeDetaySistemBack::Durum::FiyatAltinda);
        const int uygun = int(BelgeDetaySistemBack::Durum::Uygun);
        // The price of 100 is also below the defined 120, yet the line counts as a loss, because
        // the rate of -5 takes precedence.
        QTest::newRow("loss") << satir({ { "KAR_ORANI", -5 }, { "TANIMLI_SATIS", 120 }, { "PRICE", 100 } }) << zarar
                              << 0x7DF44336u;
        // A rate of exactly 0 belongs to the losses, and so does a missing rate in the next row.
        QTest::newRow("no profit") << satir({ { "KAR_ORANI", 0 } }) << zarar << 0x7DF44336u;
        QTest::newRow("no rate") << satir({ { "PRICE", 100 } }) << zarar << 0x7DF44336u;
        // This state differs from the suitable one, but both share one colour. A test of the
        // colour alone could not tell them apart.
        QTest::newRow("below the defined price")
            << satir({ { "KAR_ORANI", 10 }, { "TANIMLI_SATIS", 120 }, { "PRICE", 100 } }) << altinda << 0x734CAF4Fu;
        // Equal prices are not below the defined price, so the comparison has to be strict.
        QTest::newRow("at the defined price")
            << satir({ { "KAR_ORANI", 10 }, { "TANIMLI_SATIS", 100 }, { "PRICE", 100 } }) << uygun << 0x734CAF4Fu;
        QTest::newRow("no defined price") << satir({ { "KAR_ORANI", 10 }, { "PRICE", 100 } }) << uygun << 0x734CAF4Fu;
    }
    void satirDurumu()
    {
        QFETCH(QVariantMap, satir);
        QTEST(int(BelgeDetaySistemBack::durum(satir)), "durum");
        // QColor::rgba gives the alpha in the highest byte, so the expected values fix the
        // transparency of the row as well as its colour.
        QTEST(uint(BelgeDetaySistemBack::satirRengi(satir).rgba()), "renk");
    }

    // The discounts of a line are stored as JSON text. Anything that does not decode to a list
    // with entries gives an empty text instead of an error.
    void indirimler_data()
    {
        QTest::addColumn<QVariant>("json");
        QTest::addColumn<QString>("metin");
        QTest::newRow("three") << QVariant(R"([{"INDIRIM_ORANI":10},{"INDIRIM_ORANI":5},{"INDIRIM_ORANI":2}])")
                               << "10% - 5% - 2%";
        // A fraction keeps its decimal point and whole rates show no decimals, unlike the profit
        // column, which writes 12,50% with a comma.
        QTest::newRow("fraction") << QVariant(R"([{"INDIRIM_ORANI":2.5}])") << "2.5%";
        QTest::newRow("undecodable") << QVariant("[{\"INDIRIM_ORANI\":") << "";
        // Valid JSON is not enough: a single object with the right key is refused because the
        // outer value must be a list.
        QTest::newRow("not a list") << QVariant(R"({"INDIRIM_ORANI":10})") << "";
        QTest::newRow("no entry") << QVariant("[]") << "";
        QTest::newRow("missing") << QVariant() << "";
    }
    void indirimler()
    {
        QFETCH(QVariant, json);
        QTEST(BelgeDetaySistemBack::indirimlerMetni(json), "metin");
    }

    // The discount rate of the whole order, shown in front of the discount total. It stays empty
    // when either amount is missing or zero.
    void indirimOrani_data()
    {
        QTest::addColumn<QVariantMap>("siparis");
        QTest::addColumn<QString>("metin");
        // 20 of 200 is 10 percent. The space at the end is part of the expected text.
        QTest::newRow("ten percent") << satir({ { "GROSSTOTAL", 200 }, { "TOTALDISCOUNTS", 20 } }) << "(% 10,00) ";
        QTest::newRow("no discount") << satir({ { "GROSSTOTAL", 200 }, { "TOTALDISCOUNTS", 0 } }) << "";
        QTest::newRow("discount missing") << satir({ { "GROSSTOTAL", 200 } }) << "";
        // A gross total of 0 cannot be divided by, so the text is empty although a discount is
        // given.
        QTest::newRow("zero gross") << satir({ { "GROSSTOTAL", 0 }, { "TOTALDISCOUNTS", 20 } }) << "";
        QTest::newRow("gross missing") << satir({ { "TOTALDISCOUNTS", 20 } }) << "";
    }
    void indirimOrani()
    {
        QFETCH(QVariantMap, siparis);
        QTEST(BelgeDetaySistemBack::indirimOraniMetni(siparis), "metin");
    }

    // Texts of single table cells, asked from the model's static function without building a
    // model.
    void hucreler_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QString>("metin");
        using M = BelgeDetaySistemModeli;
        // The net unit price is the line total divided by the amount: 90 / 4 = 22.5, written with
        // the currency and two decimals.
        QTest::newRow("net unit price") << satir({ { "DOVIZ", "TL" }, { "LINENET", 90 }, { "AMOUNT", 4 } })
                                        << int(M::NetBirimFiyat) << "TL 22,50";
        // With an amount of 0 the division is skipped and the cell shows zero.
        QTest::newRow("net unit price without amount")
            << satir({ { "DOVIZ", "TL" }, { "LINENET", 90 }, { "AMOUNT", 0 } }) << int(M::NetBirimFiyat) << "TL 0,00";
        // Equal prices with and without VAT mean that VAT is not in the price. The values are an
        // integer 10 and a double 10.0, so they must be compared as numbers.
        QTest::newRow("vat excluded") << satir({ { "KDV_HARIC_PRICE", 10 }, { "PRICE", 10.0 } }) << int(M::Kdv)
                                      << "Hariç";
        QTest::newRow("vat included") << satir({ { "KDV_HARIC_PRICE", 8.47 }, { "PRICE", 10.0 } }) << int(M::Kdv)
                                      << "Dahil";
        // The item name wins when both texts are present, and LINEEXP steps in only when there is
        // no name.
        QTest::newRow("item name") << satir({ { "IS_DEFINITION", "Çay" }, { "LINEEXP", "not" } }) << int(M::Malzeme)
                                   << "Çay";
        QTest::newRow("line text for a name") << satir({ { "LINEEXP", "hizmet" } }) << int(M::Malzeme) << "hizmet";
        // A line without a date shows the first day of the Unix epoch, not an empty cell.
        QTest::newRow("no delivery date") << satir({}) << int(M::TeslimTarihi) << "01.01.1970";
        QTest::newRow("delivery date") << satir({ { "DUEDATE", "2024-06-03T00:00:00" } }) << int(M::TeslimTarihi)
                                       << "03.06.2024";
        QTest::newRow("profit rate") << satir({ { "KAR_ORANI", 12.5 } }) << int(M::Kar) << "12,50%";
    }
    void hucreler()
    {
        QFETCH(QVariantMap, satir);
        QFETCH(int, sutun);
        QTEST(BelgeDetaySistemModeli::hucre(satir, sutun), "metin");
    }

    // Loads the lines through the service and checks the request, the sums and the answer to a
    // malformed body.
    void detayCagrisi()
    {
        m_o->servis->sonucVer(detaylar, 1,
            QVariantList { satir({ { "LINENET", 100 }, { "SON_ALIS", 80 }, { "KAR_ORANI", 25 } }),
                satir({ { "LINENET", 10 }, { "SON_ALIS", 12 }, { "KAR_ORANI", -16 } }) });
        // Both lines carry a cost, so the profit is 110 - 92 = 18. The loss on the second line
        // reduces the total.
        BelgeDetaySistemBack back;
        const QVariantMap o = bekle(back.detayListele(55));
        QCOMPARE(m_o->servis->isteklerYolu(detaylar).first().form.value("orfiche_ref"), QStringLiteral("55"));
        QCOMPARE(o.value("Detaylar").toList().size(), 2);
        QCOMPARE(o.value("ToplamKarTutari").toDouble(), 18.0);

        // a broken answer: no lines and zero sums, the screen stays quiet
        for (const QVariant &bozuk : { QVariant(QVariantMap { { "a", 1 } }), QVariant() }) {
            // The code still says success here; only the body is wrong, once a map in place of a
            // list and once nothing at all.
            m_o->servis->sonucVer(detaylar, 1, bozuk);
            const QVariantMap b = bekle(back.detayListele(55));
            QVERIFY(b.value("Detaylar").toList().isEmpty());
            QCOMPARE(b.value("OrtalamaKar").toDouble(), 0.0);
        }
    }

    // Checks how the references stored in an order are turned into readable texts with the help of
    // the constant lists.
    void belgeBilgileri()
    {
        M_SABIT_MODEL m;
        m.odemePlanlari = { QVariantMap { { "LOGICALREF", 3 }, { "DEFINITION_", "30 gün" } },
            QVariantMap { { "LOGICALREF", 4 }, { "DEFINITION_", "60 gün" } } };
        m.ticariIslemGruplari = { QVariantMap { { "GCODE", "BAYI" }, { "GDEF", "Bayiler" } } };
        m.tasiyicilar = { QVariantMap { { "CODE", "ARAS" }, { "TITLE", "Aras Kargo" } } };
        // PAYDEFREF 4 points at the second plan, so taking the first entry would fail. No carrier
        // has the code YOK, and the null GENEXP3 must become an empty text.
        const QVariantMap s = siparis({ { "PAYDEFREF", 4 }, { "TRADINGGRP", "BAYI" }, { "SHPAGNCOD", "YOK" },
            { "GENEXP1", "bir" }, { "GENEXP3", QVariant() } });
        // The address joins name and first address line with a dash. A null ADDR1 leaves the dash
        // in place, which gives "Depo - ".
        const QVariantMap b = BelgeDetaySistemPageState::belgeBilgileri(
            s, m, QVariantMap { { "NAME", "Depo" }, { "ADDR1", QVariant() } });
        QCOMPARE(b.value("ODEME_PLANI").toString(), QStringLiteral("60 gün"));
        QCOMPARE(b.value("TICARI_ISLEM_GRUBU").toString(), QStringLiteral("Bayiler"));
        QCOMPARE(b.value("TASIYICI_KODU").toString(), QString());
        QCOMPARE(b.value("SEVK_ADRESI").toString(), QStringLiteral("Depo - "));
        QCOMPARE(b.value("ACIKLAMA1").toString(), QStringLiteral("bir"));
        QCOMPARE(b.value("ACIKLAMA3").toString(), QString());
        // Without any shipping address the text is empty, with no lone dash.
        QCOMPARE(
            BelgeDetaySistemPageState::belgeBilgileri(s, m, std::nullopt).value("SEVK_ADRESI").toString(), QString());
        // The size fixes the set of entries, so adding or dropping a key in belgeBilgileri fails
        // here even when the values above still match.
        QCOMPARE(b.size(), 7);
    }

    // Opens the detail page for one order, checks it before and after its lines arrive, then
    // clicks a line.
    void detayEkrani()
    {
        m_o->servis->sonucVer(detaylar, 1,
            QVariantList { satir({ { "LINENET", 100 }, { "SON_ALIS", 80 }, { "KAR_ORANI", 25 },
                { "IS_DEFINITION", "Çay" }, { "STOCKREF", 7 }, { "CLIENTREF", 42 } }) });
        BelgeDetaySistemPage sayfa(siparis({ { "DEPO_ADI", QVariant() } }));
        // The tester follows the model's signals from here on. It has to be attached before the
        // rows arrive, so that their insertion is checked too.
        QAbstractItemModelTester tester(sayfa.model());
        // the cost rows show 0 until the lines are in
        QCOMPARE(sayfa.findChild<QLabel *>("maliyetToplam")->text(), QStringLiteral("0,00"));
        // The lines come through a coroutine, so they appear only after the event loop has run.
        // The labels below are read after this wait for that reason.
        QTRY_COMPARE(sayfa.model()->rowCount(), 1);
        QCOMPARE(sayfa.findChild<QLabel *>("maliyetToplam")->text(), QStringLiteral("80,00"));
        // 100 sold at a cost of 80 leaves 20, and 20 / 80 is 25 percent.
        QCOMPARE(sayfa.findChild<QLabel *>("ortalamaKar")->text(), QStringLiteral("25,00"));
        QCOMPARE(sayfa.findChild<QLabel *>("indirimToplamOn")->text(), QStringLiteral("(% 10,00) "));
        QCOMPARE(sayfa.findChild<QLabel *>("depoAdi")->text(), QStringLiteral("Ambar belirtilmemiş"));
        QCOMPARE(sayfa.model()->headerData(BelgeDetaySistemModeli::SatisToplam, Qt::Horizontal).toString(),
            QStringLiteral("S. Toplam"));

        QString sinif;
        QVariantMap argumanlar;
        // Replaces the function that opens pages with one that only records the name and
        // arguments. It finishes at once, as if the opened page had been closed.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            sinif = s;
            argumanlar = a;
            co_return QVariant();
        };
        // The signal is emitted directly, and the results are compared without a wait, so the
        // handler must reach the opener within this call.
        Q_EMIT sayfa.tablo()->clicked(sayfa.model()->index(0, 2));
        QCOMPARE(sinif, QStringLiteral("StokFiyatListesiPage"));
        QCOMPARE(argumanlar.value("urunAdi").toString(), QStringLiteral("Çay"));
        QCOMPARE(argumanlar.value("stokId").toInt(), 7);
        QCOMPARE(argumanlar.value("cariId").toInt(), 42);
    }

    // The report page opens only for a customer found in the local store. An unknown or missing
    // reference opens nothing.
    void musteriRaporlari_data()
    {
        QTest::addColumn<QVariant>("cari");
        QTest::addColumn<QString>("acilan");
        QTest::newRow("stored customer") << QVariant(42) << "MusteriAnaRaporlarPage";
        QTest::newRow("customer not stored here") << QVariant(404) << "";
        QTest::newRow("no customer") << QVariant() << "";
    }
    void musteriRaporlari()
    {
        QFETCH(QVariant, cari);
        QString acilan;
        QVariantMap argumanlar;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan = s;
            argumanlar = a;
            co_return QVariant();
        };
        // The state object is enough here, so no page is built and the method gets a null parent.
        BelgeDetaySistemPageState st(siparis({ { "CLIENTREF", cari } }));
        bekle(st.musteriDetayMetod(nullptr));
        QTEST(acilan, "acilan");
        // The arguments are filled only when a page was opened. The code 120.42 shows that the
        // stored card was passed on, not just its reference.
        if (!acilan.isEmpty())
            QCOMPARE(argumanlar.value("cari").toMap().value("CODE").toString(), QStringLiteral("120.42"));
    }

    // The order starts with STATUS 1. Approving sends 4 and refusing sends 2, and the page asks to
    // be closed in each case, even when the service answers the save with 0.
    void detayKarariEkraniKapatir_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<int>("status");
        QTest::newRow("approve") << "onaylaButonu" << 1 << 4;
        QTest::newRow("refuse") << "reddetButonu" << 1 << 2;
        QTest::newRow("refuse, save failed") << "reddetButonu" << 0 << 2;
    }
    void detayKarariEkraniKapatir()
    {
        QFETCH(QString, buton);
        QFETCH(int, sonuc);
        m_o->servis->sonucVer(kaydet, sonuc);
        BelgeDetaySistemPage sayfa(siparis());
        // The spy has to exist before the click, or the closing signal could be missed.
        QSignalSpy kapat(&sayfa.state(), &BelgeDetaySistemPageState::kapat);
        KwBetik betik;
        // Queues a yes for the confirmation. The answer must be in place before the click that
        // brings up the question.
        betik.onay(true);
        sayfa.findChild<QPushButton *>(buton)->click();
        QTRY_COMPARE(kapat.size(), 1);
        const auto istekler = m_o->servis->isteklerYolu(kaydet);
        QCOMPARE(istekler.size(), 1);
        // The order travels as JSON text inside one form field, so it has to be parsed before its
        // status can be read.
        const QVariantMap giden = KavJson::parse(istekler.first().form.value("logo_siparis_json").toUtf8()).toMap();
        QTEST(giden.value("STATUS").toInt(), "status");
        QCOMPARE(istekler.first().form.value("onay_ret_aciklama"), QString()); // no reason asked here
    }

    // Handing the order to an authorised user goes through its own service path with the order's
    // reference. The page closes and the order itself is not saved.
    void detayYetkiliyeGonderir()
    {
        m_o->servis->sonucVer(yetkiliye, 1, 1);
        BelgeDetaySistemPage sayfa(siparis());
        QSignalSpy kapat(&sayfa.state(), &BelgeDetaySistemPageState::kapat);
        KwBetik betik;
        betik.onay(true);
        sayfa.findChild<QPushButton *>("onayaGonderButonu")->click();
        QTRY_COMPARE(kapat.size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu(yetkiliye).first().form.value("kaynakRef"), QStringLiteral("55"));
        QVERIFY(m_o->servis->isteklerYolu(kaydet).isEmpty());
    }

    // A user who may approve only collections gets one alert, the page asks to be closed, and no
    // save is sent. The confirmation is never asked, although a yes is queued.
    void detayKarariYetkiIster()
    {
        kullanici(2, R"({"YETKI_ROOT":{"BELGE_YETKI":{"TAHSILAT_ONAYLAMA":1}}})");
        BelgeDetaySistemPage sayfa(siparis());
        QSignalSpy kapat(&sayfa.state(), &BelgeDetaySistemPageState::kapat);
        KwBetik betik;
        betik.onay(true);
        sayfa.findChild<QPushButton *>("onaylaButonu")->click();
        QTRY_COMPARE(kapat.size(), 1);
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(m_o->servis->isteklerYolu(kaydet).isEmpty());
    }

    // The tiles on the approval page follow the user's rights.
    void kutular_data()
    {
        QTest::addColumn<int>("authId");
        QTest::addColumn<QString>("yetki");
        QTest::addColumn<QStringList>("adlar");
        const QStringList hepsi { "Sipariş", "Transfer", "Tahsilat" };
        // AUTH_ID 1 sees all three tiles even with an empty set of rights.
        QTest::newRow("administrator, no rights") << 1 << "{}" << hepsi;
        QTest::newRow("collections only")
            << 2 << R"({"YETKI_ROOT":{"BELGE_YETKI":{"TAHSILAT_ONAYLAMA":1}}})" << QStringList { "Tahsilat" };
        // A right stored as 0 hides its tile just like a right that is absent.
        QTest::newRow("orders and transfers")
            << 3
            << R"({"YETKI_ROOT":{"BELGE_YETKI":{"SIPARIS_ONAYLAMA":1,"TRANSFER_ONAYLAMA":1,"TAHSILAT_ONAYLAMA":0}}})"
            << QStringList { "Sipariş", "Transfer" };
        QTest::newRow("none") << 2 << "{}" << QStringList();
    }
    void kutular()
    {
        QFETCH(int, authId);
        QFETCH(QString, yetki);
        kullanici(authId, yetki);
        OnaylamaPage sayfa;
        QStringList adlar;
        for (const QLabel *l : sayfa.findChildren<QLabel *>("kwSmallCardBaslik"))
            adlar << l->text();
        QTEST(adlar, "adlar");
        // each tile opens its screen by name
        QStringList acilan;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilan << s;
            co_return QVariant();
        };
        // Each tile shown must open exactly one page. The names are compared only for the full
        // set, where their order is known.
        for (KwSmallCard *k : sayfa.findChildren<KwSmallCard *>())
            Q_EMIT k->tiklandi();
        QCOMPARE(acilan.size(), adlar.size());
        if (adlar.size() == 3)
            QCOMPARE(acilan, (QStringList { "SiparisOnaylamaPage", "TransferOnaylamaPage", "TahsilatOnaylamaPage" }));
    }

    // The lines below the customer's name in the order list. The last one, naming the approver and
    // the state, appears only for an order that was handed on.
    void siparisSatiri_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<QStringList>("satirlar");
        QTest::newRow("never handed on") << siparis() << QStringList { "Ali - Merkez", "SS-7", "10.05.2024" };
        // A null salesman leaves an empty text before the dash, while a null warehouse gets a
        // replacement text.
        QTest::newRow("no warehouse") << siparis({ { "DEPO_ADI", QVariant() }, { "SLSMAN_DEFINITION", QVariant() } })
                                      << QStringList { " - Ambar belirtilmemiş", "SS-7", "10.05.2024" };
        // Here -2 means the same as no approver, even though a name is present, while -1 in the
        // next row counts as handed on.
        QTest::newRow("approver -2") << siparis({ { "TBX_CLIENT_ID_YETKILI", -2 }, { "YETKILI_CLIENT_NAME", "Veli" } })
                                     << QStringList { "Ali - Merkez", "SS-7", "10.05.2024" };
        QTest::newRow("handed on") << siparis(
            { { "TBX_CLIENT_ID_YETKILI", -1 }, { "YETKILI_CLIENT_NAME", "Veli" }, { "DURUM", "Bekliyor" } })
                                   << QStringList { "Ali - Merkez", "SS-7", "10.05.2024", "(Veli Bekliyor)" };
        // The reference may arrive as text, so it has to be converted to a number before it is
        // compared.
        QTest::newRow("handed on, as text")
            << siparis({ { "TBX_CLIENT_ID_YETKILI", "8" }, { "YETKILI_CLIENT_NAME", "Veli" }, { "DURUM", "Onayladı" } })
            << QStringList { "Ali - Merkez", "SS-7", "10.05.2024", "(Veli Onayladı)" };
    }
    void siparisSatiri()
    {
        QFETCH(QVariantMap, satir);
        QTEST(SiparisOnaylamaPageState::altSatirlar(satir), "satirlar");
    }

    // Follows the approval list through loading, a refusal, a search with a malformed answer, and
    // opening the detail.
    void onayEkrani()
    {
        m_o->servis->sonucVer(liste, 1, QVariantList { siparis(), siparis({ { "LOGICALREF", 56 } }) });
        m_o->servis->sonucVer(kaydet, 1);
        SiparisOnaylamaPage sayfa;
        QTRY_COMPARE(sayfa.state().satirlar().size(), 2);
        QCOMPARE(sayfa.findChildren<QToolButton *>("eylem4").size(), 2);
        QCOMPARE(m_o->servis->isteklerYolu(liste).first().form.value("status"), QStringLiteral("1"));

        // a decision from the row, then the list again
        m_o->servis->temizle();
        KwBetik betik;
        betik.onay(true);
        // Index 1 is the second row, so the request must carry reference 56. A handler bound to
        // the wrong row would send 55.
        sayfa.findChildren<QToolButton *>("eylem2").at(1)->click();
        // The reload comes last, so waiting for it means the save has been sent as well. The next
        // check fixes the order: first the save, then the list.
        QTRY_COMPARE(m_o->servis->isteklerYolu(liste).size(), 1);
        QCOMPARE(m_o->servis->istekler.first().path, kaydet);
        const QVariantMap giden
            = KavJson::parse(m_o->servis->isteklerYolu(kaydet).first().form.value("logo_siparis_json").toUtf8())
                  .toMap();
        QCOMPARE(giden.value("STATUS").toInt(), 2);
        QCOMPARE(giden.value("LOGICALREF").toInt(), 56);

        // an empty search is sent as it stands; a list that does not come keeps the rows
        m_o->servis->temizle();
        m_o->servis->sonucVer(liste, 1, QVariantMap { { "a", 1 } });
        sayfa.arama()->alan()->clear();
        QTest::keyClick(sayfa.arama()->alan(), Qt::Key_Return);
        QTRY_COMPARE(m_o->servis->isteklerYolu(liste).size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu(liste).first().form.value("aranan"), QString());
        // A lookup returns an empty text for a missing field too, so only this check shows that
        // the field was really sent.
        QVERIFY(m_o->servis->isteklerYolu(liste).first().form.contains("aranan"));
        // The request is recorded before its answer is handled. The pause gives the answer time to
        // arrive, so a wrongly cleared list would show.
        QTest::qWait(50);
        QCOMPARE(sayfa.state().satirlar().size(), 2);

        // the detail opens with the row; the list reloads when it closes
        m_o->servis->temizle();
        QVariantMap acilan;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan = a;
            acilan.insert("sinif", s);
            co_return QVariant();
        };
        // The replaced opener returns at once, so the detail counts as closed and the reload
        // follows without further action.
        Q_EMIT sayfa.findChildren<KwTiklanabilir *>("siparisSatiri").first()->tiklandi();
        QTRY_COMPARE(m_o->servis->isteklerYolu(liste).size(), 1);
        QCOMPARE(acilan.value("sinif").toString(), QStringLiteral("BelgeDetaySistemPage"));
        QCOMPARE(acilan.value("satir").toMap().value("LOGICALREF").toInt(), 55);
    }

    // Without the right to approve orders the page shows one alert on opening and loads no list.
    void onayEkraniYetkiIster()
    {
        kullanici(2, R"({"YETKI_ROOT":{"BELGE_YETKI":{"TAHSILAT_ONAYLAMA":1}}})");
        KwBetik betik;
        betik.onay(true);
        SiparisOnaylamaPage sayfa;
        QTRY_COMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // An absence cannot be waited for, so the short pause leaves room for a late request
        // before the check.
        QTest::qWait(50);
        QVERIFY(m_o->servis->isteklerYolu(liste).isEmpty());
    }

    // A refused reload: the bar is the one message, with the service's text when it sent
    // one, over the orders kept; a list without a code is no answer. It goes into the log.
    void reddedilenListeNedeniniSoyler_data()
    {
        QTest::addColumn<QVariant>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QVariant>("govde");
        QTest::newRow("refused with a text") << QVariant(0) << "Onay servisi kapalı" << QVariant();
        QTest::newRow("refused without a text") << QVariant(0) << QString() << QVariant();
        // The body holds one order while the page shows two. A count of 2 at the end therefore
        // proves that the body was not taken over.
        QTest::newRow("a list without a code") << QVariant() << "Sunucu meşgul" << QVariant(QVariantList { siparis() });
        QTest::newRow("a list under a failure code") << QVariant(99) << QString() << QVariant(QVariantList { siparis() });
    }
    void reddedilenListeNedeniniSoyler()
    {
        QFETCH(QVariant, kod);
        QFETCH(QString, mesaj);
        QFETCH(QVariant, govde);
        m_o->servis->sonucVer(liste, 1, QVariantList { siparis(), siparis({ { "LOGICALREF", 56 } }) });
        SiparisOnaylamaPage sayfa;
        QTRY_COMPARE(sayfa.state().satirlar().size(), 2);
        IslemSonucu cevap;
        // A missing code must stay apart from the code 0, so a null value becomes an empty
        // optional instead of being converted to 0.
        cevap.Sonuc = kod.isNull() ? std::nullopt : std::optional<qint64>(kod.toLongLong());
        cevap.SonucMesaji = mesaj;
        cevap.SonucJSON = govde;
        m_o->servis->sonucVer(liste, cevap);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // The log files are counted before the reload, so only what this failure adds is measured.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        bekle(sayfa.state().sistemSiparisListesiMetod());
        QCOMPARE(sayfa.state().satirlar().size(), 2);
        QCOMPARE(sayfa.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        QLabel *neden = sayfa.findChild<QLabel *>("yuklemeHatasiNedeni");
        // The label for the reason may be absent. It then counts as an empty text, which is what
        // the rows without a message expect.
        QCOMPARE(neden ? neden->text() : QString(), mesaj);
        QCOMPARE(sayfa.findChild<QLabel *>("yuklemeHatasiKalan")->text(),
            Static::getLangData("Gösterilen kayıtlar önceki yüklemeden."));
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        // The log file may be written after the method has returned, so the count is polled.
        // Exactly one file more is expected.
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
    }
};

// The class is declared in a source file with Q_OBJECT, so the moc include below has to stay for
// its generated code to be compiled in.
KAV_TEST(SiparisOnaylamaTest)
#include "tst_SiparisOnaylamaTest.moc"
