/*
 * Drives the serial and lot selection states, and their pages where typing, clicking or a modal
 * result matters, against a fake service. A test usually scripts an answer for a path, lets the
 * state load or post through a coroutine that bekle waits for, then checks the rows shown, the
 * records chosen and the form fields recorded by the service. Rows are built by small helpers
 * whose ids and quantities the assertions rely on. Dialogs are answered by a KwBetik script, which
 * must be filled before the call that opens them.
 */
#include "BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDialogs.h"
#include "KwSayiAlani.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "seri_lot/SeriLotListePage.h"
#include "seri_lot/SeriLotTanimlamalariPage.h"
#include "seri_lot/SeriLotTanimlamalariPageState.h"
#include "seri_lot/TopluSeriLotEklePage.h"
#include "seri_lot/TopluSeriLotEklePageState.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// These paths serve twice: to script the fake answer and to look up the recorded requests. A path
// that differs from what the state posts leaves the script unused and the lookup empty. Letter
// case varies between them, so copy them exactly.
const QString girenYolu = QStringLiteral("/api/Malzeme/GirenSeriLotHareketleri");
const QString araYolu = QStringLiteral("/api/malzeme/SeriLotAra");
const QString tanimYolu = QStringLiteral("/api/malzeme/SeriLotAraHamKayitlar");
const QString ekleYolu = QStringLiteral("/api/Malzeme/SeriLotEkleGuncelle");

// A received lot row as the service sends it.
QVariantMap lot(qint64 ref, const QString &kod, double giren, double cikan, qint64 tur = 1)
{
    // The three ids are kept apart so that a mix-up shows: ref 1 gives SLREF 1001 and STTRANSREF
    // 2001. What is left of a lot is AMOUNT less CIKAN_MIKTAR, so lot(1, "L1", 10, 4) has 6 left.
    // ITEMREF 7 matches the item made by urun.
    return { { L("LOGICALREF"), ref }, { L("SLREF"), ref + 1000 }, { L("AMOUNT"), giren }, { L("CIKAN_MIKTAR"), cikan },
        { L("STTRANSREF"), ref + 2000 }, { L("SLTYPE"), tur }, { L("SERI_LOT_CODE"), kod }, { L("VARIANTREF"), 0 },
        { L("ITEMREF"), 7 }, { L("UOMREF"), 1 }, { L("STOCK_NAME"), L("Çay") }, { L("EXPDATE"), L("2027-01-01") } };
}

// The LOGICALREF of a definition corresponds to the SLREF of a received lot, not to that lot's own
// LOGICALREF. Tests that combine both kinds of row therefore use refs from 1001 up here.
QVariantMap tanim(qint64 ref, const QString &kod, qint64 tur = 1)
{
    return { { L("LOGICALREF"), ref }, { L("CODE"), kod }, { L("SLTYPE"), tur } };
}

// The fixed id 7 is what the request checks expect as stok_id, urunID and ITEMREF. The tracking
// type decides how rows behave: the tests pass 1 for lots, which take quantities, and 2 for
// serials, which toggle.
QVariantMap urun(qint64 takip)
{
    return { { L("LOGICALREF"), 7 }, { L("NAME"), L("Çay") }, { L("TRACKTYPE"), takip } };
}

// Used both to feed records into a state and to decode what a modal hands back. An element that is
// no map becomes an empty map here, so rows meant to be damaged have to go through the service
// instead.
QList<M_SERILOT_BELGE> kayitlar(const QVariantList &satirlar)
{
    QList<M_SERILOT_BELGE> l;
    for (const QVariant &v : satirlar)
        l << M_SERILOT_BELGE::fromJson(v.toMap());
    return l;
}

// Keeps the order of the records, so comparing the result checks the sequence as well as the
// codes.
QStringList kodlar(const QList<M_SERILOT_BELGE> &l)
{
    QStringList k;
    for (const M_SERILOT_BELGE &s : l)
        k << s.metin(L("SERI_LOT_CODE"));
    return k;
}

// Stores the permission as nested JSON under the key the application reads. In servisAramasi a
// value of 1 leads to warehouse 3 in the request and 0 leads to warehouse 0.
void ambarYetkisi(int deger)
{
    KavLocalStorage().setLocalStorageString(L("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap { { L("YETKI_ROOT"),
            QVariantMap { { L("AMBAR_YETKI"),
                QVariantMap { { L("SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN"), deger } } } } } })));
}
} // namespace

