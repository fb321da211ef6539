/*
 * Drives the dispatch lists and their home page against a fake server: rows go in as prepared
 * answers, and the tests check what the list states keep, in which order, what they request and
 * which page they open. The helpers build rows and write permissions and the user name to local
 * storage, where the states find them. Before a test, init installs a fresh environment, a script
 * that answers questions, and a page opener that only records. Since these, the menu records and
 * the language are shared, a test must set up its answers and permissions before it starts the
 * state's tasks, and cleanup puts the shared parts back.
 */
#include "../BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Yetki.h"
#include "sevk_islemleri/KontrolluSevkListeState.h"
#include "sevk_islemleri/KontrolluSevkSiparisPage.h"
#include "sevk_islemleri/SevkIslemleriAnasayfaPage.h"

#include <QDialog>
#include <QTest>

namespace {

// The same path constants serve to prepare an answer and to look up the requests that were made,
// so both sides of a test stay in step.
const QString siparisYolu = QStringLiteral("/api/Belge/LogoSiparisListesi");
const QString fisYolu = QStringLiteral("/api/Belge/LogoStokFisListesi");
const QString takipYolu = QStringLiteral("/api/Belge/UpdateDocTrackingNumbers");

// Builds a list row with nothing shipped of 10, then lays ek over it: a valid value replaces or
// adds a field, an invalid QVariant removes it. So satir(2, { { "TRCODE", 2 } }) differs from
// satir(2) in one field.
QVariantMap satir(qint64 ref, const QVariantMap &ek = {})
{
    QVariantMap m { { "LOGICALREF", ref }, { "TRCODE", 1 }, { "TOPLAM_MIKTAR", 10 }, { "SEVKEDILEN_MIKTAR", 0 } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it) {
        if (it.value().isValid())
            m.insert(it.key(), it.value());
        else
            m.remove(it.key());
    }
    return m;
}

// Reduces rows to their LOGICALREF values so that order and filtering show in one comparison. The
// element type has to stay qint64, because QTEST compares with a data column of exactly that type.
QList<qint64> refler(const QList<QVariantMap> &l)
{
    QList<qint64> r;
    for (const QVariantMap &m : l)
        r << m.value("LOGICALREF").toLongLong();
    return r;
}

// Replaces the whole stored "yetki" entry with one that holds just these document permissions,
// nested as YETKI_ROOT, then BELGE_YETKI. A second call therefore drops what the first one set.
void yetki(const QVariantMap &belge)
{
    KavLocalStorage().setLocalStorageString(L("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT", QVariantMap { { "BELGE_YETKI", belge } } } })));
}

// Reads the stored staff record, changes the user name and writes it back, so the record's other
// fields survive.
void kullaniciAdi(const QString &ad)
{
    KavLocalStorage depo;
    QVariantMap k = depo.personel();
    k.insert("SLSMAN_USERNAME", ad);
    depo.setLocalStorageString(L("personel"), QString::fromUtf8(KavJson::yaz(k)));
}

} // namespace

