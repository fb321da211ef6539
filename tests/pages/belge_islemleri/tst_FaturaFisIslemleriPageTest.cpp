/*
 * Drives the document entry screen mostly through its state object and, where keys, focus or
 * visibility matter, through the real page. A test stores lines and settings, opens the state with
 * durum, runs one operation and compares the database with the state's own list. Questions are
 * answered by a script, other pages by queued answers and the ERP by a fake service, so stored
 * lines, settings and answers have to be in place before the step that reads them. The later tests
 * follow the campaign command, which sends the document as a trial save and rebuilds its lines
 * from the items that come back.
 */
#include "BelgeGirisOrtami.h"
#include "BllSeriLot.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSayiAlani.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SahteBarkodTarayici.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPage.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "fatura_fis_kalem_detay/FaturaFisKalemDetayPage.h"

#include <QAbstractItemModelTester>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {
// Stores the user's rights under the local storage key the screen reads. It has to be called
// before the page is built.
void yetkiYaz(const QVariantMap &belge, const QVariantMap &malzeme = {})
{
    KavLocalStorage().setLocalStorageString(L("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap {
            { L("YETKI_ROOT"), QVariantMap { { L("BELGE_YETKI"), belge }, { L("MALZEME_YETKI"), malzeme } } } })));
}

// The ERP's answer to a trial save carrying the computed items.
IslemSonucu denemeCevabi(const QVariantList &kalemler)
{
    // The items are not plain fields of the answer. They sit in a list of name and value pairs
    // under "Result", and that list is itself JSON text inside SonucMesaji, so the reader has to
    // parse a second time.
    const QVariantList ciftler { QVariantMap { { L("Name"), L("Result") },
        { L("Value"), QVariantMap { { L("TRANSACTIONS"), QVariantMap { { L("items"), kalemler } } } } } } };
    IslemSonucu c;
    c.Sonuc = 1;
    c.SonucEx = QVariantMap { { L("SiparisIslemleri"),
        QVariantMap { { L("RestSonuc"),
            QVariantList { QVariantMap { { L("SonucMesaji"), QString::fromUtf8(KavJson::yaz(ciftler)) } } } } } } };
    return c;
}
} // namespace