// The serial/lot pickers: the received lots with their quantities, the definitions of an
// item, and the bulk creation of codes.
class SeriLotSecicileriTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;

private Q_SLOTS:
    // Qt Test calls this before each data row as well as each plain test, so every run starts with
    // a newly built environment. Looking up the first recorded request with value(0) depends on
    // that.
    void init() { m_o = std::make_unique<BelgeGirisOrtami>(); }
    void cleanup()
    {
        // A failed check returns from the test at once and can leave a modal open. Dialogs are
        // ended before the environment goes, so that none is still up when the service is
        // destroyed.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        m_o.reset();
    }

    void girenLotlar_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<QString>("depo");
        QTest::newRow("pick: the user's warehouse") << 1 << L("3");
        QTest::newRow("view: every warehouse") << 2 << L("-1");
    }
    // Only lots with something left are offered; the request names the item and variants.
    void girenLotlar()
    {
        QFETCH(int, mod);
        // L2 has 5 received and 5 gone out, so nothing is left and the state must drop it. L1
        // keeps 6 and L3 keeps 2. The fake service sends all three, which shows that the filtering
        // happens in the state.
        m_o->servis->sonucVer(
            girenYolu, 1, QVariantList { lot(1, L("L1"), 10, 4), lot(2, L("L2"), 5, 5), lot(3, L("L3"), 2, 0) });
        SeriLotListePageState s(mod, urun(1), { 11, 12 }, {});
        bekle(s.yukle());
        QCOMPARE(kodlar(s.gosterilen), (QStringList { L("L1"), L("L3") }));
        QCOMPARE(s.miktarAlaniVar(), mod == 1);
        const auto istek = m_o->servis->isteklerYolu(girenYolu).value(0);
        QCOMPARE(istek.form.value(L("stok_id")), L("7"));
        QCOMPARE(istek.form.value(L("sl_type")), L("1"));
        // The warehouse depends on the mode: 3 when picking, -1 when viewing. The quantity field
        // follows the mode too, and exists here in mode 1 but not in mode 2.
        QTEST(istek.form.value(L("depoNr")), "depo");
        // The variant ids travel as one form field holding a compact JSON array, so a space after
        // the comma would already fail this check.
        QCOMPARE(istek.form.value(L("varyant_id_list")), L("[11,12]"));
        QCOMPARE(s.baslik(), L("Çay"));
    }

    void bozukCevapListeyiBosBirakir_data()
    {
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<int>("kod");
        // The sound row L1 comes first in the damaged lists, so a state that kept rows until it
        // met the bad one would fail. The last data row has a sound list but result code 99, which
        // shows that the code alone is enough to refuse the answer.
        QVariantMap eksik = lot(2, L("L2"), 3, 0);
        eksik.remove(L("CIKAN_MIKTAR"));
        QTest::newRow("a row without a required field") << QVariant(QVariantList { lot(1, L("L1"), 3, 0), eksik }) << 1;
        QTest::newRow("a row that is no object") << QVariant(QVariantList { lot(1, L("L1"), 3, 0), 5 }) << 1;
        QTest::newRow("no list") << QVariant(L("hata")) << 1;
        QTest::newRow("failed call") << QVariant(QVariantList { lot(1, L("L1"), 3, 0) }) << 99;
    }
    // A damaged answer is a failed request: nothing of it is offered.
    void bozukCevapListeyiBosBirakir()
    {
        QFETCH(QVariant, cevap);
        QFETCH(int, kod);
        m_o->servis->sonucVer(girenYolu, kod, cevap);
        SeriLotListePageState s(1, urun(1), {}, {});
        bekle(s.yukle());
        // Both the shown rows and the full list must be empty, so that nothing of a refused answer
        // is left in either.
        QVERIFY(s.gosterilen.isEmpty());
        QVERIFY(s.tum.isEmpty());
    }

    void lotMiktari()
    {
        KwBetik betik;
        betik.onay(true);
        // In mode 3 the rows come from the caller, so no service answer is scripted. L1 has 10 - 4
        // = 6 left: 2.5 is taken, 7 is refused with an alert and the earlier 2.5 stays.
        SeriLotListePageState s(3, std::nullopt, {}, kayitlar({ lot(1, L("L1"), 10, 4), lot(2, L("L2"), 3, 0) }));
        QCOMPARE(s.baslik(), L("Online"));
        QCOMPARE(SeriLotListePageState::maxMetni(s.gosterilen.at(0)), L("Max: 6.0"));
        QVERIFY(s.miktarGirildi(nullptr, 0, 2.5));
        QCOMPARE(SeriLotListePageState::kullanilacak(s.gosterilen.at(0)), 2.5);
        QVERIFY(!s.miktarGirildi(nullptr, 0, 7));
        QCOMPARE(SeriLotListePageState::kullanilacak(s.gosterilen.at(0)), 2.5);
        // A single dialog up to this point also proves that the accepted quantity raised none.
        QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: Uyarı") });
        // exactly what is left is allowed; 0 takes the lot back
        QVERIFY(s.miktarGirildi(nullptr, 1, 3));
        QCOMPARE(kodlar(s.secilenler()), (QStringList { L("L1"), L("L2") }));
        QVERIFY(s.miktarGirildi(nullptr, 0, 0));
        QCOMPARE(kodlar(s.secilenler()), QStringList { L("L2") });
        // tapping a lot changes nothing
        s.satirTiklandi(1);
        QCOMPARE(SeriLotListePageState::kullanilacak(s.gosterilen.at(1)), 3.0);
    }

    // What is typed into a lot's or a lot definition's quantity: the three ways of writing a
    // number read alike; junk, an emptied field or a negative quantity take no lot and no
    // definition away: the choice stays and the user hears why.
    void sayiOlmayanMiktar_data()
    {
        // For refused rows the expected quantity is 4, the value typed beforehand, because a
        // refusal must leave the earlier choice as it was.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("comma decimal") << L("2,5") << 2.5 << false;
        QTest::newRow("grouped, comma decimal") << L("1.500,50") << 1500.5 << false;
        QTest::newRow("comma decimal, long") << L("1500,5") << 1500.5 << false;
        QTest::newRow("grouped, point decimal") << L("1,500.50") << 1500.5 << false;
        QTest::newRow("word") << L("iki") << 4.0 << true;
        QTest::newRow("junk after a number") << L("3a") << 4.0 << true;
        QTest::newRow("emptied") << QString() << 4.0 << true;
        QTest::newRow("negative") << L("-1") << 4.0 << true;
    }

    void sayiOlmayanMiktar()
    {
        QFETCH(QString, metin);
        QFETCH(double, miktar);
        QFETCH(bool, reddedildi);
        // Reads the visible snack bar and closes it, so that the next call cannot pick up an old
        // message. An empty result means that no message was showing.
        const auto mesaj = [] {
            KwSnackBar *b = KwSnackBar::gorunen();
            QLabel *m = b ? b->findChild<QLabel *>(L("kwSnackMesaj")) : nullptr;
            const QString t = m ? m->text() : QString();
            if (b)
                b->kapat();
            return t;
        };
        // Empties the field, then inserts the text in one go as a paste would, and ends the edit
        // with Return. For the emptied row the inserted text is null, so just the deletion and
        // Return count.
        const auto yapistir = [](KwSayiAlani *alan, const QString &t) {
            QLineEdit *e = alan->satir();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            e->insert(t);
            QTest::keyClick(e, Qt::Key_Return);
        };
        // Empty for accepted rows, so the same comparison also checks that a good quantity brings
        // no message.
        const QString red = reddedildi ? Static::getLangData(L("gecerli_sayi_giriniz")) : QString();

        // The lot holds 2000 so that 1500.5 stays below what is left; with a smaller lot the
        // grouped numbers would be refused for their size and not for how they are written.
        SeriLotListePage liste(3, std::nullopt, {}, kayitlar({ lot(1, L("L1"), 2000, 0) }));
        KwSayiAlani *alan = liste.liste()->findChild<KwSayiAlani *>(L("miktarAlani"));
        QVERIFY(alan);
        yapistir(alan, L("4"));
        // Discards whatever the starting value 4 may have shown, so the next message belongs to
        // the text under test.
        mesaj();
        yapistir(alan, metin);
        QCOMPARE(mesaj(), red);
        QCOMPARE(SeriLotListePageState::kullanilacak(liste.state().gosterilen.at(0)), miktar);
        QCOMPARE(kodlar(liste.state().secilenler()), QStringList { L("L1") });

        // a definition not chosen yet: a good quantity chooses it, a refused one does not
        m_o->servis->sonucVer(tanimYolu, 1, QVariantList { tanim(1, L("L1")) });
        SeriLotTanimlamalariPage tanimlar(3, urun(1), QString(), false);
        // The page fills its list after construction, once the answer has arrived, so the field is
        // polled for. The assignment inside the macro points alan at the field of this second
        // page.
        QTRY_VERIFY((alan = tanimlar.liste()->findChild<KwSayiAlani *>(L("miktarAlani"))));
        yapistir(alan, metin);
        QCOMPARE(mesaj(), red);
        SeriLotTanimlamalariPageState &t = tanimlar.state();
        QCOMPARE(t.secili(t.tanimlar.at(0).toMap()), !reddedildi);
        // Unlike the lot above, this definition had no earlier quantity, so a refused text leaves
        // it at 0 and not at 4.
        QCOMPARE(t.secilenMiktar(t.tanimlar.at(0).toMap()), reddedildi ? 0.0 : miktar);
    }

    void seriNumarasiAcKapa()
    {
        // Type 2 marks serials, where a tap switches the quantity between 1 and 0. S2 has 1
        // received and 1 gone out, yet it is still listed: rows handed in by the caller in mode 3
        // are not dropped as the loaded ones are in girenLotlar, so the tap itself must refuse it.
        SeriLotListePageState s(3, std::nullopt, {}, kayitlar({ lot(1, L("S1"), 1, 0, 2), lot(2, L("S2"), 1, 1, 2) }));
        s.satirTiklandi(0);
        QCOMPARE(SeriLotListePageState::kullanilacak(s.gosterilen.at(0)), 1.0);
        s.satirTiklandi(0);
        QCOMPARE(SeriLotListePageState::kullanilacak(s.gosterilen.at(0)), 0.0);
        // a serial already gone out cannot be chosen
        s.satirTiklandi(1);
        QCOMPARE(SeriLotListePageState::kullanilacak(s.gosterilen.at(1)), 0.0);
        QVERIFY(s.secilenler().isEmpty());
    }

    // Modes 1 and 2 filter what was loaded by code, letter case included; the quantities
    // typed survive a filter.
    void yerelArama()
    {
        m_o->servis->sonucVer(
            girenYolu, 1, QVariantList { lot(1, L("AB-1"), 5, 0), lot(2, L("ab-2"), 5, 0), lot(3, L("CD-3"), 5, 0) });
        SeriLotListePageState s(1, urun(1), {}, {});
        bekle(s.yukle());
        // The quantity goes on AB-1 before the searches. The search for XY then hides that row,
        // and it must still count as chosen once the list is whole again.
        QVERIFY(s.miktarGirildi(nullptr, 0, 2));
        bekle(s.ara(L("AB")));
        QCOMPARE(kodlar(s.gosterilen), QStringList { L("AB-1") });
        bekle(s.ara(L("XY")));
        QVERIFY(s.gosterilen.isEmpty());
        bekle(s.ara(QString()));
        QCOMPARE(s.gosterilen.size(), 3);
        QCOMPARE(kodlar(s.secilenler()), QStringList { L("AB-1") });
        // No search request may have gone out, since these modes filter the loaded rows;
        // servisAramasi covers the mode that asks the service.
        QCOMPARE(m_o->servis->isteklerYolu(araYolu).size(), 0);
    }

    void servisAramasi_data()
    {
        QTest::addColumn<int>("yetki");
        QTest::addColumn<QString>("depo");
        QTest::newRow("own warehouse") << 1 << L("3");
        QTest::newRow("every warehouse") << 0 << L("0");
    }
    void servisAramasi()
    {
        QFETCH(int, yetki);
        // Written before the state is made, so the permission is in place whether it is read on
        // construction or at the search.
        ambarYetkisi(yetki);
        SeriLotListePageState s(3, std::nullopt, {}, kayitlar({ lot(1, L("L1"), 5, 0) }));
        m_o->servis->sonucVer(araYolu, 1, QVariantList { lot(4, L("L4"), 5, 0), lot(5, L("L5"), 5, 0) });
        bekle(s.ara(L("L")));
        // The answer replaces the rows handed in: L1 matches the search text too, but it is no
        // longer shown.
        QCOMPARE(kodlar(s.gosterilen), (QStringList { L("L4"), L("L5") }));
        const auto istek = m_o->servis->isteklerYolu(araYolu).value(0);
        QCOMPARE(istek.form.value(L("aranan")), L("L"));
        QTEST(istek.form.value(L("depoNr")), "depo");
        // a failed search keeps what is shown
        m_o->servis->sonucVer(araYolu, 99, QVariant());
        // Code 99 comes with no data. Clearing the list before looking at the code would lose L4
        // and L5 here.
        bekle(s.ara(L("X")));
        QCOMPARE(kodlar(s.gosterilen), (QStringList { L("L4"), L("L5") }));
    }

    // The page in a modal: a quantity typed and confirmed comes back as the chosen record.
    void listeSayfasiSecimiDondurur()
    {
        QVariantList satirlar;
        // The modal takes its arguments as plain variants, so the records are turned back into
        // maps first.
        for (const M_SERILOT_BELGE &k : kayitlar({ lot(1, L("L1"), 10, 4), lot(2, L("L2"), 1, 0) }))
            satirlar << k.toJson();
        // Shared between the test and the coroutine, which stays suspended while the modal is
        // open. An empty outer optional means the modal has not returned yet, as opposed to having
        // returned an empty variant.
        auto sonuc = std::make_shared<std::optional<QVariant>>();
        // The values are passed as parameters because a coroutine frame keeps its own copies of
        // those. Captures would live in this temporary lambda, which is gone after the statement
        // while the coroutine still waits.
        auto gorev = [](QVariantMap a, std::shared_ptr<std::optional<QVariant>> r) -> QCoro::Task<void> {
            *r = co_await SayfaKayitlari::modalAc(nullptr, L("SeriLotListePage"), a);
        }(QVariantMap { { L("mod"), 3 }, { L("satirlar"), satirlar } }, sonuc);
        // A QCoro task starts running when called, so the modal is already open without a turn of
        // the event loop.
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        auto *p = d->findChild<SeriLotListePage *>();
        QVERIFY(p);
        // Carries out pending deleteLater calls. Widgets waiting for deletion are still children
        // and would otherwise be found and counted among the quantity fields.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto alanlar = p->liste()->findChildren<KwSayiAlani *>(L("miktarAlani"));
        QCOMPARE(alanlar.size(), 2);
        alanlar.at(0)->satir()->selectAll();
        QTest::keyClicks(alanlar.at(0)->satir(), L("4"));
        QTest::mouseClick(p->findChild<QPushButton *>(L("onayButonu")), Qt::LeftButton);
        QTRY_VERIFY(sonuc->has_value());
        const auto l = kayitlar(sonuc->value().toList());
        // L2 was listed but got no quantity, so it must not come back. SLREF 1001 on the returned
        // record shows that the ids survive the trip through JSON and the modal.
        QCOMPARE(kodlar(l), QStringList { L("L1") });
        QCOMPARE(l.first().ondalik(L("KULLANILACAK_MIKTAR")), std::optional<double>(4.0));
        QCOMPARE(l.first().tamsayi(L("SLREF")), std::optional<qint64>(1001));
    }

    // The expiry day reads in the one date form of each language; the record handed back
    // keeps the day as the service sent it.
    void sonKullanmaGunu_data()
    {
        // Both languages write the day as day.month.year and differ in the label. A time part is
        // dropped from the label, and text that is no date is shown unchanged.
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("gelen");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("tr, day") << L("tr") << L("2026-12-18") << L("SKT: 18.12.2026");
        QTest::newRow("tr, day and time") << L("tr") << L("2026-12-18T00:00:00") << L("SKT: 18.12.2026");
        QTest::newRow("en, day and time") << L("en") << L("2026-12-18T00:00:00") << L("Expiry: 18.12.2026");
        QTest::newRow("en, none") << L("en") << QString() << L("Expiry: ");
        QTest::newRow("tr, not a day: as it came") << L("tr") << L("yok") << L("SKT: yok");
    }
    void sonKullanmaGunu()
    {
        QFETCH(QString, dil);
        QFETCH(QString, gelen);
        QFETCH(QString, gorunen);
        QVERIFY(Static::dilDosyasiYukle(dil));
        QVariantMap l = lot(1, L("L1"), 10, 4);
        l.insert(L("EXPDATE"), gelen);
        const QVariantList satirlar { M_SERILOT_BELGE::fromJson(l).toJson() };
        auto sonuc = std::make_shared<std::optional<QVariant>>();
        auto gorev = [](QVariantMap a, std::shared_ptr<std::optional<QVariant>> r) -> QCoro::Task<void> {
            *r = co_await SayfaKayitlari::modalAc(nullptr, L("SeriLotListePage"), a);
        }(QVariantMap { { L("mod"), 3 }, { L("satirlar"), satirlar } }, sonuc);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        auto *p = d->findChild<SeriLotListePage *>();
        QVERIFY(p);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList metinler;
        for (const QLabel *e : p->liste()->findChildren<QLabel *>(L("sktEtiketi")))
            metinler << e->text();
        // Switched back before the comparison, because a failing QCOMPARE returns at once and
        // would leave the other language loaded.
        Static::dilDosyasiYukle(L("tr"));
        QCOMPARE(metinler, QStringList { gorunen });
        auto *alan = p->liste()->findChild<KwSayiAlani *>(L("miktarAlani"));
        QVERIFY(alan);
        alan->satir()->selectAll();
        QTest::keyClicks(alan->satir(), L("2"));
        QTest::mouseClick(p->findChild<QPushButton *>(L("onayButonu")), Qt::LeftButton);
        QTRY_VERIFY(sonuc->has_value());
        const auto secilen = kayitlar(sonuc->value().toList());
        QCOMPARE(secilen.size(), 1);
        // Compared with the raw input: 2026-12-18T00:00:00 must come back with its time part
        // although the label showed 18.12.2026.
        QCOMPARE(secilen.first().metin(L("EXPDATE")), gelen);
    }

    // A purchase of a serial item: the serials already received are not offered again.
    void alinanSeriTekrarSunulmaz()
    {
        // S1 has SLREF 1001, the id of the first definition below. It has also gone out again, 1
        // received and 1 out, so a serial counts as received even when nothing of it is left.
        m_o->servis->sonucVer(girenYolu, 1, QVariantList { lot(1, L("S1"), 1, 1, 2) });
        m_o->servis->sonucVer(
            tanimYolu, 1, QVariantList { tanim(1001, L("S1"), 2), tanim(1002, L("S2"), 2), tanim(1003, L("S3"), 2) });
        // The last argument marks a purchase. The received serials are then fetched as well, with
        // warehouse -1, and taken out of the definitions: three arrive and two stay.
        SeriLotTanimlamalariPageState s(3, urun(2), QString(), true);
        bekle(s.ac(nullptr));
        QCOMPARE(s.tanimlar.size(), 2);
        QCOMPARE(s.tanimlar.at(0).toMap().value(L("CODE")).toString(), L("S2"));
        const auto istek = m_o->servis->isteklerYolu(tanimYolu).value(0);
        QCOMPARE(istek.form.value(L("urunID")), L("7"));
        QCOMPARE(istek.form.value(L("slType")), L("-1"));
        QCOMPARE(m_o->servis->isteklerYolu(girenYolu).value(0).form.value(L("depoNr")), L("-1"));
        // a serial toggles on a tap
        s.satirTiklandi(0);
        QVERIFY(s.secili(s.tanimlar.at(0).toMap()));
        s.satirTiklandi(0);
        QVERIFY(s.secilenler.isEmpty());
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
    }

    void tanimSecimi()
    {
        KwBetik betik;
        betik.onay(true);
        m_o->servis->sonucVer(tanimYolu, 1, QVariantList { tanim(1, L("L1")), tanim(2, L("L2")), tanim(3, L("L3")) });
        SeriLotTanimlamalariPageState s(3, urun(1), QString(), false);
        bekle(s.ac(nullptr));
        // With nothing chosen, confirming warns and returns no list, which the caller can tell
        // apart from a list of records.
        QVERIFY(!s.onayla(nullptr));
        QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: Uyarı") });
        // three taps on a lot definition choose it with 3
        for (int i = 0; i < 3; ++i)
            s.satirTiklandi(1);
        // Each tap on a lot definition adds 1, so three taps give 3. A serial would have toggled
        // instead, as in alinanSeriTekrarSunulmaz.
        QCOMPARE(s.secilenMiktar(s.tanimlar.at(1).toMap()), 3.0);
        // a typed quantity chooses; 0 takes the choice back
        s.miktarGirildi(2, 2.5);
        QCOMPARE(s.secilenMiktar(s.tanimlar.at(2).toMap()), 2.5);
        s.miktarGirildi(1, 0);
        QVERIFY(!s.secili(s.tanimlar.at(1).toMap()));
        const auto secilen = s.onayla(nullptr);
        QVERIFY(secilen);
        QCOMPARE(secilen->size(), 1);
        // The record is built from the definition: its LOGICALREF 3 becomes SLREF, while the
        // record's own LOGICALREF and its AMOUNT are 0. Copying the id straight across would make
        // the definition's id look like that of a received lot.
        const M_SERILOT_BELGE &k = secilen->first();
        QCOMPARE(k.tamsayi(L("SLREF")), std::optional<qint64>(3));
        QCOMPARE(k.metin(L("SERI_LOT_CODE")), L("L3"));
        QCOMPARE(k.tamsayi(L("LOGICALREF")), std::optional<qint64>(0));
        QCOMPARE(k.ondalik(L("AMOUNT")), std::optional<double>(0.0));
    }

    // Select all, then deselect all: no chosen record of the listed definitions is left,
    // while one chosen under an earlier search stays.
    void tumunuSec()
    {
        m_o->servis->sonucVer(tanimYolu, 1, QVariantList { tanim(1, L("L1")), tanim(2, L("L2")) });
        SeriLotTanimlamalariPageState s(3, urun(1), QString(), false);
        bekle(s.ac(nullptr));
        s.satirTiklandi(0);
        // The reload swaps the listed rows from 1 and 2 to 2 and 3 while the choice of 1 is kept.
        // Selecting all then gives 1, 2 and 3; deselecting removes the listed 2 and 3 and leaves
        // 1.
        m_o->servis->sonucVer(tanimYolu, 1, QVariantList { tanim(2, L("L2")), tanim(3, L("L3")) });
        bekle(s.tanimlariYukle(nullptr));
        s.tumunuSecBasligi();
        QVERIFY(s.tumunuSec);
        QCOMPARE(s.secilenler.size(), 3);
        s.tumunuSecUygula(false);
        QVERIFY(!s.tumunuSec);
        QCOMPARE(s.secilenler.size(), 1);
        QCOMPARE(s.secilenler.first().tamsayi(L("SLREF")), std::optional<qint64>(1));
        // a failed reload keeps the rows
        m_o->servis->sonucVer(tanimYolu, 99, QVariant());
        bekle(s.tanimlariYukle(nullptr));
        QCOMPARE(s.tanimlar.size(), 2);
    }

    // In mode 2 a tap returns the definition itself, ready to hand back. In mode 1 the tap returns
    // nothing and chooses nothing. The third constructor argument is sent as the search text of
    // the first load.
    void tekTanimSecimi()
    {
        m_o->servis->sonucVer(tanimYolu, 1, QVariantList { tanim(1, L("L1")) });
        SeriLotTanimlamalariPageState iki(2, urun(1), L("L"), false);
        bekle(iki.ac(nullptr));
        QCOMPARE(m_o->servis->isteklerYolu(tanimYolu).value(0).form.value(L("aranan")), L("L"));
        QCOMPARE(iki.satirTiklandi(0).value_or(QVariantMap()).value(L("CODE")).toString(), L("L1"));
        SeriLotTanimlamalariPageState bir(1, urun(1), QString(), false);
        bekle(bir.ac(nullptr));
        QVERIFY(!bir.satirTiklandi(0));
        QVERIFY(bir.secilenler.isEmpty());
    }

    void topluEkleme()
    {
        KwBetik betik;
        // Two answers are needed: one for the question before posting and one for the notice after
        // success.
        betik.onay(true).onay(true);
        m_o->servis->sonucVer(ekleYolu, 1, QString());
        TopluSeriLotEklePageState s(urun(1));
        // The text is split into lines and the blank one is skipped, so three lines make two
        // posts, one for each code in the order typed.
        QVERIFY(bekle(s.onayla(nullptr, L("A1\n\nA2"))));
        const auto istekler = m_o->servis->isteklerYolu(ekleYolu);
        QCOMPARE(istekler.size(), 2);
        const QVariantMap ilk = KavJson::parse(istekler.at(0).form.value(L("seriLotJson")).toUtf8()).toMap();
        QCOMPARE(ilk.value(L("CODE")).toString(), L("A1"));
        // Item id, type and name are taken from the item and the code from the line; SLTYPE comes
        // from the item's TRACKTYPE.
        QCOMPARE(ilk.value(L("ITEMREF")).toLongLong(), 7);
        QCOMPARE(ilk.value(L("SLTYPE")).toLongLong(), 1);
        QCOMPARE(ilk.value(L("NAME")).toString(), L("Çay"));
        QCOMPARE(KavJson::parse(istekler.at(1).form.value(L("seriLotJson")).toUtf8()).toMap().value(L("CODE")),
            QVariant(L("A2")));
        // Success clears the text, whereas a refusal keeps it, as topluEklemeHatasi checks.
        QVERIFY(s.metin.isEmpty());
        QCOMPARE(betik.sorulanlar.size(), 2);
        QCOMPARE(betik.sorulanlar.last(), L("showAlert: ") + Static::getLangData(L("bilgi")));
    }

    // A second press while the codes travel asks nothing and posts nothing more.
    void ikinciBasisTekKayit()
    {
        KwBetik betik;
        // One run needs two answers. The spare pair lets an unwanted second run get through its
        // dialogs and show up in the counts below.
        betik.onay(true).onay(true).onay(true).onay(true);
        m_o->servis->sonucVer(ekleYolu, 1, QString());
        // The delay keeps the first run under way for a while, so that the button's state and the
        // late posts can be observed.
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        TopluSeriLotEklePage p(urun(1));
        p.findChild<QPlainTextEdit *>(L("kodlarAlani"))->setPlainText(L("A1\nA2"));
        auto *onay = p.findChild<QPushButton *>(L("onayButonu"));
        onay->click();
        onay->click();
        QTRY_COMPARE(betik.sorulanlar.size(), 2);
        QTRY_VERIFY(onay->isEnabled());
        // Waits longer than the 300 ms delay, so that a stray post from the second click would
        // have been recorded before the count.
        QTest::qWait(400);
        QCOMPARE(m_o->servis->isteklerYolu(ekleYolu).size(), 2);
        QCOMPARE(betik.sorulanlar.last(), L("showAlert: ") + Static::getLangData(L("bilgi")));
    }

    // A code the service refused keeps the page open with its message; no success is told.
    void topluEklemeHatasi()
    {
        KwBetik betik;
        betik.onay(true);
        // Captured by reference in the handler below, so it has to live for as long as posts can
        // arrive in this test.
        int sira = 0;
        m_o->servis->isleyici(ekleYolu, [&sira](const FakeService::Istek &) {
            // The result code is 1 for both posts. What marks the refusal is the text in
            // SonucJSON: empty for A1, a message for A2.
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = ++sira == 1 ? QString() : L("Kod zaten var");
            return FakeService::sonuc(s);
        });
        TopluSeriLotEklePageState s(urun(1));
        QVERIFY(!bekle(s.onayla(nullptr, L("A1\nA2"))));
        QCOMPARE(s.mesajlar, QStringList { L("Kod zaten var") });
        // The whole text stays, including A1, which the service had accepted.
        QCOMPARE(s.metin, L("A1\nA2"));
        QCOMPARE(betik.sorulanlar.size(), 1);
        // a failed call counts as a message too
        betik.onay(true);
        m_o->servis->arizaEkle(FakeService::Ariza::Hata500);
        QVERIFY(!bekle(s.onayla(nullptr, L("B1"))));
        // One message and not two: the messages of the earlier run are cleared when a new one
        // starts.
        QCOMPARE(s.mesajlar.size(), 1);
    }

    void topluEklemeVazgecilir()
    {
        KwBetik betik;
        betik.onay(false);
        TopluSeriLotEklePageState s(urun(1));
        // Declining the question also returns true, so true does not prove that codes were saved;
        // false is what the failed posts gave in topluEklemeHatasi.
        QVERIFY(bekle(s.onayla(nullptr, L("A1"))));
        QVERIFY(m_o->servis->isteklerYolu(ekleYolu).isEmpty());
    }
};

// Registers the class with the test runner. The moc include after it is needed because a Q_OBJECT
// class is defined in this source file; without it the meta-object code would be missing at link
// time.
KAV_TEST(SeriLotSecicileriTest)
#include "tst_SeriLotSecicileriTest.moc"