// The dispatch home, the lists of orders and stock slips to prepare and their order.
class KontrolluSevkListeleriTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    // Queues the answers to confirmation questions with onay() and keeps the questions that were
    // asked in sorulanlar.
    std::unique_ptr<KwBetik> m_betik;
    // Class names of the pages a state asked to open, in order; m_argumanlar holds the matching
    // arguments at the same index.
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    // Qt Test calls this before every data row, not just once per test function, so no recorded
    // page or queued answer passes from one row to the next.
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_acilan.clear();
        m_argumanlar.clear();
        // Stands in for real navigation. The coroutine awaits nothing and returns an empty result,
        // so a state that waits for the opened page goes on as if it had closed at once. That is
        // what lets siparisAcilir check the reload that follows.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            m_argumanlar << a;
            co_return QVariant();
        };
    }
    // Runs after a failed row too, when a dialog or snack bar may still be open. The menu records
    // and the language are static and would otherwise leak: listeBasligi switches to English,
    // while other tests compare Turkish texts. The environment goes last, the reverse of init.
    void cleanup()
    {
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        Yetki::sayfalar().clear();
        Static::dilDosyasiYukle(QStringLiteral("tr"));
        m_o.reset();
    }

    // Expected orders are LOGICALREF values, which takipSirasi assigns as position plus one. In
    // the first row the numbers 1, 3 and 12 sit at positions 3, 1 and 5, giving 3, 1, 5; the two
    // without a number follow as 2, 4. 12 after 3 also shows that the comparison is numeric, not
    // textual.
    void takipSirasi_data()
    {
        QTest::addColumn<QVariantList>("numaralar");
        QTest::addColumn<QList<qint64>>("sira");
        const QVariant yok;
        QTest::newRow("unnumbered last, in their order")
            << QVariantList { 3, "", 1, yok, 12 } << QList<qint64> { 3, 1, 5, 2, 4 };
        // Text that is no number differs from an absent one: "abc" and "null" sort as 0, ahead of
        // 1, and keep their order between themselves.
        QTest::newRow("no whole number counts as 0") << QVariantList { 1, "abc", "null" } << QList<qint64> { 2, 1, 3 };
        // The number 2 and the text "2" are equal here, so the sort must both convert the text and
        // be stable.
        QTest::newRow("equal numbers keep their order") << QVariantList { 2, "2", 1 } << QList<qint64> { 3, 1, 2 };
    }
    void takipSirasi()
    {
        QFETCH(QVariantList, numaralar);
        QList<QVariantMap> l;
        for (int i = 0; i < numaralar.size(); ++i) {
            QVariantMap m { { "LOGICALREF", i + 1 } };
            // An invalid value leaves the field out altogether, which is a different input from a
            // field that is present but empty.
            if (numaralar.at(i).isValid())
                m.insert("DOCTRACKINGNR", numaralar.at(i));
            l << m;
        }
        TakipNoSiraliListe::sirala(l);
        QTEST(refler(l), "sira");
    }

    // Checks filtering, sorting and the per-row text and colour on a single answer. Orders 1 (10
    // of 10 shipped) and 5 (12 of 10, sent as text) drop out; the rest sort by tracking number, 3
    // with 1, 4 with 2, and 2 last without one.
    void siparisListesi()
    {
        m_o->servis->sonucVer(siparisYolu, 1,
            QVariantList { satir(1, { { "SEVKEDILEN_MIKTAR", 10 } }), satir(2, { { "SEVKEDILEN_MIKTAR", 4 } }),
                satir(3, { { "TRCODE", 2 }, { "DOCTRACKINGNR", 1 } }),
                satir(4, { { "SEVKEDILEN_MIKTAR", 4 }, { "CLOSED", 1 }, { "DOCTRACKINGNR", 2 } }),
                satir(5, { { "SEVKEDILEN_MIKTAR", "12" } }) });
        KontrolluSevkSiparisPageState s(2, L("KontrolluSevkPageSiparisFatura"));
        bekle(s.sistemSiparisleriGetir());
        QCOMPARE(refler(s.satirlar), (QList<qint64> { 3, 4, 2 }));
        // For orders TRCODE 1 is a sale and 2 a purchase; both getters keep the order of satirlar.
        QCOMPARE(refler(s.satislar()), (QList<qint64> { 4, 2 }));
        QCOMPARE(refler(s.satinalmalar()), (QList<qint64> { 3 }));
        // Index 2 is order 2, with 4 of 10 shipped.
        QCOMPARE(KontrolluSevkSiparisPageState::aciklamaGetir(s.satirlar.at(2)), L("bir_kismi_sevk_edilmis"));
        QCOMPARE(KontrolluSevkSiparisPageState::ikonRengi(s.satirlar.at(2)), QColor(0x67, 0x3A, 0xB7));
        // Index 1 is order 4. It also has only 4 of 10 shipped, but CLOSED makes its text say that
        // all is shipped. The flag does not remove it from the list; only the quantities decide
        // that.
        QCOMPARE(KontrolluSevkSiparisPageState::aciklamaGetir(s.satirlar.at(1)), L("tumu_sevk_edilmis"));
        QCOMPARE(KontrolluSevkSiparisPageState::aciklamaGetir(s.satirlar.at(0)), L("henuz_sevkiyat_yapilmamis"));
        QCOMPARE(KontrolluSevkSiparisPageState::ikonRengi(s.satirlar.at(0)), QColor(0x9E, 0x9E, 0x9E));

        // a failed call keeps the rows
        m_o->servis->sonucVer(siparisYolu, 99, L("hata"));
        bekle(s.sistemSiparisleriGetir());
        QCOMPARE(s.satirlar.size(), 3);
    }

    // The target index counts positions before the dragged row is taken out. Moving 0 to 3
    // therefore puts row 1 in front of row 4, at final index 2, and reaching the end of four rows
    // takes the target 4. Upward moves need no such shift: 3 to 1 lands at index 1.
    void surukle_data()
    {
        QTest::addColumn<int>("eski");
        QTest::addColumn<int>("yeni");
        QTest::addColumn<QList<qint64>>("sira");
        QTest::newRow("down lands one before") << 0 << 3 << QList<qint64> { 2, 3, 1, 4 };
        QTest::newRow("to the end") << 0 << 4 << QList<qint64> { 2, 3, 4, 1 };
        QTest::newRow("up") << 3 << 1 << QList<qint64> { 1, 4, 2, 3 };
    }
    void surukle()
    {
        QFETCH(int, eski);
        QFETCH(int, yeni);
        KontrolluSevkSiparisPageState s(1, QString());
        s.satirlar = { satir(1), satir(2), satir(3), satir(4) };
        s.tasi(eski, yeni);
        QTEST(refler(s.satirlar), "sira");
    }

    void siralamaKaydi_data()
    {
        QTest::addColumn<bool>("siparis");
        QTest::addColumn<QString>("tur");
        QTest::newRow("orders") << true << "1";
        QTest::newRow("stock slips") << false << "2";
    }
    // Walks through edit mode twice, first declining and then confirming the save. Both list
    // states run through their common base class, so the request differs only in its type field,
    // "1" for orders and "2" for stock slips.
    void siralamaKaydi()
    {
        QFETCH(bool, siparis);
        yetki({ { "SEVKIYAT_BELGE_SIRALAMA", 1 } });
        QVERIFY(TakipNoSiraliListe::siralamaYetkisi());
        m_o->servis->sonucVer(takipYolu, 1);
        std::unique_ptr<TakipNoSiraliListe> s;
        if (siparis)
            s = std::make_unique<KontrolluSevkSiparisPageState>(1, QString());
        else
            s = std::make_unique<KontrolluSevkStokFisPageState>(1, QString());
        s->satirlar = { satir(1), satir(2, { { "TRCODE", 2 } }), satir(3) };
        // Gives 2, 3, 1: the target 3 equals the row count and so means the end.
        s->tasi(0, 3);
        bekle(s->toggleEditingMode());
        QVERIFY(s->duzenlemeModu);
        // The answer must be queued before the toggle that leaves edit mode, because that toggle
        // asks the question.
        m_betik->onay(false);
        bekle(s->toggleEditingMode());
        // Declining sends nothing, yet the dragged order stays on the screen. Edit mode ends all
        // the same, which is why the next toggle enters it again without a question.
        QVERIFY(m_o->servis->isteklerYolu(takipYolu).isEmpty());
        QCOMPARE(refler(s->satirlar), (QList<qint64> { 2, 3, 1 }));
        bekle(s->toggleEditingMode());
        m_betik->onay(true);
        bekle(s->toggleEditingMode());
        const auto istekler = m_o->servis->isteklerYolu(takipYolu);
        QCOMPARE(istekler.size(), 1);
        QTEST(istekler.first().form.value("type"), "tur");
        // The rows travel as JSON text inside one form field, in their displayed order and with
        // all their fields, not just their references.
        const QVariantList giden = KavJson::parse(istekler.first().form.value("siparisler").toUtf8()).toList();
        QCOMPARE(giden.size(), 3);
        QCOMPARE(giden.at(0).toMap(), satir(2, { { "TRCODE", 2 } }));
        // Four toggles, two questions: entering edit mode asks nothing, leaving it asks once.
        QCOMPARE(m_betik->sorulanlar.size(), 2);
        QCOMPARE(m_betik->sorulanlar.last(), L("showAlert: Belge Sıralamasını Kaydet"));
        QVERIFY(KwSnackBar::gorunen());
    }

    // A refusal gets the fixed text; a request lost on the way says its own error.
    void siralamaKaydiHatasi_data()
    {
        QTest::addColumn<bool>("kes");
        QTest::newRow("refused") << false;
        QTest::newRow("connection dropped") << true;
    }
    void siralamaKaydiHatasi()
    {
        QFETCH(bool, kes);
        yetki({ { "SEVKIYAT_BELGE_SIRALAMA", 1 } });
        // Result code 0 is the server's refusal, as against 1 in the successful save. In the
        // second row the dropped connection comes on top, so this answer does not get through.
        m_o->servis->sonucVer(takipYolu, 0);
        if (kes)
            m_o->servis->arizaEkle(FakeService::Ariza::BaglantiKes, 5);
        KontrolluSevkSiparisPageState s(1, QString());
        s.satirlar = { satir(1), satir(2) };
        bekle(s.toggleEditingMode());
        m_betik->onay(true);
        bekle(s.toggleEditingMode());
        QVERIFY(KwSnackBar::gorunen());
        const QStringList t = KwTest::metinler(KwSnackBar::gorunen());
        QVERIFY(t.contains(Static::getLangData(L("Hata"))));
        QVERIFY(!t.contains(Static::getLangData(L("Belge takip numaraları başarıyla güncellendi."))));
        // The fixed text must appear for the refusal and must be absent for the dropped
        // connection, where the error's own text takes its place.
        QCOMPARE(t.contains(Static::getLangData(L("Sunucudan yanıt alınamadı"))), !kes);
    }

    // Permission value 0 has to switch off both the check and the button. It is stored before the
    // page is built, since the page is searched for its edit button right after construction.
    void siralamaYetkisiYok()
    {
        yetki({ { "SEVKIYAT_BELGE_SIRALAMA", 0 } });
        QVERIFY(!TakipNoSiraliListe::siralamaYetkisi());
        m_o->servis->sonucVer(siparisYolu, 1, QVariantList {});
        KontrolluSevkSiparisPage sayfa(1, L("KontrolluSevkPageSiparisKontrol"));
        QVERIFY(!sayfa.findChild<QWidget *>(L("duzenleButonu")));
    }

    // From the reorder list a purchase order opens as one.
    void siparisAcilir_data()
    {
        QTest::addColumn<qint64>("trCode");
        QTest::addColumn<qint64>("sekme");
        QTest::addColumn<qint64>("yon");
        QTest::newRow("sales tab") << qint64(1) << qint64(1) << qint64(1);
        QTest::newRow("purchase tab") << qint64(2) << qint64(2) << qint64(2);
        QTest::newRow("reorder list, purchase") << qint64(2) << qint64(0) << qint64(2);
        QTest::newRow("reorder list, sales") << qint64(1) << qint64(0) << qint64(1);
    }
    // The tab decides the direction passed on as yon; with tab 0, the reorder list that mixes both
    // kinds, the order's TRCODE decides. So TRCODE 2 on tab 0 opens with yon 2. The tur argument
    // is the number the state was constructed with.
    void siparisAcilir()
    {
        QFETCH(qint64, trCode);
        QFETCH(qint64, sekme);
        m_o->servis->sonucVer(siparisYolu, 1, QVariantList {});
        KontrolluSevkSiparisPageState s(3, QString());
        bekle(s.siparisAc(satir(7, { { "TRCODE", trCode } }), sekme));
        QCOMPARE(m_acilan, QStringList { L("KontrolluOnaySiparisPage") });
        QTEST(m_argumanlar.first().value("yon").toLongLong(), "yon");
        QCOMPARE(m_argumanlar.first().value("tur").toLongLong(), qint64(3));
        // the list is read again when the screen closes
        QCOMPARE(m_o->servis->isteklerYolu(siparisYolu).size(), 1);
    }

    // Stock slips are sorted like orders but not filtered: slip 3 stays although 10 of 10 are
    // shipped. Only slip 2 has a tracking number and moves to the front, while 1 and 3 keep their
    // order.
    void stokFisListesi()
    {
        m_o->servis->sonucVer(fisYolu, 1,
            QVariantList { satir(1, { { "DOCTRACKINGNR", "" } }), satir(2, { { "DOCTRACKINGNR", 5 } }),
                satir(3, { { "SEVKEDILEN_MIKTAR", 10 } }) });
        KontrolluSevkStokFisPageState s(4, L("KontrolluSevkStokFisPageTransferKontrol"));
        bekle(s.fisleriGetir());
        // nothing is filtered out here
        QCOMPARE(refler(s.satirlar), (QList<qint64> { 2, 1, 3 }));
        // The state's type, 4 here, settles which slips the server is asked for: belge_turu 0 and
        // the TRCODE values 7 and 8, sent as JSON array text.
        const auto f = m_o->servis->isteklerYolu(fisYolu).value(0).form;
        QCOMPARE(f.value("belge_turu"), L("0"));
        QCOMPARE(f.value("trCodeArray"), L("[7,8]"));
        bekle(s.fisAc(s.satirlar.first()));
        QCOMPARE(m_acilan, QStringList { L("KontrolluOnayStokFisPage") });
        QCOMPARE(m_argumanlar.first().value("tur").toLongLong(), qint64(4));
    }

    // Group 0 is to prepare, group 1 is ready. The groups do not cover everything: a slip with
    // SPECODE "OK", or with no SPECODE at all, belongs to neither, while a field that is present
    // but empty counts as to prepare.
    void kontrolGruplari_data()
    {
        QTest::addColumn<QVariant>("ozelKod");
        QTest::addColumn<bool>("hazirlanacak");
        QTest::addColumn<bool>("hazir");
        QTest::newRow("empty") << QVariant(L("")) << true << false;
        QTest::newRow("WEB") << QVariant(L("WEB")) << true << false;
        QTest::newRow("HAZIR") << QVariant(L("HAZIR")) << false << true;
        QTest::newRow("OK") << QVariant(L("OK")) << false << false;
        QTest::newRow("missing") << QVariant() << false << false;
    }
    void kontrolGruplari()
    {
        QFETCH(QVariant, ozelKod);
        QVariantMap m = satir(1);
        if (ozelKod.isValid())
            m.insert("SPECODE", ozelKod);
        QTEST(KontrolluSevkStokFisIrsaliyeKontrolPageState::gruptaMi(m, 0), "hazirlanacak");
        QTEST(KontrolluSevkStokFisIrsaliyeKontrolPageState::gruptaMi(m, 1), "hazir");
    }

    // Follows one state through two document types and both groups, then a state of another type.
    // The server returns the same four slips for each request, so the differences in satirlar come
    // from the local group filter.
    void kontrolListesi()
    {
        m_o->servis->sonucVer(fisYolu, 1,
            QVariantList { satir(1, { { "SPECODE", "WEB" } }), satir(2, { { "SPECODE", "HAZIR" } }),
                satir(3, { { "SPECODE", "" } }), satir(4, { { "SPECODE", "OK" } }) });
        KontrolluSevkStokFisIrsaliyeKontrolPageState s(2);
        QCOMPARE(s.belgeTuru(), qint64(0));
        // Choosing a type only sets the filter for the next request; it loads nothing itself. The
        // requests read below by index 0, 1 and 2 depend on that, being one per fisleriGetir call.
        s.belgeTuruSec(8);
        bekle(s.fisleriGetir());
        QCOMPARE(s.title, L("Fatura"));
        QCOMPARE(refler(s.satirlar), (QList<qint64> { 1, 3 }));
        auto f = m_o->servis->isteklerYolu(fisYolu).value(0).form;
        QCOMPARE(f.value("trCodeArray"), L("[8]"));
        QCOMPARE(f.value("belge_turu"), L("1"));
        s.grup = 1;
        s.belgeTuruSec(0);
        bekle(s.fisleriGetir());
        QCOMPARE(refler(s.satirlar), (QList<qint64> { 2 }));
        f = m_o->servis->isteklerYolu(fisYolu).value(1).form;
        // Type 0 means no restriction and sends the full set 1, 7 and 8, where choosing 8 sent
        // that code alone.
        QCOMPARE(f.value("trCodeArray"), L("[1,7,8]"));

        KontrolluSevkStokFisIrsaliyeKontrolPageState irsaliye(3);
        bekle(irsaliye.fisleriGetir());
        QCOMPARE(irsaliye.title, L("İrsaliye"));
        QCOMPARE(m_o->servis->isteklerYolu(fisYolu).value(2).form.value("belge_turu"), L("0"));
    }

    // A switch to "Hazırlar" while the "Hazırlanacaklar" list still loads: the older, slower
    // answer never puts the slips to prepare under the new group.
    void eskiGrupYeniGrubuEzmez()
    {
        // Counts requests so that only the first answer is delayed. It is shared because the
        // handler is kept by the service and its const call operator could not change a counter
        // captured by value.
        auto sayi = std::make_shared<int>(0);
        m_o->servis->isleyici(fisYolu, [sayi](const FakeService::Istek &) {
            const QVariantList l { satir(1, { { "SPECODE", "WEB" } }), satir(2, { { "SPECODE", "HAZIR" } }) };
            return FakeService::sonuc(1, l, ++*sayi == 1 ? 800 : 0);
        });
        KontrolluSevkStokFisIrsaliyeKontrolPageState s(2);
        // A QCoro task starts running when it is called, so this request is already under way for
        // group 0 when grup changes on the next line.
        QCoro::Task<void> ilk = s.fisleriGetir();
        s.grup = 1;
        bekle(s.fisleriGetir());
        // The late answer must have arrived before the check, or the test would pass without
        // having tried the overlap. It also has to finish while s still exists. The move is needed
        // because a QCoro task cannot be copied.
        bekle(std::move(ilk));
        QCOMPARE(refler(s.satirlar), (QList<qint64> { 2 }));
    }

    // Slip codes do not mean the same as order codes: TRCODE 1 is a purchase invoice here but a
    // sale in the order list. Codes outside 1, 7 and 8, such as 3, fall to the general label.
    void turEtiketi_data()
    {
        QTest::addColumn<int>("trCode");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("purchase") << 1 << "Satınalma Faturası";
        QTest::newRow("retail") << 7 << "Satış Faturası";
        QTest::newRow("wholesale") << 8 << "Satış Faturası";
        QTest::newRow("return") << 3 << "Diğer";
    }
    void turEtiketi()
    {
        QFETCH(int, trCode);
        QTEST(KontrolluSevkStokFisIrsaliyeKontrolPageState::turEtiketi(satir(1, { { "TRCODE", trCode } })), "etiket");
    }

    // Another user's claim is a warning only; the signed-in user's own or none opens at once.
    void sahiplenme_data()
    {
        QTest::addColumn<QString>("sahip");
        QTest::addColumn<bool>("sorulur");
        QTest::addColumn<bool>("cevap");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("unclaimed") << "" << false << false << true;
        QTest::newRow("own") << "ayse" << false << false << true;
        QTest::newRow("another, no") << "mehmet" << true << false << false;
        QTest::newRow("another, yes") << "mehmet" << true << true << true;
    }
    // DOCODE holds the user who claimed the slip and is compared with the stored user name,
    // "ayse". For "mehmet" one question is asked, and the answer alone decides whether the page
    // opens.
    void sahiplenme()
    {
        QFETCH(QString, sahip);
        QFETCH(bool, sorulur);
        QFETCH(bool, cevap);
        QFETCH(bool, acilir);
        kullaniciAdi(L("ayse"));
        m_o->servis->sonucVer(fisYolu, 1, QVariantList {});
        const QVariantMap fis = satir(1, { { "SPECODE", "WEB" }, { "DOCODE", sahip } });
        QCOMPARE(KontrolluSevkStokFisIrsaliyeKontrolPageState::baskaKullanicida(fis), sorulur);
        // An answer is queued only when a question is expected, and the count below proves that no
        // question was asked in the other rows.
        if (sorulur)
            m_betik->onay(cevap);
        KontrolluSevkStokFisIrsaliyeKontrolPageState s(3);
        bekle(s.fisAc(fis));
        QCOMPARE(m_betik->sorulanlar.size(), sorulur ? 1 : 0);
        QCOMPARE(m_acilan.contains(L("KontrolluOnayStokFisManuelPage")), acilir);
        if (acilir)
            QCOMPARE(m_argumanlar.first().value("tur").toLongLong(), qint64(3));
    }

    // In the ready group a slip opens in the read-on detail page in delivery mode, not on the
    // preparation page. The claim plays no part there: DOCODE names a user, yet no question is
    // asked.
    void hazirFisDetayi()
    {
        m_o->servis->sonucVer(fisYolu, 1, QVariantList {});
        KontrolluSevkStokFisIrsaliyeKontrolPageState s(2);
        s.grup = 1;
        bekle(s.fisAc(satir(1, { { "SPECODE", "HAZIR" }, { "DOCODE", "başkası" } })));
        QCOMPARE(m_acilan, QStringList { L("BelgeDetayOnlinePage") });
        QCOMPARE(m_argumanlar.first().value("belgeTuru").toInt(), 3);
        QVERIFY(m_argumanlar.first().value("teslimModu").toBool());
        QVERIFY(m_betik->sorulanlar.isEmpty());
    }

    // Tiles are the children of the record whose component is SevkIslemleriPage, found through its
    // PAGE_ID 40. Page 4223 is skipped and so is 43, whose parent is 7. The tile for
    // KarsilanacakTalepFisleriPage comes last and needs no menu record, so it is present even with
    // an empty menu.
    void anasayfaKutulari_data()
    {
        QTest::addColumn<QVariantList>("sayfalar");
        QTest::addColumn<QStringList>("kutular");
        const auto kayit = [](int id, int ust, const char *bilesen) {
            return QVariantMap { { "PAGE_ID", id }, { "PARENT_PAGE_ID", ust }, { "PAGE_COMPONENT", bilesen },
                { "PAGE_NAME", bilesen }, { "CULTURE", "tr-TR" }, { "C_ACCESS", true } };
        };
        QTest::newRow("no child page") << QVariantList { kayit(40, 0, "SevkIslemleriPage") }
                                       << QStringList { "KarsilanacakTalepFisleriPage" };
        QTest::newRow("children, 4223 left out")
            << QVariantList { kayit(40, 0, "SevkIslemleriPage"), kayit(41, 40, "KontrolluSevkPageSiparisKontrol"),
                   kayit(4223, 40, "Gizli"), kayit(42, 40, "KontrolluSevkStokFisPageFaturaKontrol"),
                   kayit(43, 7, "Baska") }
            << QStringList { "KontrolluSevkPageSiparisKontrol", "KontrolluSevkStokFisPageFaturaKontrol",
                   "KarsilanacakTalepFisleriPage" };
        QTest::newRow("no dispatch entry") << QVariantList {} << QStringList { "KarsilanacakTalepFisleriPage" };
    }
    void anasayfaKutulari()
    {
        QFETCH(QVariantList, sayfalar);
        Yetki::sayfalar() = sayfalar;
        QStringList l;
        for (const QVariantMap &k : SevkIslemleriAnasayfaPage::kutular())
            l << k.value("PAGE_COMPONENT").toString();
        QTEST(l, "kutular");
        // The page builds its widgets from the same records, and names a tile "kutu_" plus the
        // component.
        SevkIslemleriAnasayfaPage sayfa;
        QVERIFY(sayfa.findChild<QWidget *>(L("kutu_KarsilanacakTalepFisleriPage")));
    }

    // A record without its own icon takes its other one, and keeps it in the user's records.
    void anasayfaIkonu()
    {
        const auto kayit = [](int id, int ust, const char *bilesen, const QVariantMap &ek = {}) {
            QVariantMap k { { "PAGE_ID", id }, { "PARENT_PAGE_ID", ust }, { "PAGE_COMPONENT", bilesen },
                { "PAGE_NAME", bilesen }, { "CULTURE", "tr-TR" }, { "C_ACCESS", true } };
            k.insert(ek);
            return k;
        };
        // Page 41 is listed in two cultures but gives one tile, so the three tiles are 41, 42 and
        // the fixed last one. Page 42 has both icons and must keep its own.
        Yetki::sayfalar() = { kayit(40, 0, "SevkIslemleriPage"),
            kayit(41, 40, "KontrolluSevkPageSiparisKontrol", { { "PAGE_FA_ICON", "fa fa-check" } }),
            kayit(41, 40, "KontrolluSevkPageSiparisKontrol", { { "PAGE_FA_ICON", "fa fa-check" }, { "CULTURE", "en-US" } }),
            kayit(42, 40, "KontrolluSevkStokFisPageFaturaKontrol",
                { { "PAGE_FA_ICON", "fa fa-file" }, { "PAGE_ION_ICON", "md-document" } }) };
        const QList<QVariantMap> l = SevkIslemleriAnasayfaPage::kutular();
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.at(0).value("PAGE_ION_ICON").toString(), L("fa fa-check"));
        QCOMPARE(l.at(1).value("PAGE_ION_ICON").toString(), L("md-document"));
        // A reference to the live list, not a copy, so it shows what kutular() wrote back. Only
        // the tr-TR record of page 41 was filled in; its en-US twin at index 2 still has no such
        // icon.
        const QVariantList &kayitlar = Yetki::sayfalar();
        QCOMPARE(kayitlar.at(1).toMap().value("PAGE_ION_ICON").toString(), L("fa fa-check"));
        QVERIFY(kayitlar.at(2).toMap().value("PAGE_ION_ICON").isNull());
        QCOMPARE(kayitlar.at(3).toMap().value("PAGE_ION_ICON").toString(), L("md-document"));
        QCOMPARE(Yetki().menuGetirPageComponent(L("KontrolluSevkPageSiparisKontrol")).toMap().value("PAGE_ION_ICON"),
            QVariant(L("fa fa-check")));
    }

    // A list's title is its menu record's name read in the chosen language, as the home's
    // tile shows it; the company's own name stays as written.
    void listeBasligi_data()
    {
        QTest::addColumn<QString>("bilesen");
        QTest::addColumn<QString>("ad"); // the record's PAGE_NAME; empty: no record
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("orders, Turkish") << "KontrolluSevkPageSiparisKontrol" << "KontrolluSevkPageSiparisKontrol"
                                         << "tr" << "Kontrollü Sevk (Sipariş Kontrol)";
        QTest::newRow("orders, English") << "KontrolluSevkPageSiparisFatura" << "KontrolluSevkPageSiparisFatura"
                                         << "en" << "Checked Dispatch (Order - Invoice)";
        QTest::newRow("stock slips, English")
            << "KontrolluSevkStokFisPageTransferKontrol" << "KontrolluSevkStokFisPageTransferKontrol" << "en"
            << "Checked Dispatch (Transfer Check)";
        QTest::newRow("stock slips, Turkish")
            << "KontrolluSevkStokFisPageIrsaliyeFatura" << "KontrolluSevkStokFisPageIrsaliyeFatura" << "tr"
            << "Kontrollü Sevk (İrsaliye - Fatura)";
        QTest::newRow("company's own name") << "KontrolluSevkPageSiparisIrsaliye" << "Sabah sevkiyatı" << "en"
                                            << "Sabah sevkiyatı";
        QTest::newRow("no record, English") << "KontrolluSevkStokFisPageFaturaKontrol" << "" << "en"
                                            << "Controlled Dispatch";
    }
    void listeBasligi()
    {
        QFETCH(QString, bilesen);
        QFETCH(QString, ad);
        QFETCH(QString, dil);
        QFETCH(QString, baslik);
        if (!ad.isEmpty())
            Yetki::sayfalar() = { QVariantMap { { "PAGE_ID", 41 }, { "PARENT_PAGE_ID", 40 }, { "PAGE_COMPONENT", bilesen },
                { "PAGE_NAME", ad }, { "CULTURE", "tr-TR" }, { "C_ACCESS", true } } };
        // The language must be loaded before baslik() is asked. The record's CULTURE stays tr-TR
        // in the English rows as well, so the title's language follows the loaded file and not the
        // record.
        QVERIFY(Static::dilDosyasiYukle(dil));
        // The prefix tells the two state classes apart, since stock slip components begin with
        // KontrolluSevkStokFis. The numbers 2 and 4 stay the same for all rows; the title depends
        // on the component.
        if (bilesen.startsWith(L("KontrolluSevkPage")))
            QCOMPARE(KontrolluSevkSiparisPageState(2, bilesen).baslik(), baslik);
        else
            QCOMPARE(KontrolluSevkStokFisPageState(4, bilesen).baslik(), baslik);
    }
};

// The moc include that follows has to stay at the end, after the class: a Q_OBJECT class defined
// in a .cpp file gets its generated meta-object code that way, and Qt Test finds the test slots
// through it.
KAV_TEST(KontrolluSevkListeleriTest)
#include "tst_KontrolluSevkListeleriTest.moc"