// The document entry screen's state: opening, the line list, item search, line operations
// and the campaign command.
class FaturaFisIslemleriPageTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    // Answers the questions the code asks and keeps their titles in sorulanlar. Tests use it both
    // to steer a confirmation and to prove that a message was shown or left out.
    std::unique_ptr<KwBetik> m_betik;
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;
    QHash<QString, QVariantList> m_cevaplar;

    // Opens the state and waits until initState is done, by default as a new sales invoice for the
    // test customer. The order of arguments differs from the constructor's: here the direction
    // comes before the document number, there after it.
    std::unique_ptr<FaturaFisIslemleriPageState> durum(qint64 tip = 2, std::optional<qint64> yon = 1,
        std::optional<qint64> fis = std::nullopt, std::optional<qint64> erp = std::nullopt,
        std::optional<M_CLCARD> cari = std::nullopt)
    {
        auto s = std::make_unique<FaturaFisIslemleriPageState>(
            cari.value_or(BelgeGirisOrtami::cari()), tip, fis, yon, erp);
        bekle(s->initState());
        return s;
    }
    // The condition is SQL. The default matches all lines in the table, whichever document or
    // customer they belong to, so a count also reveals lines stored in the wrong place.
    static QList<QVariantMap> satirlar(const QString &kosul = QStringLiteral("1=1"))
    {
        return BelgeGirisOrtami::satirlar(kosul);
    }

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_acilan.clear();
        m_argumanlar.clear();
        m_cevaplar.clear();
        // An empty queue gives an invalid answer, which means the page was dismissed. Tests that
        // need a page to do something on its own replace this opener in their body, so it is set
        // again for each test.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            m_argumanlar << a;
            QVariantList &l = m_cevaplar[sinif];
            co_return l.isEmpty() ? QVariant() : l.takeFirst();
        };
    }
    // A snack bar left up by one test would break another that expects none. The settings maps are
    // static and outlive the test, so the keys set here are removed; a leftover SALE_MODAL, for
    // example, would send later search hits to the sale window instead of adding them.
    void cleanup()
    {
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        for (const char *k : { "LOGO_MODEL", "REST_SERVIS_AYARLARI", "ISLEM_DOVIZ_TURU", "TERAZI_AYAR" })
            Static::ayarlarJsonSistem().remove(L(k));
        for (const char *k : { "SALE_MODAL", "ONLINE_STOK_ISLEM" })
            Static::ayarlarJson().remove(L(k));
        m_o.reset();
    }

    // The code has a meaning only together with the document type: 1 is a sales order but also a
    // purchase invoice. For orders the direction alone decides (1 or 2) and the return flag is
    // ignored. For invoices the flag turns 8 into 3 and 1 into 6.
    void trCode_data()
    {
        QTest::addColumn<qint64>("tip");
        QTest::addColumn<qint64>("yon");
        QTest::addColumn<bool>("iade");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("sales order") << qint64(1) << qint64(1) << false << qint64(1);
        QTest::newRow("sales order, return flag") << qint64(1) << qint64(1) << true << qint64(1);
        QTest::newRow("purchase order") << qint64(1) << qint64(2) << true << qint64(2);
        QTest::newRow("sales invoice") << qint64(2) << qint64(1) << false << qint64(8);
        QTest::newRow("purchase invoice") << qint64(2) << qint64(2) << false << qint64(1);
        QTest::newRow("sales return") << qint64(2) << qint64(1) << true << qint64(3);
        QTest::newRow("purchase return") << qint64(2) << qint64(2) << true << qint64(6);
        QTest::newRow("sales quotation") << qint64(4) << qint64(1) << false << qint64(8);
        QTest::newRow("dispatch note") << qint64(3) << qint64(1) << false << qint64(8);
    }
    void trCode()
    {
        QFETCH(qint64, tip);
        QFETCH(qint64, yon);
        QFETCH(bool, iade);
        QFETCH(qint64, beklenen);
        // The state is built without initState, as the code follows from the type, the direction
        // and the IADE option alone.
        FaturaFisIslemleriPageState s(BelgeGirisOrtami::cari(), tip, std::nullopt, yon, std::nullopt);
        s.belgeSecenekleri.insert(L("IADE"), iade);
        QCOMPARE(s.trCodeGetir(), beklenen);
    }

    void acilis()
    {
        // A new document carries the number -1 until it is saved, and opening one must not ask the
        // service for a quotation. An existing number, 57 below, is taken over as it is.
        auto yeni = durum(4, 1);
        QCOMPARE(yeni->siparisID, qint64(-1));
        QCOMPARE(yeni->titleGetir(), L("Teklif (") + Static::getLangData(L("satis")) + L(")"));
        // paper invoices allowed: the first toggle turns the paper form off
        QCOMPARE(yeni->belgeSecenekleri.value(L("KAGIT_FATURA")).toBool(), false);
        QVERIFY(m_o->servis->isteklerYolu(L("/api/Belge/TeklifGetirID")).isEmpty());
        QCOMPARE(durum(2, 1, 57)->siparisID, qint64(57));

        Static::ayarlarJsonSistem().insert(L("KAGIT_FATURAYA_IZIN_VERME"), true);
        QCOMPARE(durum(2, 1)->belgeSecenekleri.value(L("KAGIT_FATURA")).toBool(), true);
    }

    // The header is fetched only for a quotation that has an ERP number. GENEXP1 becomes ACIKLAMA1
    // and SPECODE becomes OZEL_KOD, while GENEXP2, absent from the answer, gives an empty text and
    // does not pull GENEXP3 forward.
    void teklifBasligi()
    {
        m_o->servis->sonucVer(L("/api/Belge/TeklifGetirID"), 1,
            QVariantMap { { L("GENEXP1"), L("not 1") }, { L("GENEXP3"), L("not 3") }, { L("SPECODE"), L("OZ") } });
        auto s = durum(4, 1, std::nullopt, 901);
        const auto istekler = m_o->servis->isteklerYolu(L("/api/Belge/TeklifGetirID"));
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().form.value(L("teklifID")), L("901"));
        QCOMPARE(s->baslikBilgileri.value(L("ACIKLAMA1")).toString(), L("not 1"));
        QCOMPARE(s->baslikBilgileri.value(L("ACIKLAMA2")).toString(), QString());
        QCOMPARE(s->baslikBilgileri.value(L("OZEL_KOD")).toString(), L("OZ"));

        // A result other than 1 leaves the header empty, but the opening still runs to its end.
        m_o->servis->sonucVer(L("/api/Belge/TeklifGetirID"), 99, QVariant(), L("yok"));
        QCOMPARE(durum(4, 1, std::nullopt, 902)->baslikBilgileri.value(L("ACIKLAMA1")).toString(), QString());
    }

    // Three sources are tried in order: the customer's currency if it is in the list, then
    // ISLEM_DOVIZ_TURU, then the local currency. Customer currency 33 is not listed, so the
    // setting's 1 is used; with neither of the two, the result is 160.
    void doviz_data()
    {
        QTest::addColumn<qint64>("cariDoviz");
        QTest::addColumn<QVariant>("islemDoviz");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("customer currency, even inactive") << qint64(20) << QVariant(1) << qint64(20);
        QTest::newRow("customer currency not listed") << qint64(33) << QVariant(1) << qint64(1);
        QTest::newRow("no customer currency") << qint64(0) << QVariant(1) << qint64(1);
        QTest::newRow("nothing set: the local one") << qint64(0) << QVariant() << qint64(160);
    }
    void doviz()
    {
        QFETCH(qint64, cariDoviz);
        QFETCH(QVariant, islemDoviz);
        QFETCH(qint64, beklenen);
        // Overwrites the third entry of the shared list with an inactive currency 20, so the list
        // must already hold at least three entries.
        Static::dovizListesi()[2]
            = QVariantMap { { L("DovizTipi"), 20 }, { L("EfektifSatis"), 45.0 }, { L("Aktif"), 0 } };
        Static::yerelParaBirimiDovizObje() = QVariantMap { { L("DovizTipi"), 160 }, { L("DovizSimge"), L("₺") } };
        if (islemDoviz.isValid())
            Static::ayarlarJsonSistem().insert(L("ISLEM_DOVIZ_TURU"), islemDoviz);
        M_CLCARD c = BelgeGirisOrtami::cari();
        c.setDeger(L("CCURRENCY"), cariDoviz);
        auto s = durum(2, 1, std::nullopt, std::nullopt, c);
        QCOMPARE(s->secilenDoviz.value(L("DovizTipi")).toLongLong(), beklenen);
        // an inactive currency is chosen but never offered
        for (const QVariant &v : std::as_const(s->dovizListesi))
            QVERIFY(v.toMap().value(L("DovizTipi")).toLongLong() != 20);
    }

    // Without any currency the document still has one.
    void dovizYoksa()
    {
        // With no list and no local currency the state falls back to type 0 with a rate of 1,
        // which leaves amounts unchanged when they are multiplied or divided by it.
        Static::dovizListesi().clear();
        Static::yerelParaBirimiDovizObje() = QVariantMap();
        auto s = durum();
        QCOMPARE(s->secilenDoviz.value(L("DovizTipi")).toLongLong(), qint64(0));
        QCOMPARE(s->secilenDoviz.value(L("EfektifSatis")).toDouble(), 1.0);
        QCOMPARE(s->secilenDoviz.value(L("DovizSimge")).toString(), L("₺"));
    }

    void sevkAdresi()
    {
        // Address 1 comes first but is not marked as default, while 2 and 3 both are. The expected
        // 2 shows that the flag beats the position and that the first of several defaults wins.
        BelgeGirisOrtami::sql("insert into M_SHIPINFO (LOGICALREF, CLIENTREF, CODE, NAME, DEFAULTFLG, ACTIVE) values "
                              "(1, 42, 'A', 'Depo', 0, 0), (2, 42, 'B', 'Merkez', 1, 0), (3, 42, 'C', 'Şube', 1, 0)");
        auto s = durum();
        QCOMPARE(s->baslikBilgileri.value(L("SEVK_ADRESI")).toMap().value(L("LOGICALREF")).toLongLong(), qint64(2));
    }

    // Newest ordinary line first; a gift line follows the older of two lines of its item.
    void satirSirasi()
    {
        const QDateTime t = QDateTime::currentDateTime();
        auto satir = [&t](qint64 pk, qint64 stok, int site, int dakika) {
            M_ORDER_LINE s;
            s.setDeger(L("PK_ID"), pk);
            s.setDeger(L("STOCKREF"), stok);
            s.setDeger(L("SITEID"), site);
            s.setDeger(L("DATE_"), t.addSecs(60 * dakika));
            return s;
        };
        const QList<M_ORDER_LINE> l = FaturaFisIslemleriPageState::satirlariSirala(
            { satir(1, 7, 0, 1), satir(2, 8, 0, 2), satir(3, 7, 1, 3), satir(4, 7, 0, 4) });
        QList<qint64> pk;
        for (const M_ORDER_LINE &s : l)
            pk << s.tamsayi(L("PK_ID")).value_or(0);
        QCOMPARE(pk, (QList<qint64> { 4, 2, 1, 3 }));
    }

    // Taking 1 away from a quantity of 1 would leave 0, so the button asks whether to delete the
    // line. Refusing keeps both the line and its quantity.
    void miktarButonlari()
    {
        const qint64 pk = BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 1.0 } });
        auto s = durum();
        m_betik->onay(false);
        bekle(s->miktarArttirAzalt(false, s->satirlar.DETAYLAR.first()));
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
        QCOMPARE(satirlar().first().value(L("AMOUNT")).toDouble(), 1.0);

        // only a quantity above 0 is taken
        s->miktarYazildi(0, 0.0);
        QCOMPARE(s->satirlar.DETAYLAR.first().ondalik(L("AMOUNT")).value_or(0), 1.0);
        s->miktarYazildi(0, 1500.5);
        QCOMPARE(s->satirlar.DETAYLAR.first().ondalik(L("AMOUNT")).value_or(0), 1500.5);

        m_betik->onay(true);
        // The state's line now stands at 1500.5, so a copy set back to 1 is passed in to reach the
        // delete question again. The quantity handed in decides, not the one in the list.
        M_ORDER_LINE bir = s->satirlar.DETAYLAR.first();
        bir.setDeger(L("AMOUNT"), 1.0);
        bekle(s->miktarArttirAzalt(false, bir));
        QVERIFY(satirlar().isEmpty());
        QCOMPARE(s->kalemSayisi, 0);
        Q_UNUSED(pk);

        // a line without a quantity counts as 1
        BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), QVariant() } });
        bekle(s->detayListele());
        // The quantity is cleared again on the copy, so the step really starts from a missing
        // value: missing counts as 1, and one more makes 2.
        M_ORDER_LINE bos = s->satirlar.DETAYLAR.first();
        bos.setDeger(L("AMOUNT"), QVariant());
        bekle(s->miktarArttirAzalt(true, bos));
        QCOMPARE(satirlar().first().value(L("AMOUNT")).toDouble(), 2.0);
    }

    // The weight total follows the quantities; an item without a unit row weighs nothing.
    void agirlikToplami()
    {
        // 4 x 0.25 + 1.5 x 2 = 4, and item 99 adds nothing despite its quantity of 9. After the
        // change to 8 the sum is 8 x 0.25 + 3 = 5. The quantity is changed by SQL, so the total
        // moves only once detayListele has read the lines again.
        BelgeGirisOrtami::sql("update M_ITEM_UNIT set WEIGHT=0.25 where ITEMREF=7");
        BelgeGirisOrtami::sql("update M_ITEM_UNIT set WEIGHT=2 where ITEMREF=8");
        BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 4.0 } });
        BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 }, { L("AMOUNT"), 1.5 } });
        BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 99 }, { L("AMOUNT"), 9.0 } });
        auto s = durum();
        QCOMPARE(s->toplamAgirlik, 4.0);
        BelgeGirisOrtami::sql("update M_ORDER_LINE set AMOUNT=8 where STOCKREF=7");
        bekle(s->detayListele());
        QCOMPARE(s->toplamAgirlik, 5.0);
        QCOMPARE(FaturaFisIslemleriPageState::agirlikMetni(0), L("0"));
        QCOMPARE(FaturaFisIslemleriPageState::agirlikMetni(5.25), L("5,25"));
    }

    // In edit mode a line's card takes its quantity in the kit's number field: a key that
    // makes junk is turned away ("12a" keeps 12, never 0), and 0, a sign or an emptied field
    // keeps the line's quantity.
    void kartMiktari_data()
    {
        // The line starts with quantity 2, so an expected 2 means that the entry was not taken.
        // The last column tells whether the field must have signalled a refusal along the way.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("as shown") << L("1.500,5") << 1500.5 << false;
        QTest::newRow("as others write it") << L("1,500.50") << 1500.5 << false;
        QTest::newRow("letters") << L("12a") << 12.0 << true;
        QTest::newRow("zero") << L("0") << 2.0 << true;
        // Keys are judged one by one: the minus sign is turned away, but the 3 after it is
        // accepted, so the line ends at 3 and not at its old 2.
        QTest::newRow("below 0") << L("-3") << 3.0 << true;
        QTest::newRow("emptied") << QString() << 2.0 << true;
    }
    void kartMiktari()
    {
        QFETCH(QString, metin);
        QFETCH(double, beklenen);
        QFETCH(bool, reddedildi);
        BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 2.0 } });
        auto *p = new FaturaFisIslemleriPage(BelgeGirisOrtami::cari(), 2, std::nullopt, 1, std::nullopt);
        std::unique_ptr<QWidget> sahip(p);
        // The page loads its lines by itself after construction, so the test has to wait for them
        // before it switches to edit mode.
        QTRY_COMPARE(p->state().kalemSayisi, 1);
        bekle(p->state().duzenlemeModuDegistir());
        p->show();
        p->activateWindow();
        // Key events reach the editor reliably only in an active window, and the editor itself
        // exists only after edit is called on the row.
        QVERIFY(QTest::qWaitForWindowActive(p));
        auto *liste = p->findChild<QListView *>();
        QVERIFY(liste);
        liste->setCurrentIndex(liste->model()->index(0, 0));
        liste->edit(liste->model()->index(0, 0));
        QLineEdit *e = nullptr;
        QTRY_VERIFY((e = liste->findChild<QLineEdit *>(L("miktarAlani"))));
        // The line edit is the inner part of the number field, so the refusal signal has to be
        // watched on its parent.
        QSignalSpy red(qobject_cast<KwSayiAlani *>(e->parentWidget()), &KwSayiAlani::reddedildi);
        e->setFocus();
        e->selectAll();
        // Delete empties the selected text first. For the row with an empty text, this and the
        // Return key are all that is sent.
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, metin);
        QTest::keyClick(e, Qt::Key_Return);
        // The quantity is checked first in the state and then in the database, waiting both times,
        // as storing it may finish later than the key press. The fallback of -1 cannot be mistaken
        // for an expected quantity.
        QTRY_COMPARE(p->state().satirlar.DETAYLAR.first().ondalik(L("AMOUNT")).value_or(-1), beklenen);
        QTRY_COMPARE(satirlar().first().value(L("AMOUNT")).toDouble(), beklenen);
        QCOMPARE(!red.isEmpty(), reddedildi);
    }

    // The profit rates live in the screen's lines: one for all, one per line; junk is refused.
    void karOrani()
    {
        BelgeGirisOrtami::satirYaz({});
        BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 } });
        auto *p = new FaturaFisIslemleriPage(BelgeGirisOrtami::cari(), 4, std::nullopt, 1, std::nullopt);
        QTRY_COMPARE(p->state().kalemSayisi, 2);
        // karOraniWidget hands over a widget that the caller owns. Its line fields are numbered
        // from 0, so karOrani1 belongs to the second line.
        std::unique_ptr<QWidget> w(p->karOraniWidget());
        auto *hepsi = w->findChild<QLineEdit *>(L("karOraniHepsi"));
        hepsi->selectAll();
        QTest::keyClicks(hepsi, L("12,5"));
        QTest::keyClick(hepsi, Qt::Key_Return);
        for (const M_ORDER_LINE &l : p->state().satirlar.DETAYLAR)
            QCOMPARE(l.ondalik(L("KAR_ORANI")).value_or(0), 12.5);
        // The fields show the rate as the culture writes it, and read back what they show.
        QCOMPARE(w->findChild<QLineEdit *>(L("karOrani1"))->text(), L("12,5"));
        auto *bir = w->findChild<QLineEdit *>(L("karOrani1"));
        bir->selectAll();
        // No Return is sent here: a line's own field writes its rate while it is being typed, and
        // a point is read as the decimal sign just like a comma. The field for all lines was
        // confirmed with Return above.
        QTest::keyClicks(bir, L("7.25"));
        QCOMPARE(p->state().satirlar.DETAYLAR.at(1).ondalik(L("KAR_ORANI")).value_or(-1), 7.25);
        // a text that is no number is turned away, never taken as 0
        bir->selectAll();
        QTest::keyClicks(bir, L("on iki"));
        QCOMPARE(p->state().satirlar.DETAYLAR.at(1).ondalik(L("KAR_ORANI")).value_or(-1), 7.25);
        QCOMPARE(p->state().satirlar.DETAYLAR.at(0).ondalik(L("KAR_ORANI")).value_or(-1), 12.5);
        delete p;
    }

    // Saving a stored document writes its totals and closes; a missing header keeps it open.
    void kayitliBelgeKaydi()
    {
        BaseRepository(L("M_ORDER_FICHE"))
            .insertOrUpdate({ { L("PK_ID"), 57 }, { L("M_TYPE"), 1 }, { L("TRCODE"), 1 }, { L("CLIENTREF"), 42 },
                { L("NETTOTAL"), 0.0 } });
        // Two pieces without VAT come to 20, the net total expected in the header, which was
        // stored as 0. A changed value therefore proves that saving wrote the totals.
        BelgeGirisOrtami::satirYaz({ { L("ORDFICHEREF"), 57 }, { L("AMOUNT"), 2.0 }, { L("VAT"), 0.0 } });
        auto s = durum(1, 1, 57);
        QSignalSpy kapat(s.get(), &FaturaFisIslemleriPageState::kapat);
        bekle(s->kaydet());
        QCOMPARE(kapat.size(), 1);
        QVERIFY(m_acilan.isEmpty());
        const QVariantMap b = BaseRepository(L("M_ORDER_FICHE")).getAll({ { L("PK_ID"), 57 } }).value(0);
        QCOMPARE(b.value(L("NETTOTAL")).toDouble(), 20.0);

        // Document 58 has no header row. Saving then ends in an error message, and the close
        // signal must not be sent, so the user keeps the entered lines on the screen.
        auto yok = durum(1, 1, 58);
        QSignalSpy kapatma(yok.get(), &FaturaFisIslemleriPageState::kapat);
        m_betik->onay(true);
        bekle(yok->kaydet());
        QCOMPARE(kapatma.size(), 0);
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Hata") });
    }

    // A new document's save fetches the number and opens the header drawer.
    void yeniBelgeKaydi()
    {
        // A document that has no number yet does not close on saving. It goes on to the header
        // drawer, which is answered here as dismissed.
        auto s = durum(2, 1);
        bekle(s->kaydet());
        QCOMPARE(m_acilan, QStringList { L("FaturaFisBaslikCekmecesi") });
    }

    // The choice is kept in local storage and read back by the next state that opens, so it
    // outlives the screen. Text that is no number, such as x, counts as the view without VAT.
    void kdvGorunumu()
    {
        auto s = durum();
        bekle(s->setKDvDahilGorunum());
        QCOMPARE(KavLocalStorage().getLocalStorage(L("belgeKdvDahilGorunum")), L("1"));
        QCOMPARE(durum()->kdvDahilGorunum, 1);
        bekle(s->setKDvDahilGorunum());
        QCOMPARE(KavLocalStorage().getLocalStorage(L("belgeKdvDahilGorunum")), L("0"));
        KavLocalStorage().setLocalStorageString(L("belgeKdvDahilGorunum"), L("x"));
        QCOMPARE(durum()->kdvDahilGorunum, 0);
    }

    // The card shows the amount with or without VAT; without the price right no money at all.
    void kart()
    {
        M_ORDER_LINE s;
        s.setDeger(L("STOCK_NAME"), L("Çay"));
        s.setDeger(L("AMOUNT"), 2.0);
        s.setDeger(L("PRICE"), 10.0);
        s.setDeger(L("SATIR_ARA_TOPLAM"), 20.0);
        s.setDeger(L("SATIR_GENELTOPLAM"), 24.0);
        s.setDeger(L("DISCOUNT2"), 5.0);
        s.setDeger(L("SATIR_ISKONTO_TOPLAM"), 1.0);
        // A rate of 1 means there is no second currency to show. The card's amount is the line
        // total with its discount added back: 20 + 1 = 21 without VAT and 24 + 1 = 25 with it.
        FaturaFisSatirModeli::Gorunum g;
        g.secilenDoviz = { { L("DovizSimge"), L("$") }, { L("EfektifSatis"), 1.0 } };
        g.yerelDoviz = { { L("DovizSimge"), L("₺") }, { L("DovizTipi"), 160 } };
        const QString haric = FaturaFisSatirModeli::kart(s, g);
        QVERIFY(haric.contains(Ortak::formatMoney(21.0)));
        QVERIFY(haric.contains(L("2 ")));
        g.kdvDahilGorunum = 1;
        QVERIFY(FaturaFisSatirModeli::kart(s, g).contains(Ortak::formatMoney(25.0)));
        // Without the price right both the currency sign and the unit price must be gone, but the
        // discount of 5 stays visible because a percentage gives no amount away.
        g.fiyatGor = false;
        const QString fiyatsiz = FaturaFisSatirModeli::kart(s, g);
        QVERIFY(!fiyatsiz.contains(L("₺")));
        QVERIFY(!fiyatsiz.contains(Ortak::formatMoney(10.0)));
        QVERIFY(fiyatsiz.contains(L("%") + Ortak::formatMoney(5.0)));
        // a document currency with a rate shows the price in it too
        g.fiyatGor = true;
        // With a rate of 40 the unit price of 10 is also shown as 10 / 40 = 0.25 in the document's
        // currency.
        g.secilenDoviz.insert(L("EfektifSatis"), 40.0);
        QVERIFY(FaturaFisSatirModeli::kart(s, g).contains(L("$ ") + Ortak::formatMoney(0.25)));
    }

    // The screen offscreen: an empty document, the VAT view and the hidden total.
    void sayfa()
    {
        // Takes away the right to see prices, which hides the total label below. No campaign right
        // is given either, which is why that button has to be hidden.
        yetkiYaz({ { L("BELGE_FIYAT_GOR"), 0 } });
        auto *p = new FaturaFisIslemleriPage(BelgeGirisOrtami::cari(), 2, std::nullopt, 1, std::nullopt);
        p->resize(480, 800);
        p->show();
        QTRY_COMPARE(p->findChild<QPushButton *>(L("agirlikButonu"))->text(), L("⚖ 0/0"));
        // isVisibleTo asks whether the button would show along with the page, so the check does
        // not depend on the state of the window itself.
        QVERIFY(p->findChild<QPushButton *>(L("bosListeEkleButonu"))->isVisibleTo(p));
        QVERIFY(!p->findChild<QLabel *>(L("toplamEtiketi"))->isVisibleTo(p));
        BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 2.0 }, { L("STOCK_NAME"), L("Çay") } });
        bekle(p->state().detayListele());
        // Attached before the row is checked and kept to the end of the test, so it also watches
        // the model while the line is deleted.
        QAbstractItemModelTester tester(&p->model());
        QTRY_COMPARE(p->model().rowCount(), 1);
        QVERIFY(!p->findChild<QPushButton *>(L("bosListeEkleButonu"))->isVisibleTo(p));
        QVERIFY(p->findChild<QPushButton *>(L("agirlikButonu"))->text().startsWith(L("⚖ 1/")));
        p->satirEylemi(0, L("btnFiyat"));
        QCOMPARE(m_acilan, QStringList { L("StokFiyatListesiPage") });
        p->satirEylemi(0, L("btnSil"));
        QTRY_VERIFY(satirlar().isEmpty());
        // the strip's header offers recent transactions, and campaigns only with the right
        QVERIFY(!p->findChild<QToolButton *>(L("basKampanyaButonu"))->isVisibleTo(p));
        p->findChild<QToolButton *>(L("basSonIslemlerButonu"))->click();
        QTRY_COMPARE(m_acilan.last(), L("MusteriSonIslemlerPage"));
        delete p;
    }

    // A miktar of -1 stands for no quantity found, in which case the caller decides on one. A
    // row's katsayi column switches the splitting at a star or plus on or off; scale barcodes are
    // recognised either way.
    void aramaMetni_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("katsayi");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<bool>("hatali");
        // The first seven digits are the item, the next five the amount in thousandths, and the
        // last digit is not used: 2812345 00500 6 gives item 2812345 and 0.5. The weight in the
        // barcode replaces the typed 2.
        QTest::newRow("scale barcode wins over the prefix")
            << L("2*2812345005006") << true << L("2812345") << 0.5 << false;
        QTest::newRow("scale prefix 27") << L("2712345012340") << false << L("2712345") << 1.234 << false;
        // The amount digits are all 0, so the barcode is reported as faulty and its text is left
        // whole instead of becoming an item with quantity 0.
        QTest::newRow("zero amount") << L("2912345000001") << false << L("2912345000001") << -1.0 << true;
        QTest::newRow("unknown prefix") << L("3*5512345005006") << true << L("5512345005006") << 3.0 << false;
        QTest::newRow("prefix off") << L("3*C1") << false << L("3*C1") << -1.0 << false;
        QTest::newRow("no quantity before the star") << L("*C1") << true << L("C1") << -1.0 << false;
        // A negative quantity is dropped but its prefix is still cut off, so the search runs for
        // C1 alone.
        QTest::newRow("negative quantity") << L("-2*C1") << true << L("C1") << -1.0 << false;
        QTest::newRow("second star dropped") << L("2*C1*x") << true << L("C1") << 2.0 << false;
        QTest::newRow("plus prefix") << L("3+8690001") << true << L("8690001") << 3.0 << false;
        QTest::newRow("no quantity before the plus") << L("+8690001") << true << L("8690001") << -1.0 << false;
        QTest::newRow("plus prefix off") << L("3+8690001") << false << L("3+8690001") << -1.0 << false;
        // The star is looked for before the plus, so a plus behind it stays part of the code.
        QTest::newRow("star before plus") << L("2*C+1") << true << L("C+1") << 2.0 << false;
    }
    void aramaMetni()
    {
        QFETCH(QString, metin);
        QFETCH(bool, katsayi);
        QFETCH(QString, aranan);
        QFETCH(double, miktar);
        QFETCH(bool, hatali);
        const AramaMetni a = FaturaFisIslemleriPageState::aramaMetniCoz(metin, { { L("MIKTAR_KATSAYI"), katsayi } });
        QCOMPARE(a.metin, aranan);
        QCOMPARE(a.miktar.value_or(-1.0), miktar);
        QCOMPARE(a.hataliBarkod, hatali);
    }

    // One hit is added at once, with the typed quantity; a "*code" never adds a zero line.
    void tekSonucEklenir()
    {
        // The typed 3 becomes the quantity, and the search text is cleared once the line is in.
        // For "*K1" the part before the star is empty, which must end as 1 and not as 0. The
        // checks wait because adding may still be running when stokAra returns.
        auto s = durum();
        s->aramaParametreleri.insert(L("MIKTAR_KATSAYI"), true);
        bekle(s->stokAra(L("3*C1")));
        QTRY_COMPARE(satirlar().size(), 1);
        QCOMPARE(satirlar().first().value(L("AMOUNT")).toDouble(), 3.0);
        QTRY_VERIFY(s->aramaMetni.isEmpty());
        bekle(s->stokAra(L("*K1")));
        QTRY_COMPARE(satirlar().size(), 2);
        QCOMPARE(satirlar().last().value(L("AMOUNT")).toDouble(), 1.0);
        QVERIFY(!s->aramaDevamEdiyor);
    }

    // Several hits open the picker; its rows come back with their own quantity and price.
    void cokSonucSecici()
    {
        auto s = durum();
        s->aramaParametreleri.insert(L("MIKTAR_KATSAYI"), true);
        M_ITEM_PRICE_LIST f;
        f.setDeger(L("PRICE"), 4.0);
        f.setDeger(L("CURRENCY"), 160);
        f.setDeger(L("INCVAT"), 0);
        QVariantMap secilen = BelgeGirisOrtami::urun(8);
        // The row brings its own quantity, price and second discount, and these win: the line is
        // stored with 3 although 5 was typed in the search.
        secilen.insert(L("EKLENEN_MIKTAR"), 3.0);
        secilen.insert(L("EKLENEN_FIYAT_OBJE"), f.toJson());
        secilen.insert(L("EKLENEN_ISKONTO2"), 7.0);
        // The list is wrapped in a QVariant on purpose. Appending a QVariantList to another one
        // would add its elements singly, and the picker would then return a map instead of a list
        // with one row.
        m_cevaplar[L("StokListePage")].append(QVariant(QVariantList { secilen }));
        bekle(s->stokAra(L("5*1")));
        QCOMPARE(m_acilan, QStringList { L("StokListePage") });
        QCOMPARE(m_argumanlar.first().value(L("sayfaModu")).toInt(), 1);
        QCOMPARE(m_argumanlar.first().value(L("bulunanUrunler")).toList().size(), 2);
        QTRY_COMPARE(satirlar().size(), 1);
        const QVariantMap l = satirlar().first();
        QCOMPARE(l.value(L("STOCKREF")).toLongLong(), qint64(8));
        QCOMPARE(l.value(L("AMOUNT")).toDouble(), 3.0);
        QCOMPARE(l.value(L("PRICE")).toDouble(), 4.0);
        QCOMPARE(l.value(L("DISCOUNT2")).toDouble(), 7.0);
    }

    void satisPenceresi()
    {
        // With this setting on, even a single hit goes through the sale window. The first search
        // finds no queued answer, so the window counts as dismissed and no line may appear.
        Static::ayarlarJson().insert(L("SALE_MODAL"), true);
        auto s = durum();
        bekle(s->stokAra(L("C1")));
        QCOMPARE(m_acilan, QStringList { L("SatisOnayPenceresiPage") });
        QVERIFY(satirlar().isEmpty());
        M_ITEM_PRICE_LIST f;
        f.setDeger(L("PRICE"), 7.0);
        f.setDeger(L("CURRENCY"), 160);
        f.setDeger(L("INCVAT"), 0);
        // The window's values replace those of the item, including the VAT rate of 8, and its
        // explanation ends up in LINEEXP. A line is added only because ekle is true.
        m_cevaplar[L("SatisOnayPenceresiPage")] << QVariantMap { { L("ekle"), true }, { L("miktar"), 4.0 },
            { L("fiyatObje"), f.toJson() }, { L("iskonto1"), 10.0 }, { L("iskonto2"), 0.0 }, { L("iskonto3"), 0.0 },
            { L("kdv"), 8.0 }, { L("aciklama"), L("not") } };
        bekle(s->stokAra(L("C1")));
        QTRY_COMPARE(satirlar().size(), 1);
        const QVariantMap l = satirlar().first();
        QCOMPARE(l.value(L("AMOUNT")).toDouble(), 4.0);
        QCOMPARE(l.value(L("PRICE")).toDouble(), 7.0);
        QCOMPARE(l.value(L("DISCOUNT1")).toDouble(), 10.0);
        QCOMPARE(l.value(L("VAT")).toDouble(), 8.0);
        QCOMPARE(l.value(L("LINEEXP")).toString(), L("not"));
    }

    // A search without a hit is answered by a short notice that goes away after two seconds, not
    // by a dialog that would have to be closed before the next scan.
    void bulunamadi()
    {
        auto s = durum();
        bekle(s->stokAra(L("yokboyle")));
        QVERIFY(KwSnackBar::gorunen());
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 2000);
        QVERIFY(satirlar().isEmpty());
    }

    // This is the barcode with amount 0 from the table above. It must stop the search with a
    // warning.
    void hataliBarkodUyarir()
    {
        auto s = durum();
        m_betik->onay(true);
        bekle(s->stokAra(L("2912345000001")));
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
    }

    void barkodOkut()
    {
        // The first scan gives an empty text, as when scanning is cancelled, and must not start a
        // search. The second gives a code with a single hit, which is added directly.
        SahteBarkodTarayici t({ QString(), L("C1") });
        auto s = durum();
        bekle(s->barkodOkut());
        QVERIFY(satirlar().isEmpty());
        bekle(s->barkodOkut());
        QTRY_COMPARE(satirlar().size(), 1);
        QCOMPARE(t.taramaSayisi(), 2);
    }

    // The service road: a purchase invoice searches locally, a sales order only for variants.
    void seriVaryant()
    {
        auto alis = durum(2, 2);
        alis->aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), true);
        bekle(alis->stokAra(L("C1")));
        QTRY_COMPARE(satirlar().size(), 1);
        QVERIFY(m_o->servis->istekler.isEmpty() || m_o->servis->isteklerYolu(L("/api/malzeme/VaryantAra")).isEmpty());

        // The service's row names the item in ITEMREF and the variant in LOGICALREF, so the stored
        // line has to carry STOCKREF 8 and VARIANTREF 5. Swapping the two would add a different
        // item.
        m_o->servis->sonucVer(L("/api/malzeme/VaryantAra"), 1,
            QVariantList { QVariantMap {
                { L("ITEMREF"), 8 }, { L("LOGICALREF"), 5 }, { L("CODE"), L("V5") }, { L("NAME"), L("Mavi") } } });
        auto siparis = durum(1, 1);
        siparis->aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), true);
        bekle(siparis->stokAra(L("2*V5")));
        QVERIFY(m_o->servis->isteklerYolu(L("/api/malzeme/SeriLotAra")).isEmpty());
        const auto varyant = m_o->servis->isteklerYolu(L("/api/malzeme/VaryantAra"));
        QCOMPARE(varyant.size(), 1);
        // The text goes to the service as typed, including the "2*", since no quantity is split
        // off on this road.
        QCOMPARE(varyant.first().form.value(L("aranan")), L("2*V5"));
        QCOMPARE(varyant.first().form.value(L("depoNr")), L("3"));
        const auto eklenen = satirlar(L("STOCKREF=8"));
        QCOMPARE(eklenen.size(), 1);
        QCOMPARE(eklenen.first().value(L("VARIANTREF")).toLongLong(), qint64(5));
        QCOMPARE(siparis->aramaMetni, QString());

        // nothing found: no local search, no message
        m_o->servis->sonucVer(L("/api/malzeme/VaryantAra"), 1, QVariantList());
        m_o->servis->sonucVer(L("/api/malzeme/SeriLotAra"), 1, QVariantList());
        // C1 would be found locally, as the purchase invoice above showed. On a sales invoice the
        // service is asked for variants and for serials, and its empty answers are final: no line
        // is added and the user sees no message.
        auto satis = durum(2, 1);
        satis->aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), true);
        const int once = satirlar().size();
        bekle(satis->stokAra(L("C1")));
        QCOMPARE(m_o->servis->isteklerYolu(L("/api/malzeme/SeriLotAra")).size(), 1);
        QCOMPARE(satirlar().size(), once);
        QVERIFY(!KwSnackBar::gorunen());
        QVERIFY(m_betik->sorulanlar.isEmpty());
    }

    // The customer's own rate of 5 replaces the third discount of 2 given by the caller. On a line
    // marked as a return the customer's rate is not applied, so there the 2 stays.
    void cariIskontosu()
    {
        M_CLCARD c = BelgeGirisOrtami::cari();
        c.setDeger(L("DISCRATE"), 5.0);
        auto s = durum(2, 1, std::nullopt, std::nullopt, c);
        SatirEkleSecenekleri e;
        e.iskonto3 = 2;
        bekle(s->siparisDetayEkle(BelgeGirisOrtami::urun(7), e));
        e.secilenIade = true;
        bekle(s->siparisDetayEkle(BelgeGirisOrtami::urun(8), e));
        QCOMPARE(satirlar(L("STOCKREF=7")).first().value(L("DISCOUNT3")).toDouble(), 5.0);
        QCOMPARE(satirlar(L("STOCKREF=8")).first().value(L("DISCOUNT3")).toDouble(), 2.0);
    }

    // The line detail's promotion button adds a free line of one and leaves the line itself
    // ordinary.
    void promosyon()
    {
        // Builds the real detail page but presses nothing: what its promotion button would return
        // is fetched from the page's state and handed back. It is copied into r before the page is
        // deleted.
        SayfaKayitlari::acici() = [](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            QWidget *w = SayfaKayitlari::yap(sinif, a);
            auto *p = qobject_cast<FaturaFisKalemDetayPage *>(w);
            const QVariant r = p ? QVariant(p->state().promosyonEkle()) : QVariant();
            delete w;
            co_return r;
        };
        BelgeGirisOrtami::satirYaz({ { L("DISCOUNT1"), 20.0 }, { L("AMOUNT"), 3.0 } });
        auto s = durum();
        bekle(s->satirDetayAc(s->satirlar.DETAYLAR.first()));
        const auto l = satirlar();
        // The original line keeps its quantity of 3 and its 20 % discount. The gift is a line of
        // its own, marked by SITEID 1 and a 100 % discount, so it costs nothing and can be told
        // from a paid line.
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).value(L("SITEID")).toLongLong(), qint64(0));
        QCOMPARE(l.at(0).value(L("DISCOUNT1")).toDouble(), 20.0);
        QCOMPARE(l.at(0).value(L("AMOUNT")).toDouble(), 3.0);
        QCOMPARE(l.at(1).value(L("AMOUNT")).toDouble(), 1.0);
        QCOMPARE(l.at(1).value(L("DISCOUNT1")).toDouble(), 100.0);
        QCOMPARE(l.at(1).value(L("SITEID")).toLongLong(), qint64(1));
    }

    // Stored again as they are (finishing edit mode, twice), free lines stay what they were:
    // no new free line, a half-price campaign line keeps its mark.
    void serbestSatirSaklanir()
    {
        BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 3.0 } });
        BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 2.0 }, { L("SITEID"), 1 }, { L("DISCOUNT1"), 100.0 },
            { L("PARENTLNREF"), 7 }, { L("SPECODE"), L("IADE") } });
        // This line carries the free mark with only 50 % off. The mark must therefore be kept as
        // stored and not worked out again from a discount of 100.
        BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 }, { L("SITEID"), 1 }, { L("DISCOUNT1"), 50.0 } });
        const auto once = satirlar();
        auto s = durum();
        // Four switches enter and leave edit mode twice. Leaving it stores the lines again, so a
        // gift line added on each storing would show up in the count below.
        for (int i = 0; i < 4; ++i)
            bekle(s->duzenlemeModuDegistir());
        const auto l = satirlar();
        QCOMPARE(l.size(), 3);
        for (int i = 0; i < 3; ++i) {
            for (const char *k : { "AMOUNT", "SITEID", "DISCOUNT1" })
                QCOMPARE(l.at(i).value(L(k)).toDouble(), once.at(i).value(L(k)).toDouble());
            QCOMPARE(l.at(i).value(L("SPECODE")).toString(), once.at(i).value(L("SPECODE")).toString());
        }
    }

    void tumunuSil()
    {
        BelgeGirisOrtami::satirYaz({});
        BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 } });
        auto s = durum();
        m_betik->onay(false);
        // The id -1 stands for all lines of the document. The confirmation guards it, so refusing
        // must leave both lines in place.
        bekle(s->detaySil(-1, true, true));
        QCOMPARE(satirlar().size(), 2);
        m_betik->onay(true);
        bekle(s->detaySil(-1, true, true));
        QVERIFY(satirlar().isEmpty());
    }

    // An edit left unconfirmed in the line detail is not stored by finishing edit mode.
    void kalemDetayKopyaUzerinde()
    {
        // Opens the real detail page, changes the price in its state and closes it without a
        // result, as a user would who goes back without confirming. The change must stay in the
        // page's own copy of the line; if the page shared the list's line, leaving edit mode would
        // store the 99.
        SayfaKayitlari::acici() = [](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            QWidget *w = SayfaKayitlari::yap(sinif, a);
            auto *p = qobject_cast<FaturaFisKalemDetayPage *>(w);
            if (p)
                p->state().siparisDetay.setDeger(L("PRICE"), 99.0);
            delete w;
            co_return QVariant();
        };
        BelgeGirisOrtami::satirYaz({ { L("PRICE"), 10.0 } });
        auto s = durum();
        bekle(s->satirDetayAc(s->satirlar.DETAYLAR.first()));
        QCOMPARE(s->satirlar.DETAYLAR.first().ondalik(L("PRICE")).value_or(0), 10.0);
        bekle(s->duzenlemeModuDegistir());
        bekle(s->duzenlemeModuDegistir());
        QVERIFY(!s->duzenlemeModu);
        QCOMPARE(satirlar().first().value(L("PRICE")).toDouble(), 10.0);
    }

    void kampanyaSorusu()
    {
        BelgeGirisOrtami::satirYaz({});
        Static::ayarlarJsonSistem().insert(L("LOGO_MODEL"), 2);
        // With the value 3 the run sends nothing to the service, even after the question is
        // accepted, whereas the tests that use 1 do send a trial save. Accepting still refreshes
        // the screen, keeps the line and ends with the running flag cleared.
        Static::ayarlarJsonSistem().insert(
            L("REST_SERVIS_AYARLARI"), QVariantMap { { L("KAMPANYA_UYGULAMA_TURU"), 3 } });
        auto s = durum();
        m_betik->onay(false);
        bekle(s->kampanyaUygula());
        QVERIFY(m_o->servis->istekler.isEmpty());
        m_betik->onay(true);
        QSignalSpy degisti(s.get(), &FaturaFisIslemleriPageState::degisti);
        bekle(s->kampanyaUygula());
        QVERIFY(m_o->servis->istekler.isEmpty());
        QVERIFY(degisti.size() > 0);
        QCOMPARE(satirlar().size(), 1);
        QVERIFY(!s->kampanyaCalisiyor());
    }

    // The ERP's items rebuild the lines: goods, a free line and a discount on the goods; a
    // line keeps its own variant and serials, so no picker opens.
    void kampanyaYenidenKurar()
    {
        Static::ayarlarJsonSistem().insert(L("LOGO_MODEL"), 2);
        Static::ayarlarJsonSistem().insert(
            L("REST_SERVIS_AYARLARI"), QVariantMap { { L("KAMPANYA_UYGULAMA_TURU"), 1 } });
        // With tracking and variants switched on, an ordinary add of item 7 would open the
        // pickers. An empty list of openings therefore proves that the run took the variant and
        // the serials from the stored line. The stock card view is rebuilt so that the changed
        // flags are in it.
        BelgeGirisOrtami::sql("update M_ITEMS set TRACKTYPE=2, CANCONFIGURE=1 where LOGICALREF=7");
        BllViewStokKarti().createStokKartiView(false);
        M_SERILOT_BELGE k;
        k.setDeger(L("SLREF"), 4);
        k.setDeger(L("SERI_LOT_CODE"), L("S4"));
        k.setDeger(L("KULLANILACAK_MIKTAR"), 1.0);
        M_SERILOT_BELGE k2 = k;
        k2.setDeger(L("SLREF"), 5);
        k2.setDeger(L("SERI_LOT_CODE"), L("S5"));
        const QString seriler = QString::fromUtf8(KavJson::yaz(QVariantList { k.toJson(), k2.toJson() }));
        BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 2.0 }, { L("VARIANTREF"), 6 }, { L("VARIANT_KODU"), L("V6") },
            { L("VARIANT_ACIKLAMA"), L("Kırmızı") }, { L("SERI_LOT_JSON"), seriler }, { L("DISCOUNT1"), 30.0 } });
        // TYPE 0 is goods, 2 a discount on the goods before it and 1 a free item. The items carry
        // no quantity, so the 2 comes from the stored line, while the ERP's 12 % replaces the old
        // 30 %.
        m_o->servis->sonucVer(L("/api/Belge/SiparisKaydet"),
            denemeCevabi({ QVariantMap { { L("TYPE"), 0 }, { L("STOCKREF"), 7 }, { L("UOMREF"), 1 } },
                QVariantMap { { L("TYPE"), 2 }, { L("DISCOUNT_RATE"), 12.0 } },
                QVariantMap { { L("TYPE"), 1 }, { L("STOCKREF"), 8 }, { L("UOMREF"), 1 } } }));
        auto s = durum();
        bekle(s->kampanyaUygula(false));
        QVERIFY(m_acilan.isEmpty());
        const auto l = satirlar();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).value(L("STOCKREF")).toLongLong(), qint64(7));
        QCOMPARE(l.at(0).value(L("AMOUNT")).toDouble(), 2.0);
        QCOMPARE(l.at(0).value(L("DISCOUNT1")).toDouble(), 12.0);
        QCOMPARE(l.at(0).value(L("VARIANTREF")).toLongLong(), qint64(6));
        QCOMPARE(l.at(0).value(L("VARIANT_ACIKLAMA")).toString(), L("Kırmızı"));
        QCOMPARE(BllSeriLot::belgeIcinSeriLotListesiOlustur(l.at(0).value(L("SERI_LOT_JSON"))).size(), 2);
        QCOMPARE(l.at(1).value(L("STOCKREF")).toLongLong(), qint64(8));
        QCOMPARE(l.at(1).value(L("DISCOUNT1")).toDouble(), 100.0);
        QCOMPARE(l.at(1).value(L("SITEID")).toLongLong(), qint64(1));
    }

    // The run rebuilds the document's own lines: a parked retail sale of the same customer,
    // waiting under the same id with the same item, lends it nothing and keeps its line.
    void kampanyaParkEdilmisSatisaDokunmaz()
    {
        Static::ayarlarJsonSistem().insert(L("LOGO_MODEL"), 2);
        Static::ayarlarJsonSistem().insert(
            L("REST_SERVIS_AYARLARI"), QVariantMap { { L("KAMPANYA_UYGULAMA_TURU"), 1 } });
        // The parked sale is stored first and holds the same item, so a lookup by item alone would
        // find it before the document's own line and bring back a quantity of 5 instead of 2.
        const qint64 park = BelgeGirisOrtami::satirYaz(
            { { L("AMOUNT"), 5.0 }, { L("ARA_SATIS_ID"), 3 }, { L("TRCODE"), 7 }, { L("DISCOUNT1"), 0.0 } });
        BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 2.0 }, { L("DISCOUNT1"), 30.0 } });
        m_o->servis->sonucVer(L("/api/Belge/SiparisKaydet"),
            denemeCevabi({ QVariantMap { { L("TYPE"), 0 }, { L("STOCKREF"), 7 }, { L("UOMREF"), 1 } },
                QVariantMap { { L("TYPE"), 2 }, { L("DISCOUNT_RATE"), 12.0 } } }));
        auto s = durum();
        bekle(s->kampanyaUygula(false));
        const auto belge = satirlar(QStringLiteral("ifnull(ARA_SATIS_ID,-1)<=0"));
        QCOMPARE(belge.size(), 1);
        QCOMPARE(belge.at(0).value(L("AMOUNT")).toDouble(), 2.0);
        QCOMPARE(belge.at(0).value(L("DISCOUNT1")).toDouble(), 12.0);
        const auto parkta = satirlar(QStringLiteral("ARA_SATIS_ID=3"));
        QCOMPARE(parkta.size(), 1);
        // The same key shows that the parked line was never deleted and written again, which equal
        // values alone would not prove.
        QCOMPARE(parkta.at(0).value(L("PK_ID")).toLongLong(), park);
        QCOMPARE(parkta.at(0).value(L("AMOUNT")).toDouble(), 5.0);
        QCOMPARE(parkta.at(0).value(L("DISCOUNT1")).toDouble(), 0.0);
    }

    // A line rebuilt from the ERP's trial answer comes back exactly as it was stored: the
    // pack size and the rate are not applied a second time.
    void kampanyaSatiriAyniDoner_data()
    {
        QTest::addColumn<double>("paket");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<qint64>("doviz");
        QTest::addColumn<qint64>("kdvDahil");
        QTest::addColumn<double>("beklenenMiktar");
        QTest::addColumn<double>("beklenenFiyat");
        // The pack size multiplies the quantity and the rate the price: 12 x 2 = 24 pieces, and
        // below 10 x 40 = 400. If the rebuild applied them again, the same lines would become 288
        // pieces or a price of 16000. A pack size of 0 leaves the quantity alone.
        QTest::newRow("pack of 12 added as 2") << 12.0 << 2.0 << 5.0 << qint64(160) << qint64(0) << 24.0 << 5.0;
        QTest::newRow("10 in currency 1 at rate 40") << 0.0 << 1.0 << 10.0 << qint64(1) << qint64(0) << 1.0 << 400.0;
        // an invoice keeps VAT out of the price: 120 with 20 % is 100
        QTest::newRow("VAT-inclusive 120") << 0.0 << 1.0 << 120.0 << qint64(160) << qint64(1) << 1.0 << 100.0;
        // Both conversions in one line: 6 x 3 = 18 pieces and 2.5 x 45 = 112.5.
        QTest::newRow("pack and currency") << 6.0 << 3.0 << 2.5 << qint64(20) << qint64(0) << 18.0 << 112.5;
    }
    void kampanyaSatiriAyniDoner()
    {
        QFETCH(double, paket);
        QFETCH(double, miktar);
        QFETCH(double, fiyat);
        QFETCH(qint64, doviz);
        QFETCH(qint64, kdvDahil);
        QFETCH(double, beklenenMiktar);
        QFETCH(double, beklenenFiyat);
        BelgeGirisOrtami::sql("update M_ITEMS set GIRIS=?, VAT=20 where LOGICALREF=7", { paket });
        BllViewStokKarti().createStokKartiView(false);
        Static::ayarlarJsonSistem().insert(L("LOGO_MODEL"), 2);
        Static::ayarlarJsonSistem().insert(
            L("REST_SERVIS_AYARLARI"), QVariantMap { { L("KAMPANYA_UYGULAMA_TURU"), 1 } });
        auto s = durum();
        M_ITEM_PRICE_LIST f;
        f.setDeger(L("PRICE"), fiyat);
        f.setDeger(L("CURRENCY"), doviz);
        f.setDeger(L("INCVAT"), kdvDahil);
        SatirEkleSecenekleri e;
        e.fiyatObje = f;
        e.miktar = miktar;
        // The line is added the way the screen does it, so the first checks confirm the conversion
        // itself. Only then does the campaign run, and its result is compared with this stored row
        // and not with the input.
        bekle(s->siparisDetayEkle(BelgeGirisOrtami::urun(7), e));
        const QVariantMap once = satirlar().value(0);
        QCOMPARE(once.value(L("AMOUNT")).toDouble(), beklenenMiktar);
        QCOMPARE(once.value(L("PRICE")).toDouble(), beklenenFiyat);
        m_o->servis->sonucVer(L("/api/Belge/SiparisKaydet"),
            denemeCevabi({ QVariantMap { { L("TYPE"), 0 }, { L("STOCKREF"), 7 }, { L("UOMREF"), 1 } } }));
        bekle(s->kampanyaUygula(false));
        const auto l = satirlar();
        QCOMPARE(l.size(), 1);
        // qFuzzyCompare is unreliable when a value is 0, so 1 is added to both sides.
        for (const char *k : { "AMOUNT", "PRICE", "TPRICE", "PRPRICE", "PRCURR", "TRCURR", "TRRATE", "VATINC" })
            QVERIFY2(qFuzzyCompare(1 + l.first().value(L(k)).toDouble(), 1 + once.value(L(k)).toDouble()),
                qPrintable(L("%1: %2 <> %3").arg(L(k), l.first().value(L(k)).toString(), once.value(L(k)).toString())));
        // The factor 1.2 is the item's 20 % VAT, so the pack of 12 gives 24 x 5 x 1.2 = 144.
        QCOMPARE(s->satirlar.GENEL_TOPLAM, beklenenMiktar * beklenenFiyat * 1.2);
    }

    // Each goods item of the trial answer takes back its own stored line of this document:
    // a free line stored first does not stand for the paid one, and an edited document's
    // lines are found under its own number.
    void kampanyaKendiSatiriniBulur_data()
    {
        QTest::addColumn<qint64>("fis");
        QTest::addColumn<bool>("bedavaOnce");
        QTest::newRow("free line stored before the paid one") << qint64(-1) << true;
        QTest::newRow("an edited document") << qint64(57) << false;
        QTest::newRow("an edited document with a free line first") << qint64(57) << true;
    }
    void kampanyaKendiSatiriniBulur()
    {
        QFETCH(qint64, fis);
        QFETCH(bool, bedavaOnce);
        Static::ayarlarJsonSistem().insert(L("LOGO_MODEL"), 2);
        Static::ayarlarJsonSistem().insert(
            L("REST_SERVIS_AYARLARI"), QVariantMap { { L("KAMPANYA_UYGULAMA_TURU"), 1 } });
        // The free line is for the same item as the paid one and is stored before it. Matching by
        // item alone would give the paid item the free line's quantity of 1 instead of its own 5
        // at 12.
        const QVariantMap bedava { { L("ORDFICHEREF"), fis }, { L("AMOUNT"), 1.0 }, { L("SITEID"), 1 },
            { L("DISCOUNT1"), 100.0 }, { L("PARENTLNREF"), 7 } };
        if (bedavaOnce)
            BelgeGirisOrtami::satirYaz(bedava);
        BelgeGirisOrtami::satirYaz({ { L("ORDFICHEREF"), fis }, { L("AMOUNT"), 5.0 }, { L("PRICE"), 12.0 },
            { L("SITEID"), 0 }, { L("VATINC"), 0 }, { L("PRCURR"), 160 } });
        QVariantList kalemler;
        if (bedavaOnce)
            kalemler << QVariantMap { { L("TYPE"), 1 }, { L("STOCKREF"), 7 }, { L("UOMREF"), 1 } };
        kalemler << QVariantMap { { L("TYPE"), 0 }, { L("STOCKREF"), 7 }, { L("UOMREF"), 1 } };
        m_o->servis->sonucVer(L("/api/Belge/SiparisKaydet"), denemeCevabi(kalemler));
        // -1 means a new document and is passed as no number at all, while 57 opens the edited
        // one.
        auto s = durum(2, 1, fis < 0 ? std::nullopt : std::optional<qint64>(fis));
        bekle(s->kampanyaUygula(false));
        const auto l = satirlar(L("ORDFICHEREF=%1 and ifnull(SITEID,0)=0").arg(fis));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("AMOUNT")).toDouble(), 5.0);
        QCOMPARE(l.first().value(L("PRICE")).toDouble(), 12.0);
        QCOMPARE(satirlar(L("ORDFICHEREF=%1 and SITEID=1").arg(fis)).size(), bedavaOnce ? 1 : 0);
        // Counts all lines, whatever document they belong to. For document 57 this also shows that
        // the rebuilt lines were not stored a second time as lines of a new document.
        QCOMPARE(satirlar().size(), bedavaOnce ? 2 : 1);
    }

    // Two stored lines of one item that differ only by their special code come back as two.
    void kampanyaOzelKoduKorur()
    {
        Static::ayarlarJsonSistem().insert(L("LOGO_MODEL"), 2);
        Static::ayarlarJsonSistem().insert(
            L("REST_SERVIS_AYARLARI"), QVariantMap { { L("KAMPANYA_UYGULAMA_TURU"), 1 } });
        BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 2.0 }, { L("PRICE"), 12.0 }, { L("SPECODE"), L("A") } });
        BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 3.0 }, { L("PRICE"), 12.0 }, { L("SPECODE"), L("B") } });
        const QVariantMap kalem { { L("TYPE"), 0 }, { L("STOCKREF"), 7 }, { L("UOMREF"), 1 } };
        // The two items in the answer are identical, so nothing in them says which stored line is
        // meant. Each has to take a stored line that is not used yet; otherwise both would come
        // back with the same code, or be merged into one line of 5.
        m_o->servis->sonucVer(L("/api/Belge/SiparisKaydet"), denemeCevabi({ kalem, kalem }));
        auto s = durum();
        bekle(s->kampanyaUygula(false));
        QStringList kodlar;
        for (const QVariantMap &m : satirlar())
            kodlar << m.value(L("SPECODE")).toString() + L(":") + QString::number(m.value(L("AMOUNT")).toDouble());
        // Sorted because only the pairs of code and quantity matter here, not the order in which
        // the lines are stored.
        kodlar.sort();
        QCOMPARE(kodlar, (QStringList { "A:2", "B:3" }));
    }

    void kampanyaIskontoOnce()
    {
        Static::ayarlarJsonSistem().insert(L("LOGO_MODEL"), 2);
        Static::ayarlarJsonSistem().insert(
            L("REST_SERVIS_AYARLARI"), QVariantMap { { L("KAMPANYA_UYGULAMA_TURU"), 1 } });
        BelgeGirisOrtami::satirYaz({ { L("DISCOUNT1"), 30.0 } });
        // The discount comes before any goods, so there is no line it could belong to. The run
        // then has to give up with a single message and leave the stored rows exactly as they
        // were, including the old 30 %, instead of applying part of the answer.
        m_o->servis->sonucVer(L("/api/Belge/SiparisKaydet"),
            denemeCevabi({ QVariantMap { { L("TYPE"), 2 }, { L("DISCOUNT_RATE"), 12.0 } },
                QVariantMap { { L("TYPE"), 0 }, { L("STOCKREF"), 7 }, { L("UOMREF"), 1 } } }));
        const auto once = satirlar();
        auto s = durum();
        m_betik->onay(true);
        bekle(s->kampanyaUygula(false));
        QCOMPARE(satirlar(), once);
        QCOMPARE(m_betik->sorulanlar.size(), 1);
    }

    // A second run waits for the first, and the page can tell one is running.
    void kampanyaSirayla()
    {
        BelgeGirisOrtami::satirYaz({});
        Static::ayarlarJsonSistem().insert(L("LOGO_MODEL"), 2);
        Static::ayarlarJsonSistem().insert(
            L("REST_SERVIS_AYARLARI"), QVariantMap { { L("KAMPANYA_UYGULAMA_TURU"), 1 } });
        m_o->servis->sonucVer(L("/api/Belge/SiparisKaydet"), denemeCevabi({}));
        // The first two requests are slowed to 400 ms so that the first run is still busy when the
        // second is started.
        m_o->servis->yavasGecikmeMs = 400;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas, 2);
        auto s = durum();
        // The task starts running as soon as it is called, so the running flag is already set on
        // the next line. Both tasks are kept in variables and waited for at the end.
        auto birinci = s->kampanyaUygula(false);
        QVERIFY(s->kampanyaCalisiyor());
        auto ikinci = s->kampanyaUygula(false);
        QTRY_COMPARE(m_o->servis->isteklerYolu(L("/api/Belge/SiparisKaydet")).size(), 1);
        // Half of the service's delay: long enough for a second request to show up if the runs
        // overlapped, and short enough for the first to be still waiting for its answer.
        QTest::qWait(200);
        QCOMPARE(m_o->servis->isteklerYolu(L("/api/Belge/SiparisKaydet")).size(), 1);
        bekle(std::move(birinci));
        bekle(std::move(ikinci));
        // The second run was held back and not dropped, so it sends its own request once the first
        // has ended. The flag is cleared only after both.
        QCOMPARE(m_o->servis->isteklerYolu(L("/api/Belge/SiparisKaydet")).size(), 2);
        QVERIFY(!s->kampanyaCalisiyor());
    }
};

KAV_TEST(FaturaFisIslemleriPageTest)
#include "tst_FaturaFisIslemleriPageTest.moc"
